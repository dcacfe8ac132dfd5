/*
 * Turns a list of files and folders into task items on a worker thread. run() sends every path it
 * accepts through loadFile(), which announces it, checks its name and extension, and passes it on
 * as a cue sheet or as media. Each of these builds a separate item per profile, moves it to the
 * receiving thread and only then emits it. Failures travel through the same signal as media
 * results, with a null item and a reason.
 */
#include "MvLoadFilesThread.h"

#include "LxProductInfo.h"
#include "MvCueSheetLoader.h"
#include "MvFileInputFilter.h"
#include "MvFolderWalker.h"
#include "MvItemHandOver.h"
#include "MvMxfAudioFinder.h"
#include "MvSourceProbe.h"

#include <QFileInfo>

MvLoadFilesThread::MvLoadFilesThread(QObject* parent)
    : QThread(parent) {}

MvLoadFilesThread::~MvLoadFilesThread() {
    // Never leave a running walk behind: it would report to a dead object.
    userCanceled();
    // The members are still in use until run() returns, so they may not be destroyed before that.
    wait();
}

void MvLoadFilesThread::setLoadParams(const QStringList& files, bool requireAudio,
                                      const QSize& thumbnailSize,
                                      const MvFileInputFilter* inputFilter,
                                      const QList<MvProfileChoice>& profiles,
                                      bool outputNameWithProfileName) {
    m_files = files;
    m_requireAudio = requireAudio;
    m_thumbnailSize = thumbnailSize;
    // Only the pointer is kept, so the filter must outlive the run.
    m_inputFilter = inputFilter;
    // Taken from the calling thread: a call from the wrong thread would send the items there.
    m_handOverThread = QThread::currentThread();
    m_profiles = profiles;
    m_outputNameWithProfileName = outputNameWithProfileName;
}

// The flag is read between files, not between profiles, so the file in progress still delivers its
// items for all profiles.
void MvLoadFilesThread::userCanceled() {
    m_cancelled.store(true);
}

void MvLoadFilesThread::run() {
    for (const QString& entry : std::as_const(m_files)) {
        const QFileInfo info(entry);
        if (info.isDir()) {
            // A false return means the walk was stopped, so the remaining entries are left out
            // too.
            if (!loadFolder(entry))
                break;
        } else if (info.isFile() || MvSourceProbe::isAppleSource(entry)) {
            loadFile(entry);
        }
        if (m_cancelled.load())
            break;
    }
}

bool MvLoadFilesThread::loadFolder(const QString& folder) {
    return MvFolderWalker::walk(
        folder, [this](const QString& path) { loadFile(path); },
        [this] { return !m_cancelled.load(); });
}

void MvLoadFilesThread::loadFile(const QString& path) {
    emit startLoadSingleFile(path);
    // Bytes that cannot be decoded become the replacement character, and the path then no longer
    // finds its file. A file that really has this character in its name exists and goes on.
    if (path.contains(QChar::ReplacementCharacter) && !QFileInfo::exists(path)) {
        fail(path, tr("The file name is not valid UTF-8; rename the file to convert it."));
        return;
    }
    const QString extension = MvSourceProbe::extension(path);
    // The filter comes before the cue test, so it must accept "cue" for sheets to load at all.
    if (m_inputFilter && !m_inputFilter->isInputFileExtSupported(extension)) {
        fail(path, tr("Unsupported file formats."));
        return;
    }
    if (extension.compare(QLatin1String("cue"), Qt::CaseInsensitive) == 0)
        loadCueSheet(path);
    else
        loadMediaFile(path);
}

void MvLoadFilesThread::loadCueSheet(const QString& path) {
    if (LxProductInfo::instance()->extendParam(QStringLiteral("isCUEFileUnsupported")).toInt() ==
        1) {
        fail(path, tr("Unsupported file formats."));
        return;
    }
    const MvCueSheetLoader loader(m_requireAudio, m_thumbnailSize);
    bool first = true;
    for (const MvProfileChoice& profile : std::as_const(m_profiles)) {
        MvItemHandOver handOver;
        QString error;
        QStringList skipped;
        MvCUEItem* sheet = loader.load(path, profile, handOver.holder(), error, &skipped);
        // Tracks left out are reported once, not for every profile.
        if (first && sheet) {
            for (const QString& note : std::as_const(skipped))
                fail(path, note);
        }
        first = false;
        // The other profiles are still tried, and each one that fails reports its own error.
        if (!sheet) {
            fail(path, error);
            continue;
        }
        handOver.handOver(m_handOverThread);
        emit loadedCUEFile(sheet, path);
    }
}

void MvLoadFilesThread::loadMediaFile(const QString& path) {
    MvSourceProbe::Result probe;
    QString error;
    // Probed once and shared: three profiles mean one probe, three items and three result signals.
    if (!MvSourceProbe::probe(path, m_requireAudio, m_thumbnailSize, probe, error)) {
        fail(path, error);
        return;
    }
    QList<ExtraAudioInput> extraAudio;
    const bool isMxf =
        QFileInfo(path).suffix().compare(QLatin1String("mxf"), Qt::CaseInsensitive) == 0;
    // Separate sound files are looked for only beside an MXF that has video.
    if (isMxf && probe.info.hasVideo != 0)
        extraAudio = MvMxfAudioFinder::find(path, m_requireAudio, m_thumbnailSize);

    for (const MvProfileChoice& profile : std::as_const(m_profiles)) {
        MvItemHandOver handOver;
        auto* item = new MvVideoItem(nullptr, handOver.holder());
        item->setOutputNameWithProfileName(m_outputNameWithProfileName);
        // A path that does not fit the record would name another file: refuse it.
        if (!item->setInputInfo(path, profile, &probe.info, probe.thumbnail, probe.gotThumbnail,
                                extraAudio)) {
            fail(path, tr("The file path is too long."));
            continue;
        }
        handOver.handOver(m_handOverThread);
        emit loadFileResult(path, true, QString(), item);
    }
}

void MvLoadFilesThread::fail(const QString& path, const QString& reason) {
    emit loadFileResult(path, false, reason, nullptr);
}
