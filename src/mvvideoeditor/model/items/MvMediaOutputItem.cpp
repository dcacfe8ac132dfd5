#include "MvMediaOutputItem.h"

#include "MvHardwareEncodingSwitches.h"
#include "MvItemPath.h"
#include "MvProfileChoice.h"
#include "MvProfileItem.h"
#include "MvProfileModel.h"
#include "MvQuestions.h"
#include "MvSourceFileLookup.h"
#include "MvVideoModel.h"
#include "MvVideoModelItemContainer.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kAlignLeftVCenter = int(Qt::AlignLeft | Qt::AlignVCenter);

const QString kFileName = QString::fromLatin1(MvVideoModelItem::mvvideo_column_name);
const QString kResolution = QString::fromLatin1(MvVideoModelItem::mvvideo_column_resolution);
const QString kProfile = QString::fromLatin1(MvVideoModelItem::mvvideo_column_profile);
const QString kStatus = QString::fromLatin1(MvVideoModelItem::mvvideo_column_status);
const QString kOutputName = QString::fromLatin1(MvVideoModelItem::mvvideo_column_output);

QByteArray recordPathFor(const QString& target) {
    return MvItemPath::recordFromFilePath(target);
}

// A name is taken by an existing file, or by a symbolic link even when it leads nowhere.
// 255 bytes of a file name, less the longest extension a profile may have (17 bytes) and a
// numbered suffix such as "(123)".
constexpr qsizetype kMaxBaseNameBytes = 255 - 17 - 8;

bool pathTaken(const QString& path) {
    // exists() follows a link and answers false when the link leads nowhere, hence the second
    // test.
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// prepareConvert() reads the codec back with fromLocal8Bit(), so the encoding used here and there
// must stay the same.
void setText(char* field, size_t size, const QString& text) {
    ffSetRecordText(field, size, text.trimmed().toLocal8Bit());
}

} // namespace

MvMediaOutputItem::MvMediaOutputItem(MvVideoModel* model, QObject* parent)
    : MvVideoModelItem(model, parent) {
    // An output without a profile thus has empty texts and a size of 0 by 0, for which data()
    // shows no resolution.
    std::memset(&m_output, 0, sizeof(m_output));
}

MvMediaOutputItem::~MvMediaOutputItem() = default;

MvVideoModelItem::ItemType MvMediaOutputItem::itemType() const {
    return Type_MediaOutput;
}

QModelIndex MvMediaOutputItem::profileIndex() const {
    return m_profileIndex;
}

bool MvMediaOutputItem::setProfileIndex(const QModelIndex& profileIndex,
                                        const MvProfileItem* profile, bool skipOwnerCheck,
                                        bool quiet, QString& message) {
    // Callers may pass the index alone, as one setOutputNameAndProfile() does; the profile is then
    // looked up in the model. If none is found, nothing changes.
    if (!profile && model() && model()->profileModel())
        profile = model()->profileModel()->profileByModelIndex(profileIndex);
    if (!profile)
        return false;
    // The owner is asked before any member is written, so a refusal leaves the old profile and its
    // record values complete.
    if (!skipOwnerCheck && m_owner &&
        !m_owner->onPrevOutputItemChanged(this, profile, false, quiet, message))
        return false;

    m_profileIndex = profileIndex;
    m_extension = profile->extension;
    // The extension has to be set first, because it is part of the comparison: "clip" may be free
    // as "clip.mp4" but taken as "clip.mkv".
    m_baseName = uniqueBaseName(m_baseName);

    setText(m_output.format, sizeof(m_output.format), profile->formatName);
    setText(m_output.videoCodec, sizeof(m_output.videoCodec), profile->videoCodec);
    setText(m_output.audioCodec, sizeof(m_output.audioCodec), profile->audioCodec);
    m_output.audioOnly = profile->soundOnly != 0 ? 1 : 0;
    m_output.width = profile->width;
    m_output.height = profile->height;
    m_output.frameRate = profile->frameRate;
    m_output.videoParam = profile->videoBitrate;
    m_output.aspectNum = profile->aspectNum;
    m_output.aspectDen = profile->aspectDen;
    m_output.audioParam1 = profile->audioSampleRate;
    m_output.channels = profile->channels;
    m_output.audioParam2 = profile->audioBitrate;
    // These stay outside the record for now, since prepareConvert() still combines them with the
    // hardware encoding switches.
    m_extraParams = profile->extraParams;

    notifyCell(mvvideo_column_profile);
    // The name cell changes too: it shows the extension, and the base name may have been altered
    // to stay unique.
    notifyCell(mvvideo_column_output);
    notifyCell(mvvideo_column_3dflags);
    return true;
}

// An output counts itself as a list of one, so callers can treat it like an item that holds
// several.
int MvMediaOutputItem::outputCount(bool checkedOnly) const {
    return (checkedOnly && checkState() != Qt::Checked) ? 0 : 1;
}

COOutput* MvMediaOutputItem::output(int n, bool checkedOnly) {
    if (n != 0 || (checkedOnly && checkState() != Qt::Checked))
        return nullptr;
    // The pointer leads into this item's own record and is valid only as long as the item lives.
    // notifyCell() also uses the address to recognise this output.
    return &m_output;
}

QVariant MvMediaOutputItem::data(const QString& key, int role) {
    if (key == kFileName) {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            return name();
        case Qt::DecorationRole:
            return decorationThumbnail();
        case Qt::TextAlignmentRole:
            return kAlignLeftVCenter;
        case Qt::CheckStateRole:
            return int(checkState());
        default:
            return {};
        }
    }
    if (key == kResolution) {
        if (role == Qt::TextAlignmentRole)
            return kAlignLeftVCenter;
        // Either size at 0 leaves the cell empty.
        if ((role == Qt::DisplayRole || role == Qt::ToolTipRole) && m_output.width != 0 &&
            m_output.height != 0)
            return QStringLiteral("%1*%2").arg(m_output.width).arg(m_output.height);
        return {};
    }
    if (key == kProfile) {
        MvProfileModel* profiles = model() ? model()->profileModel() : nullptr;
        // A QModelIndex may be given only to the model it came from, so an index of another model
        // ends in an empty cell.
        if (profiles && m_profileIndex.isValid() && m_profileIndex.model() == profiles)
            return profiles->data(m_profileIndex, role);
        return {};
    }
    if (key == kStatus) {
        if (role == Qt::DisplayRole)
            return StatusValue;
        if (role == Qt::TextAlignmentRole)
            return kAlignLeftVCenter;
        return {};
    }
    if (key == kOutputName) {
        // The cell shows "clip.mp4" but the editor gets "clip": the extension belongs to the
        // profile, and setData() takes back a base name only.
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
            return m_baseName + m_extension;
        if (role == Qt::EditRole)
            return m_baseName;
    }
    return {};
}

bool MvMediaOutputItem::setData(const QString& key, const QVariant& value, int role) {
    if (key == kFileName && role == Qt::CheckStateRole) {
        setCheckState(static_cast<Qt::CheckState>(value.toInt()));
        return true;
    }
    if (key == kOutputName && role == Qt::EditRole) {
        // The name becomes part of a path: characters that would lead into another folder or
        // that file names cannot hold are dropped, and a name left empty is refused.
        const QString name = removeForbiddenCharacters(value.toString());
        if (name.trimmed().isEmpty())
            return false;
        // Only a name that differs counts as the user's own and locks out later setOutputName()
        // calls; closing the editor unchanged leaves the name open. The stored name may differ
        // from the typed one when another output already uses it.
        if (name != m_baseName) {
            m_nameLocked = true;
            m_baseName = uniqueBaseName(name);
            notifyCell(mvvideo_column_output);
        }
        return true;
    }
    return false;
}

Qt::ItemFlags MvMediaOutputItem::flags(const QString& key) {
    if (key == kFileName)
        return Qt::ItemIsUserCheckable;
    if (key == kProfile || key == kOutputName)
        return Qt::ItemIsEditable;
    return Qt::NoItemFlags;
}

bool MvMediaOutputItem::checkOutputFileNameUsablity(MvVideoModelItem* exclude,
                                                    const QString& fileName) const {
    // An output asking about its own name would otherwise always be told that it is taken.
    if (exclude == this)
        return true;
    return m_baseName + m_extension != fileName;
}

bool MvMediaOutputItem::prepareConvert(const QString& outputDir, QWidget* parent) {
    if (!m_profileIndex.isValid()) {
        questions().tell(
            parent, MvQuestions::Severity::Critical, tr("Profile"),
            tr("There are items without profile specified. Please specify profile(s) for them."));
        return false;
    }
    QString target = outputDir + QLatin1Char('/') + m_baseName + m_extension;
    if (!targetFits(target, parent))
        return false;

    // Another output of the list already claims this name (outputs named while they were
    // loaded, before they joined the list): its file would be written over this one's.
    Conflict conflict =
        uniqueBaseName(m_baseName) != m_baseName ? Conflict::Rename : Conflict::Overwrite;
    if (conflict == Conflict::Overwrite && pathTaken(target)) {
        conflict = decideConflict(target, parent);
        if (conflict == Conflict::Overwrite && model())
            model()->allowReplacingOutput(target);
    }
    if (conflict == Conflict::Cancel)
        return false;
    if (conflict == Conflict::Rename || conflict == Conflict::RenameForAll) {
        if (!renameTarget(outputDir, parent))
            return false;
        target = outputDir + QLatin1Char('/') + m_baseName + m_extension;
        if (conflict == Conflict::RenameForAll && model())
            model()->setGlobalOutputConflictMethod(true, false);
    }
    ffSetRecordText(m_output.path, recordPathFor(target));

    const MvProfileItem* profile =
        model() && model()->profileModel()
            ? model()->profileModel()->profileByModelIndex(m_profileIndex)
            : nullptr;
    if (!profile)
        return false;
    const int sourceFrameRate = m_owner ? m_owner->getKeepOriginalFrameRateValue() : 0;
    const QString params = MvHardwareEncodingSwitches::apply(
        m_extraParams.trimmed(), QString::fromLocal8Bit(ffRecordText(m_output.videoCodec)),
        m_output.frameRate, sourceFrameRate, int(sizeof(m_output.extraParams)) - 1,
        MvHardwareEncodingSwitches::thisMachine());
    ffSetRecordText(m_output.extraParams, params.toLocal8Bit());
    return true;
}

bool MvMediaOutputItem::copyFrom(const MvMediaOutputItem* other) {
    if (!other)
        return false;
    // memcpy() must not be given overlapping memory, so copying onto itself ends here.
    if (other == this)
        return true;
    // The copy includes the name, without making it unique, and reports no cell. Check state and
    // owner remain this item's own. If both outputs are in the list, prepareConvert() gives a name
    // claimed twice a number.
    std::memcpy(&m_output, &other->m_output, sizeof(COOutput));
    m_profileIndex = other->m_profileIndex;
    m_baseName = other->m_baseName;
    m_extension = other->m_extension;
    m_extraParams = other->m_extraParams;
    m_renameCounter = other->m_renameCounter;
    m_nameLocked = other->m_nameLocked;
    return true;
}

void MvMediaOutputItem::setOutputNameAndProfile(const QModelIndex& profileIndex,
                                                const QString& name) {
    // The name is set before the profile, so that setProfileIndex() can make it unique together
    // with the new extension. m_requestedBaseName keeps the name as it was before that step.
    m_baseName = usableBaseName(name);
    m_requestedBaseName = m_baseName;
    QString ignored;
    // The owner is not asked, and the result is ignored: if no profile is found, the output keeps
    // the name and prepareConvert() later reports the missing profile.
    setProfileIndex(profileIndex, nullptr, true, true, ignored);
}

void MvMediaOutputItem::setOutputNameAndProfile(const MvProfileChoice& choice,
                                                const QString& name) {
    m_baseName = usableBaseName(name);
    m_requestedBaseName = m_baseName;
    QString ignored;
    // The choice brings its profile along, so setProfileIndex() needs no lookup in the profile
    // model unless that profile is null.
    setProfileIndex(choice.index(), choice.profile(), true, true, ignored);
}

bool MvMediaOutputItem::setOutputName(const QString& name) {
    const QString cleaned = removeForbiddenCharacters(name);
    if (cleaned.trimmed().isEmpty())
        return false; // nothing of the name is left for a file: the old one stays
    // A name typed by the user wins over this one. The result is still true, since it says that
    // the name was usable, not that it was taken.
    if (cleaned != m_baseName && !m_nameLocked) {
        m_baseName = cleaned;
        notifyCell(mvvideo_column_output);
    }
    return true;
}

QString MvMediaOutputItem::usableBaseName(const QString& name) {
    const QString cleaned = removeForbiddenCharacters(name);
    return cleaned.trimmed().isEmpty() ? tr("Output") : cleaned;
}

QString MvMediaOutputItem::removeForbiddenCharacters(const QString& name) {
    // One pass over the name, which stops once a file name is full: a name of any length
    // (a damaged list, a pasted text) costs no more than the characters it keeps.
    QString cleaned;
    cleaned.reserve(std::min<qsizetype>(name.size(), kMaxBaseNameBytes));
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        const char32_t code = c.unicode();
        // Characters file names cannot hold or that lead into another folder, and control
        // characters (ESC, CR, LF, TAB, ...), which no file name should carry to a terminal.
        if (code < 0x20 || (code >= 0x7f && code <= 0x9f) ||
            QStringView(u"?\\/:\"|*<>").contains(c))
            continue;
        // A leading dot hides the file; "." and ".." name no file at all.
        if (cleaned.isEmpty() && c == QLatin1Char('.'))
            continue;
        // A file name has at most 255 bytes: the base name leaves room for the extension
        // and a numbered suffix, and is cut between characters.
        const bool pair =
            c.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate();
        const qsizetype width = pair ? 4 : code < 0x80 ? 1 : code < 0x800 ? 2 : 3;
        if (bytes + width > kMaxBaseNameBytes)
            break;
        bytes += width;
        cleaned.append(c);
        if (pair)
            cleaned.append(name.at(++i));
    }
    return cleaned;
}

MvMediaOutputItem::Conflict MvMediaOutputItem::decideConflict(const QString& target,
                                                              QWidget* parent) {
    // A folder (or a device, a pipe) in the output's place is no file to replace: the output
    // takes the next free name, whatever was answered for files, and nobody is told that it
    // is replaced.
    if (const QFileInfo taken(target); taken.exists() && !taken.isFile())
        return Conflict::Rename;
    // Writing over a file that the list reads would destroy the source: always rename.
    if (MvSourceFileLookup::isSourceFile(m_owner, target) ||
        (model() && MvSourceFileLookup::isSourceFile(model()->rootItem(), target)))
        return Conflict::Rename;
    bool overwrite = false;
    if (model() && model()->useGlobalOutputConflictMethod(overwrite))
        return overwrite ? Conflict::Overwrite : Conflict::Rename;

    switch (questions().askOverwrite(parent, target)) {
    case MvQuestions::Overwrite::Replace:
        return Conflict::Overwrite;
    case MvQuestions::Overwrite::ReplaceAll:
        if (model())
            model()->setGlobalOutputConflictMethod(true, true);
        return Conflict::Overwrite;
    case MvQuestions::Overwrite::Rename:
        return Conflict::Rename;
    case MvQuestions::Overwrite::RenameAll:
        return Conflict::RenameForAll;
    case MvQuestions::Overwrite::Cancel:
        break;
    }
    return Conflict::Cancel;
}

// Looks for the first free number, starting at 1, and takes the new name only if its path fits the
// record.
bool MvMediaOutputItem::renameTarget(const QString& outputDir, QWidget* parent) {
    QString base = m_baseName;
    QString candidate;
    for (int count = 1;; ++count) {
        // Cuts off the number of an earlier rename so that numbers do not pile up. With "clip(2)"
        // and a counter of 2, the base becomes "clip" and the tries are "clip(1)", "clip(2)" and
        // so on, not "clip(2)(1)".
        const QString suffix = QStringLiteral("(%1)").arg(m_renameCounter);
        if (base.endsWith(suffix))
            base.chop(suffix.size());
        m_renameCounter = count;
        // Joined, not built with arg(): a name may hold "%1" itself.
        candidate = base + QLatin1Char('(') + QString::number(count) + QLatin1Char(')');
        // The name has to be free both on the disk and in the list; the model returns a free name
        // unchanged.
        if (!pathTaken(outputDir + QLatin1Char('/') + candidate + m_extension) &&
            uniqueBaseName(candidate) == candidate)
            break;
    }
    // Tested again because the number makes the path longer: "(10)" adds four bytes. On failure
    // m_baseName is still the old name.
    if (!targetFits(outputDir + QLatin1Char('/') + candidate + m_extension, parent))
        return false;
    m_baseName = candidate;
    notifyCell(mvvideo_column_output);
    return true;
}

bool MvMediaOutputItem::targetFits(const QString& target, QWidget* parent) const {
    // A path cut to fit the record would make the engine write another file.
    if (ffRecordTextFits(m_output.path, recordPathFor(target)))
        return true;
    questions().tell(parent, MvQuestions::Severity::Critical, tr("Conversion"),
                     tr("The output file path \"%1\" is too long (more than %2 bytes). "
                        "Please choose a shorter output folder or output name.")
                         .arg(target, QString::number(int(sizeof(m_output.path)) - 1 -
                                                      int(MvItemPath::filePrefix().size()))));
    return false;
}

QString MvMediaOutputItem::uniqueBaseName(const QString& baseName) {
    // Getting the same name back means it is free, which prepareConvert() and renameTarget() use
    // as a test. Without a model there is nothing to compare with, and the name is returned as it
    // is.
    return model() ? model()->buildUsableOutputBaseName(this, baseName, m_extension) : baseName;
}

void MvMediaOutputItem::notifyCell(const char* key) {
    MvVideoModel* owningModel = model();
    if (!owningModel)
        return;
    owningModel->itemDataChanged(this, key);
    // The owner's row shows output columns only while it has a single output. Comparing the
    // record's address makes sure that this output is the one, and not an item the owner does not
    // hold.
    if (m_owner && m_owner->outputCount(false) == 1 && m_owner->output(0, false) == &m_output)
        owningModel->itemDataChanged(m_owner, key);
}
