/*
 * Turns the rows of the video model into a JSON document and puts saved settings back onto items.
 * capture walks the top-level rows and builds a record for each from its sources, edits and
 * outputs; toBytes and parse convert between that document and text, and parse also lifts version
 * 1 rows to the present form. Going back, isSourceUnchanged compares a saved source with the file
 * on disk, applyEdit checks and applies the edits, and applyOutputs and applyOutputNames restore
 * profiles, check states and names. The value checks are shared with MvTaskEdits, so a list cannot
 * bring in a crop, zoom mode or segment those edits refuse.
 */
#include "MvTaskListCodec.h"

#include "FFRecords.h"
#include "MvCUEItem.h"
#include "MvItemPath.h"
#include "MvMediaInputItem.h"
#include "MvMediaItem.h"
#include "MvMediaOutputItem.h"
#include "MvMergedItem.h"
#include "MvProfileItem.h"
#include "MvProfileModel.h"
#include "MvTaskEdits.h"
#include "MvTrimItem.h"
#include "MvTrimMediaItem.h"
#include "MvVideoModel.h"
#include "MvVideoModelItem.h"
#include "MvWatermarkHelper.h"
#include "MvWatermarkPicture.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cmath>
#include <limits>
#include <memory>

const char* const MvTaskListCodec::FormatName = "mvconvert-task-list";

namespace {

using Type = MvVideoModelItem::ItemType;

QJsonArray numbers(std::initializer_list<int> values) {
    QJsonArray array;
    for (int value : values)
        array.append(value);
    return array;
}

// Loops over outputs count n up from 0 and stop at the first null, so a null must mean that no
// further output follows. A trim segment is an MvMediaItem and is served by the first cast; an
// item of another type has no outputs here.
MvMediaOutputItem* outputAt(MvVideoModelItem* item, int n) {
    if (auto* media = qobject_cast<MvMediaItem*>(item))
        return media->outputItem(n);
    if (auto* merged = qobject_cast<MvMergedItem*>(item))
        return merged->outputItem(n);
    if (auto* trimmed = qobject_cast<MvTrimItem*>(item))
        return trimmed->outputItem(n);
    return nullptr;
}

// A further output as the user adds one: named after the first, with its profile.
bool addOutput(MvVideoModel* model, MvVideoModelItem* item) {
    // A trimmed item is refused, so applyOutputs fills only the outputs such an item already has.
    if (!model || (!qobject_cast<MvMediaItem*>(item) && !qobject_cast<MvMergedItem*>(item)))
        return false;
    return model->addItemOutput(model->itemIndex(item));
}

// Stands in the list for a source without a trim range, so that no number has to serve as the
// marker.
const QString kWhole = QStringLiteral("whole");

QString outsideRange(const QJsonValue& value, const char* key, int low, int high) {
    return MvTaskListCodec::tr("The value %1 of \"%2\" lies outside %3 to %4.")
        .arg(value.toVariant().toString(), QLatin1String(key))
        .arg(low)
        .arg(high);
}

bool isIntWithin(const QJsonValue& value, int low, int high) {
    // Anything but a number becomes NaN and fails the comparisons. JSON has no integer type, so
    // the whole value is tested by cutting it off: 3.0 passes, 3.5 does not. The range test also
    // makes the later toInt exact.
    const double number = value.toDouble(std::numeric_limits<double>::quiet_NaN());
    return value.isDouble() && number >= low && number <= high && number == std::trunc(number);
}

// A whole number of a list within [low, high]; a missing value keeps `value`.
bool readInt(const QJsonObject& object, const char* key, int low, int high, int& value,
             QString& reason) {
    const QJsonValue json = object.value(QLatin1String(key));
    if (json.isUndefined())
        return true;
    if (!isIntWithin(json, low, high)) {
        reason = outsideRange(json, key, low, high);
        return false;
    }
    value = json.toInt();
    return true;
}

// `count` whole numbers of a list within [low, high]; a missing value keeps `values`.
bool readInts(const QJsonObject& object, const char* key, int low, int high, int* values, int count,
              QString& reason) {
    const QJsonValue json = object.value(QLatin1String(key));
    if (json.isUndefined())
        return true;
    // A value that is not an array turns into an empty one here and is refused by its size.
    const QJsonArray array = json.toArray();
    if (array.size() != count) {
        reason = MvTaskListCodec::tr("\"%1\" does not hold %2 numbers.")
                     .arg(QLatin1String(key))
                     .arg(count);
        return false;
    }
    for (int i = 0; i < count; ++i) {
        if (!isIntWithin(array.at(i), low, high)) {
            reason = outsideRange(array.at(i), key, low, high);
            return false;
        }
        // Elements are written as they pass, so after a failure the first ones may already be
        // replaced. Callers pass a local array and drop it on false.
        values[i] = array.at(i).toInt();
    }
    return true;
}

// A number of a list within [low, high]; a missing value keeps `value`.
bool readDouble(const QJsonObject& object, const char* key, double low, double high, double& value,
                QString& reason) {
    const QJsonValue json = object.value(QLatin1String(key));
    if (json.isUndefined())
        return true;
    const double number = json.toDouble(std::numeric_limits<double>::quiet_NaN());
    // Written as a negated range so that NaN is refused too.
    if (!json.isDouble() || !(number >= low && number <= high)) {
        reason = MvTaskListCodec::tr("The value %1 of \"%2\" lies outside %3 to %4.")
                     .arg(json.toVariant().toString(), QLatin1String(key))
                     .arg(low)
                     .arg(high);
        return false;
    }
    value = number;
    return true;
}

// A trim length: "whole", or a positive number of seconds.
bool readTrimLength(const QJsonObject& edit, double& value, QString& reason) {
    const QJsonValue json = edit.value(QStringLiteral("trimLength"));
    if (json.isUndefined())
        return true;
    // toString gives an empty string for a number, so only the word itself matches. The length 0
    // set here is the record's form of "whole", which ffTrimIsWhole is asked about later.
    if (json.toString() == kWhole) {
        value = 0;
        return true;
    }
    const double number = json.toDouble(-1);
    if (!json.isDouble() || !std::isfinite(number) || number <= 0) {
        reason = MvTaskListCodec::tr("The trim length %1 is not a positive time.")
                     .arg(json.toVariant().toString());
        return false;
    }
    value = number;
    return true;
}

// Version 1 wrote a length below half a second for an untrimmed source.
void upgradeTrimMarker(QJsonObject& source) {
    QJsonObject edit = source.value(QStringLiteral("edit")).toObject();
    const QJsonValue length = edit.value(QStringLiteral("trimLength"));
    // A length of 0.4 becomes "whole", while 0.5 and above stay real lengths. A missing length is
    // no number and is left alone as well.
    if (!length.isDouble() || length.toDouble() >= 0.5)
        return;
    // Values taken out of a QJsonObject are copies, so the changed edit has to be put back into
    // its source, and the source into its row.
    edit.insert(QStringLiteral("trimLength"), kWhole);
    source.insert(QStringLiteral("edit"), edit);
}

void upgradeSources(QJsonObject& row, const QString& key, bool many) {
    // Without this test a row lacking the key would gain an empty source.
    if (!row.contains(key))
        return;
    if (!many) {
        QJsonObject source = row.value(key).toObject();
        upgradeTrimMarker(source);
        row.insert(key, source);
        return;
    }
    QJsonArray sources = row.value(key).toArray();
    for (qsizetype i = 0; i < sources.size(); ++i) {
        QJsonObject source = sources.at(i).toObject();
        upgradeTrimMarker(source);
        sources[i] = source;
    }
    row.insert(key, sources);
}

// The rows of a version 1 document as version 2 writes them.
QJsonArray upgradedRows(const QJsonArray& rows) {
    QJsonArray upgraded;
    for (const QJsonValue& value : rows) {
        // A row has its sources under one of these keys, depending on its kind. Segments of a
        // trimmed row need no change, as they hold a start and an end instead of a length.
        QJsonObject row = value.toObject();
        upgradeSources(row, QStringLiteral("source"), false);
        upgradeSources(row, QStringLiteral("sources"), true);
        upgradeSources(row, QStringLiteral("tracks"), true);
        upgraded.append(row);
    }
    return upgraded;
}

// The "kind" written here tells a reader which other keys to expect: one source, a list of
// sources, a source with segments, or a sheet with tracks.
QJsonObject rowRecord(MvVideoModel* model, MvVideoModelItem* item) {
    QJsonObject row;
    row.insert(QStringLiteral("name"), item->name());
    row.insert(QStringLiteral("checked"), int(item->checkState()));
    switch (item->itemType()) {
    case Type::Type_VideoItem:
        row.insert(QStringLiteral("kind"), QStringLiteral("file"));
        row.insert(QStringLiteral("source"), MvTaskListCodec::sourceRecord(item));
        row.insert(QStringLiteral("outputs"), MvTaskListCodec::outputRecords(model, item));
        break;
    case Type::Type_MergedItem: {
        auto* merged = static_cast<MvMergedItem*>(item);
        QJsonArray sources;
        for (int i = 0; i < merged->inputCount(); ++i)
            sources.append(MvTaskListCodec::sourceRecord(merged->inputItem(i)));
        row.insert(QStringLiteral("kind"), QStringLiteral("merged"));
        row.insert(QStringLiteral("sources"), sources);
        row.insert(QStringLiteral("outputs"), MvTaskListCodec::outputRecords(model, item));
        break;
    }
    case Type::Type_TrimItem: {
        auto* trimmed = static_cast<MvTrimItem*>(item);
        const bool merge = trimmed->isMergeSegments();
        QJsonArray segments;
        for (int i = 0; i < trimmed->itemCount(); ++i) {
            auto* segment = qobject_cast<MvTrimMediaItem*>(trimmed->item(i));
            // A segment without an input record has no range to save and is left out.
            if (!segment || !segment->input())
                continue;
            const CIInput* input = segment->input();
            QJsonObject record;
            record.insert(QStringLiteral("start"), input->trimStart);
            // Saved as an end and not as a length: a segment with trimStart 5 and trimLength 10 is
            // written as 5 to 15.
            record.insert(QStringLiteral("end"), input->trimStart + input->trimLength);
            // Separate segments each have their own check state and outputs. Merged ones share the
            // outputs of the trimmed item, which are written once for the row below.
            if (!merge) {
                record.insert(QStringLiteral("checked"), int(segment->checkState()));
                record.insert(QStringLiteral("outputs"),
                              MvTaskListCodec::outputRecords(model, segment));
            }
            segments.append(record);
        }
        row.insert(QStringLiteral("kind"), QStringLiteral("trimmed"));
        row.insert(QStringLiteral("merge"), merge);
        row.insert(QStringLiteral("source"), MvTaskListCodec::sourceRecord(item));
        row.insert(QStringLiteral("segments"), segments);
        if (merge)
            row.insert(QStringLiteral("outputs"), MvTaskListCodec::outputRecords(model, item));
        break;
    }
    case Type::Type_CUEItem: {
        auto* sheet = static_cast<MvCUEItem*>(item);
        // The sheet is recorded with its size and time like a media file, besides the source of
        // each track.
        QJsonObject sheetRecord = MvTaskListCodec::fileRecord(sheet->sheetPath());
        QJsonArray tracks;
        for (int i = 0; i < sheet->itemCount(); ++i) {
            MvVideoModelItem* track = sheet->item(i);
            // A track is a source record with two more keys, so its path and edit sit beside its
            // check state and outputs.
            QJsonObject record = MvTaskListCodec::sourceRecord(track);
            record.insert(QStringLiteral("checked"), int(track->checkState()));
            record.insert(QStringLiteral("outputs"), MvTaskListCodec::outputRecords(model, track));
            tracks.append(record);
        }
        row.insert(QStringLiteral("kind"), QStringLiteral("cue"));
        row.insert(QStringLiteral("sheet"), sheetRecord);
        row.insert(QStringLiteral("tracks"), tracks);
        break;
    }
    default:
        // Kept so that nothing is dropped without a word; restoring lists it as not restored.
        row.insert(QStringLiteral("kind"), QStringLiteral("other"));
        row.insert(QStringLiteral("type"), int(item->itemType()));
        break;
    }
    return row;
}

QJsonArray doubles(std::initializer_list<double> values) {
    QJsonArray array;
    for (double value : values)
        array.append(value);
    return array;
}

// Joins two places that hold the watermark: the helper with its style and relative position, and
// the input record with its pixel rectangle and transparency. The path of the drawn text image is
// not saved, since applyWatermark draws the text again.
QJsonObject watermarkRecord(const MvWatermarkHelper& mark, const AVWaterMark& record) {
    QJsonObject object;
    object.insert(QStringLiteral("enabled"), mark.enabled);
    object.insert(QStringLiteral("textMode"), mark.textMode);
    object.insert(QStringLiteral("text"), mark.text);
    object.insert(QStringLiteral("font"), mark.font.toString());
    // HexArgb keeps the alpha part, which the default color name would lose.
    object.insert(QStringLiteral("color"), mark.color.name(QColor::HexArgb));
    object.insert(QStringLiteral("picture"), mark.picturePath);
    object.insert(QStringLiteral("rect"),
                  numbers({record.left, record.top, record.width, record.height}));
    object.insert(QStringLiteral("transparency"), record.transparency);
    object.insert(QStringLiteral("ratios"),
                  doubles({mark.xRatio, mark.yRatio, mark.widthRatio, mark.heightRatio}));
    return object;
}

// The saved watermark's place and transparency, checked; the item unchanged.
bool readWatermark(const QJsonObject& object, MvWatermarkHelper& mark, AVWaterMark& record,
                   QString& reason) {
    double ratios[4] = {mark.xRatio, mark.yRatio, mark.widthRatio, mark.heightRatio};
    const QJsonValue savedRatios = object.value(QStringLiteral("ratios"));
    if (!savedRatios.isUndefined()) {
        const QJsonArray array = savedRatios.toArray();
        for (int i = 0; i < 4; ++i) {
            const double ratio = array.at(i).toDouble(-1);
            // The size is tested inside the loop, so an array of three or five numbers fails at
            // the first round. A missing element reads as -1 and fails as well.
            if (array.size() != 4 || !(ratio >= 0 && ratio <= 1)) {
                reason = MvTaskListCodec::tr("The watermark's place %1 is not four fractions "
                                             "of the picture.")
                             .arg(QString::fromUtf8(
                                 QJsonDocument(array).toJson(QJsonDocument::Compact)));
                return false;
            }
            ratios[i] = ratio;
        }
    }
    // Output pixels: no picture is larger than 65535 pixels either way.
    int rect[4] = {record.left, record.top, record.width, record.height};
    // The last tests that can fail. The helper and the rectangle are filled only after them, so a
    // refused watermark never leaves a half-read style.
    if (!readInts(object, "rect", 0, 65535, rect, 4, reason) ||
        !readInt(object, "transparency", 0, 100, record.transparency, reason))
        return false;
    record.left = rect[0];
    record.top = rect[1];
    record.width = rect[2];
    record.height = rect[3];
    mark.enabled = object.value(QStringLiteral("enabled")).toBool();
    // A list without this key means text, the same default isSourceUnchanged uses when it decides
    // whether a picture file is needed.
    mark.textMode = object.value(QStringLiteral("textMode")).toBool(true);
    mark.text = object.value(QStringLiteral("text")).toString();
    mark.font.fromString(object.value(QStringLiteral("font")).toString());
    mark.color = QColor(object.value(QStringLiteral("color")).toString());
    mark.picturePath = object.value(QStringLiteral("picture")).toString();
    mark.xRatio = ratios[0];
    mark.yRatio = ratios[1];
    mark.widthRatio = ratios[2];
    mark.heightRatio = ratios[3];
    return true;
}

// Gives the item the saved watermark: its style, picture (a text is drawn again) and place.
void applyWatermark(MvVideoModelItem* item, MvWatermarkHelper& mark, const AVWaterMark& record) {
    // The text has to be drawn before updateInputData, which is handed the helper with the image's
    // path. An empty text draws nothing.
    if (mark.textMode && !mark.text.isEmpty() && mark.ensureTextImagePath())
        MvWatermarkPicture::renderText(mark.text, mark.font, mark.color, mark.textImagePath);
    // Copied from the live record at this point, so the edits applyEdit has just handed over are
    // part of the copy and are not taken back.
    auto changed = std::make_unique<CIInput>(*item->input());
    changed->watermark.left = record.left;
    changed->watermark.top = record.top;
    changed->watermark.width = record.width;
    changed->watermark.height = record.height;
    changed->watermark.transparency = record.transparency;
    changed->editFlags = CIEditFlag_WaterMark;
    item->updateInputData(changed.get(), item->mvCropHelper(), &mark);
    // The item keeps a copy of the drawn text of its own.
    mark.removeTextImage();
}

// Whether `id` names one of the source's sound tracks (-1: none).
bool isAudioStream(const CIInput& input, int id) {
    if (id == -1)
        return true;
    // Extra audio is addressed by position, so with two extra tracks the ids 0 and 1 are valid.
    // This matches the numbers MvTaskEdits::setAudioTrack hands to the item.
    if (input.hasExtraAudio)
        return id >= 0 && id < qBound(0, input.extraAudioCount, 8);
    for (int i = 0; i < qBound(0, input.mediaInfo.audioCount, 64); ++i) {
        if (input.mediaInfo.audio[i].id == id)
            return true;
    }
    return false;
}

bool isSubtitleStream(const CIInput& input, int id) {
    if (id == -1)
        return true;
    for (int i = 0; i < qBound(0, input.mediaInfo.subtitleCount, 64); ++i) {
        if (input.mediaInfo.subtitles[i].id == id)
            return true;
    }
    return false;
}

bool is3DType(int type) {
    // The valid types lie in two blocks, so 5 to 9 are refused although they lie inside the range
    // applyEdit reads.
    return (type >= 0 && type <= 4) || (type >= 10 && type <= 19);
}

} // namespace

QJsonObject MvTaskListCodec::fileRecord(const QString& path) {
    QJsonObject record;
    record.insert(QStringLiteral("path"), path);
    const QFileInfo info(path);
    // A file that does not exist is saved with its path alone. isSourceUnchanged then reads its
    // missing size as -1, which no file has.
    if (info.exists()) {
        record.insert(QStringLiteral("size"), double(info.size()));
        // JSON numbers are doubles, which hold whole numbers exactly up to 2^53, far above the
        // milliseconds of a present-day file time.
        record.insert(QStringLiteral("modified"), double(info.lastModified().toMSecsSinceEpoch()));
    }
    return record;
}

// An item without an input record gives an empty object. For a row that has one, the file's
// identity stands at the top level and all settings go under "edit", the part applyEdit reads.
QJsonObject MvTaskListCodec::sourceRecord(MvVideoModelItem* item) {
    const CIInput* input = item ? item->input() : nullptr;
    if (!input)
        return QJsonObject();
    QJsonObject source = fileRecord(MvItemPath::filePathOfRecord(ffRecordText(input->path)));
    QJsonObject edit;
    edit.insert(QStringLiteral("timeOffset"), input->timeOffset);
    edit.insert(QStringLiteral("trimStart"), input->trimStart);
    if (ffTrimIsWhole(input->trimLength))
        edit.insert(QStringLiteral("trimLength"), kWhole);
    else
        edit.insert(QStringLiteral("trimLength"), input->trimLength);
    edit.insert(QStringLiteral("crop"), numbers({input->crop.left, input->crop.top,
                                                 input->crop.width, input->crop.height}));
    edit.insert(QStringLiteral("zoom"), input->zoomMode);
    edit.insert(QStringLiteral("brightness"), input->effect.brightness);
    edit.insert(QStringLiteral("contrast"), input->effect.contrast);
    edit.insert(QStringLiteral("hue"), input->effect.hue);
    edit.insert(QStringLiteral("saturation"), input->effect.saturation);
    edit.insert(QStringLiteral("volume"), input->effect.volume);
    edit.insert(QStringLiteral("deinterlace"), input->effect.deinterlace);
    edit.insert(QStringLiteral("video3D"), numbers({input->video3D.type, input->video3D.depth,
                                                    input->video3D.switchLeftRight}));
    edit.insert(QStringLiteral("audioStream"), input->audioStream);
    edit.insert(QStringLiteral("subtitleStream"), input->subtitleStream);
    edit.insert(QStringLiteral("keepAudio"), input->keepAudio);
    edit.insert(QStringLiteral("keepSubtitle"), input->keepSubtitle);
    if (const MvWatermarkHelper* mark = item->mvWatermarkHelper();
        mark && input->mediaInfo.hasVideo)
        edit.insert(QStringLiteral("watermark"), watermarkRecord(*mark, input->watermark));
    source.insert(QStringLiteral("edit"), edit);
    return source;
}

QString MvTaskListCodec::sourcePath(const QJsonObject& source) {
    return source.value(QStringLiteral("path")).toString();
}

// Tells whether saved settings can still be put on this source. It only looks at files and changes
// no item, so it can run before a row is built.
bool MvTaskListCodec::isSourceUnchanged(const QJsonObject& source, QString& reason) {
    const QString path = sourcePath(source);
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) {
        reason = tr("The file is gone.");
        return false;
    }
    // Size and time must both match exactly; the contents are not compared. A file that was merely
    // touched therefore counts as changed.
    const bool sameSize = qint64(source.value(QStringLiteral("size")).toDouble(-1)) == info.size();
    const bool sameTime = qint64(source.value(QStringLiteral("modified")).toDouble(-1)) ==
                          info.lastModified().toMSecsSinceEpoch();
    if (!sameSize || !sameTime) {
        reason = tr("The file has changed since the list was saved.");
        return false;
    }
    // A picture watermark needs its picture.
    const QJsonObject mark = source.value(QStringLiteral("edit"))
                                 .toObject()
                                 .value(QStringLiteral("watermark"))
                                 .toObject();
    const QString picture = mark.value(QStringLiteral("picture")).toString();
    // Needed only for a watermark that is switched on and shows a picture: a text is drawn again,
    // and a disabled mark does not hold up the row.
    if (mark.value(QStringLiteral("enabled")).toBool() &&
        !mark.value(QStringLiteral("textMode")).toBool(true) && !QFileInfo(picture).isFile()) {
        reason = tr("The watermark picture \"%1\" is gone.").arg(QDir::toNativeSeparators(picture));
        return false;
    }
    return true;
}

// Works in two halves. The first reads and checks every value into copies and locals and may
// return false; the second writes to the item and has no failure return. A new setting needs its
// check in the first half, or a refused row would be left partly changed. `reason` should come in
// empty, because the 3D check fills in its own text only then. An item without a record, or a
// source without edits, counts as success.
bool MvTaskListCodec::applyEdit(MvVideoModelItem* item, const QJsonObject& source,
                                QString& reason) {
    CIInput* input = item ? item->input() : nullptr;
    if (!input)
        return true;
    const QJsonObject edit = source.value(QStringLiteral("edit")).toObject();
    if (edit.isEmpty())
        return true;

    // Every value first, into a copy: a row takes all of its settings or none.
    auto changed = std::make_unique<CIInput>(*input);
    constexpr int kIntMin = std::numeric_limits<int>::min();
    constexpr int kIntMax = std::numeric_limits<int>::max();
    int crop[4] = {input->crop.left, input->crop.top, input->crop.width, input->crop.height};
    // The full int range is let through because checkCrop decides what fits the picture. A missing
    // crop keeps the present one and so counts as unedited.
    if (!readInts(edit, "crop", kIntMin, kIntMax, crop, 4, reason))
        return false;
    const CICrop savedCrop{crop[0], crop[1], crop[2], crop[3]};
    // The source's own crop (the whole picture, also one smaller than an editor's smallest
    // crop) is no edit; any other must be one the editors could have made.
    const bool cropEdited =
        savedCrop.left != input->crop.left || savedCrop.top != input->crop.top ||
        savedCrop.width != input->crop.width || savedCrop.height != input->crop.height;
    // An untouched 8×8 source thus restores with its whole picture, although checkCrop would
    // refuse 8×8 as too small.
    if (cropEdited && !MvTaskEdits::checkCrop(item, savedCrop, reason))
        return false;
    changed->crop = savedCrop;
    // Checked even when the key is missing, so the mode the item already has must be a valid one
    // too.
    if (!readInt(edit, "zoom", kIntMin, kIntMax, changed->zoomMode, reason) ||
        !MvTaskEdits::checkZoom(changed->zoomMode, reason))
        return false;
    CIEffect& effect = changed->effect;
    // The volume as the record holds it, 256 for 100 %: the command line's 0 to 1000 %.
    if (!readDouble(edit, "brightness", -100, 100, effect.brightness, reason) ||
        !readDouble(edit, "contrast", -100, 100, effect.contrast, reason) ||
        !readDouble(edit, "hue", -100, 100, effect.hue, reason) ||
        !readDouble(edit, "saturation", -100, 100, effect.saturation, reason) ||
        !readInt(edit, "volume", 0, 2560, effect.volume, reason) ||
        !readInt(edit, "deinterlace", 0, 1, effect.deinterlace, reason))
        return false;
    int video3D[3] = {changed->video3D.type, changed->video3D.depth,
                      changed->video3D.switchLeftRight};
    // One range covers all three numbers; the switch and the type are then narrowed further. A
    // type of 7 passes readInts, for example, but not is3DType.
    if (!readInts(edit, "video3D", 0, 50, video3D, 3, reason) || video3D[2] > 1 ||
        !is3DType(video3D[0])) {
        // readInts has given its own reason if it failed. An empty one means that the numbers were
        // in range but form no valid setting.
        if (reason.isEmpty())
            reason =
                tr("%1,%2,%3 is no 3D setting.").arg(video3D[0]).arg(video3D[1]).arg(video3D[2]);
        return false;
    }
    changed->video3D.type = video3D[0];
    changed->video3D.depth = video3D[1];
    changed->video3D.switchLeftRight = video3D[2];

    double timeOffset = input->timeOffset;
    double trimStart = input->trimStart;
    double trimLength = input->trimLength;
    if (!readDouble(edit, "timeOffset", 0, std::numeric_limits<double>::max(), timeOffset,
                    reason) ||
        !readDouble(edit, "trimStart", 0, std::numeric_limits<double>::max(), trimStart, reason) ||
        !readTrimLength(edit, trimLength, reason))
        return false;
    // The part converted, as a command line's --trim would give it; untrimmed, it runs from
    // the start to the end of the source.
    const double trimEnd =
        ffTrimIsWhole(trimLength) ? std::numeric_limits<double>::max() : trimStart + trimLength;
    // With no start and no length there is nothing to check, so a source whose duration reads 0
    // still restores. A start of 5 s with a whole length is tested against the duration alone, as
    // its end is the largest double. A start and length whose sum overflows give an infinite end,
    // which checkSegment refuses.
    if ((trimStart > 0 || !ffTrimIsWhole(trimLength)) &&
        !MvTaskEdits::checkSegment(item, {trimStart, trimEnd}, reason))
        return false;

    int audio = input->audioStream;
    int subtitle = input->subtitleStream;
    // Stream ids are read in a wide range and then looked up in the source's own list, since an id
    // need not follow from the number of streams.
    if (!readInt(edit, "audioStream", -1, kIntMax, audio, reason) ||
        !readInt(edit, "subtitleStream", -1, kIntMax, subtitle, reason))
        return false;
    if (!isAudioStream(*input, audio)) {
        reason = tr("\"%1\" has no sound track %2.").arg(item->name()).arg(audio);
        return false;
    }
    if (!isSubtitleStream(*input, subtitle)) {
        reason = tr("\"%1\" has no subtitle track %2.").arg(item->name()).arg(subtitle);
        return false;
    }

    const QJsonObject markObject = edit.value(QStringLiteral("watermark")).toObject();
    // A saved watermark is passed over without a message when the source has no picture or the
    // item has no crop helper.
    const bool takesWatermark =
        !markObject.isEmpty() && input->mediaInfo.hasVideo && item->mvCropHelper();
    MvWatermarkHelper mark;
    // Starts from the item's present watermark, so a rectangle or transparency missing from the
    // list keeps its value.
    AVWaterMark markRecord = input->watermark;
    if (takesWatermark && !readWatermark(markObject, mark, markRecord, reason))
        return false;

    // From here on the item is changed. The flags cover the groups filled above, with the zoom
    // mode going along under the crop flag as in MvTaskEdits::setZoom.
    changed->editFlags = CIEditFlag_Crop | CIEditFlag_Effect | CIEditFlag_Video3D;
    item->updateInputData(changed.get(), item->mvCropHelper(), item->mvWatermarkHelper());
    if (takesWatermark)
        applyWatermark(item, mark, markRecord);

    // The trim range of the source itself; trimmed rows carry theirs in their segments.
    input->timeOffset = timeOffset;
    // Written directly into the live record and not through the copy. This relies on `input` still
    // pointing at the item's record after updateInputData.
    input->trimStart = trimStart;
    input->trimLength = trimLength;
    // The setters are called only for a real change, just as MvTaskEdits does.
    if (audio != input->audioStream)
        item->setAudioTrack(audio);
    if (subtitle != input->subtitleStream)
        item->setSubtitleTrack(subtitle);
    // What the output keeps besides the chosen tracks; a value the source cannot mean is
    // dropped for the default (everything).
    input->keepAudio = edit.value(QStringLiteral("keepAudio")).toInt(0) == 1 ? 1 : 0;
    const int keepSubtitle = edit.value(QStringLiteral("keepSubtitle")).toInt(0);
    // 0 and -1 need no stream. Any other value must be the id of a present stream plus one: 4 is
    // kept when a subtitle stream has id 3, and otherwise falls back to 0.
    bool known = keepSubtitle >= -1 && keepSubtitle <= 0;
    for (int i = 0; i < qBound(0, input->mediaInfo.subtitleCount, 64) && !known; ++i)
        known = input->mediaInfo.subtitles[i].id + 1 == keepSubtitle;
    input->keepSubtitle = known ? keepSubtitle : 0;
    // Several fields were written without a setter, so the model is told once at the end, when all
    // of them are in place.
    if (item->model())
        item->model()->itemChanged(item);
    return true;
}

// The records stand in the order of the outputs, and applyOutputs and applyOutputNames match them
// by that position alone.
QJsonArray MvTaskListCodec::outputRecords(MvVideoModel* model, MvVideoModelItem* item) {
    QJsonArray outputs;
    MvProfileModel* profiles = model ? model->profileModel() : nullptr;
    for (int n = 0;; ++n) {
        MvMediaOutputItem* output = outputAt(item, n);
        if (!output)
            break;
        QJsonObject record;
        const MvProfileItem* profile =
            profiles ? profiles->profileByModelIndex(output->profileIndex()) : nullptr;
        // The profile is saved by its id and not by its index, as an index is valid only in the
        // running model. -1 stands for an output without a known profile.
        record.insert(QStringLiteral("profile"), profile ? profile->id() : -1);
        record.insert(QStringLiteral("name"), output->baseName());
        record.insert(QStringLiteral("locked"), output->isNameLocked());
        record.insert(QStringLiteral("checked"), int(output->checkState()));
        outputs.append(record);
    }
    return outputs;
}

// A missing value leaves `state` as the caller set it, so the caller chooses the default. Valid
// numbers are Qt's own: 0 unchecked, 1 partially checked, 2 checked.
bool MvTaskListCodec::readCheckState(const QJsonValue& value, Qt::CheckState& state,
                                     QString& reason) {
    if (value.isUndefined())
        return true;
    if (!isIntWithin(value, Qt::Unchecked, Qt::Checked)) {
        reason = tr("%1 is not a check state.").arg(value.toVariant().toString());
        return false;
    }
    state = Qt::CheckState(value.toInt());
    return true;
}

// Goes through the records twice: first to add outputs and set profiles, then to set the check
// states. Names are left to applyOutputNames.
bool MvTaskListCodec::applyOutputs(MvVideoModel* model, MvVideoModelItem* item,
                                   const QJsonArray& outputs, QString& reason) {
    // The check states first: a row with a state that is none is not restored at all.
    QList<Qt::CheckState> states;
    for (const QJsonValue& value : outputs) {
        Qt::CheckState state = Qt::Checked;
        if (!readCheckState(value.toObject().value(QStringLiteral("checked")), state, reason))
            return false;
        states.append(state);
    }
    MvProfileModel* profiles = model ? model->profileModel() : nullptr;
    for (int n = 0; n < outputs.size(); ++n) {
        // The first output normally exists already; each later record adds one when it is missing.
        // If none can be added, the remaining records are passed over and the row still counts as
        // restored.
        if (!outputAt(item, n) && !addOutput(model, item))
            break;
        MvMediaOutputItem* output = outputAt(item, n);
        if (!output)
            break;
        const QJsonObject record = outputs.at(n).toObject();
        const QModelIndex profileIndex =
            profiles ? profiles->indexOfProfileId(record.value(QStringLiteral("profile")).toInt(-1))
                     : QModelIndex();
        // A profile id the model does not know gives an invalid index, and the output then keeps
        // the profile it has.
        if (profileIndex.isValid() && profileIndex != output->profileIndex()) {
            QString message;
            output->setProfileIndex(profileIndex, profiles->profileByModelIndex(profileIndex),
                                    false, true, message);
        }
    }
    // Check states last: a row's state follows its outputs.
    for (int n = 0; n < outputs.size(); ++n) {
        MvMediaOutputItem* output = outputAt(item, n);
        // The key is tested again because `states` holds Checked for a record without one, and
        // that default must not override the output's own state.
        if (output && outputs.at(n).toObject().contains(QStringLiteral("checked")) &&
            output->checkState() != states.at(n))
            output->setCheckState(states.at(n));
    }
    return true;
}

// Moves every output to a placeholder name, so that the names it has for now cannot take a saved
// name that another output needs, as the model keeps names unique. The output's address and its
// position make each placeholder differ from the others. applyOutputNames has to follow, or the
// placeholders stay.
void MvTaskListCodec::parkOutputNames(MvVideoModelItem* item) {
    for (int n = 0;; ++n) {
        MvMediaOutputItem* output = outputAt(item, n);
        if (!output)
            break;
        // No saved name has this form: the list's names went through the same cleaning,
        // which leaves no control character.
        output->setOutputNameAndProfile(
            output->profileIndex(),
            QStringLiteral("restoring %1 %2").arg(quintptr(output), 0, 16).arg(n));
    }
}

// Records are matched to outputs by position, so the outputs must already exist; applyOutputs adds
// them.
void MvTaskListCodec::applyOutputNames(MvVideoModelItem* item, const QJsonArray& outputs) {
    const QString key = QString::fromLatin1(MvVideoModelItem::mvvideo_column_output);
    for (int n = 0; n < outputs.size(); ++n) {
        MvMediaOutputItem* output = outputAt(item, n);
        if (!output)
            break;
        const QJsonObject record = outputs.at(n).toObject();
        // The saved name is cleaned again here, because the text comes from a file and may hold
        // characters no file name can.
        const QString name = MvMediaOutputItem::removeForbiddenCharacters(
            record.value(QStringLiteral("name")).toString());
        if (name.trimmed().isEmpty())
            continue;
        // A locked name goes in as an edit of the output cell, the way a user types one. An
        // unlocked name is set together with the present profile, as the automatic names are.
        if (record.value(QStringLiteral("locked")).toBool())
            output->setData(key, name, Qt::EditRole);
        else
            output->setOutputNameAndProfile(output->profileIndex(), name);
    }
}

// Rows from `notReached` are added unchanged behind the model's own, so they are ordinary rows
// when the list is read again. `keptAside` goes under a key of its own. Without a model only these
// two make up the document.
QJsonObject MvTaskListCodec::capture(MvVideoModel* model, const QJsonArray& keptAside,
                                     const QJsonArray& notReached) {
    QJsonArray rows;
    for (int row = 0; model && row < model->rowCount(); ++row) {
        if (MvVideoModelItem* item = model->itemByModelIndex(model->index(row, 0)))
            rows.append(rowRecord(model, item));
    }
    for (const QJsonValue& row : notReached)
        rows.append(row);
    QJsonObject document;
    document.insert(QStringLiteral("format"), QString::fromLatin1(FormatName));
    document.insert(QStringLiteral("version"), FormatVersion);
    document.insert(QStringLiteral("rows"), rows);
    if (!keptAside.isEmpty())
        document.insert(QStringLiteral("notRestored"), keptAside);
    return document;
}

QByteArray MvTaskListCodec::toBytes(const QJsonObject& document) {
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

// `document` is written only once all checks have passed, so a caller keeps its old one on
// failure.
bool MvTaskListCodec::parse(const QByteArray& bytes, QJsonObject& document, QString& error) {
    QJsonParseError parseError;
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError || !json.isObject()) {
        error = tr("The task list is damaged: %1 (at byte %2).")
                    .arg(parseError.errorString())
                    .arg(parseError.offset);
        return false;
    }
    const QJsonObject object = json.object();
    if (object.value(QStringLiteral("format")).toString() != QLatin1String(FormatName) ||
        !object.value(QStringLiteral("rows")).isArray()) {
        error = tr("The file is not a task list.");
        return false;
    }
    // A missing version, or one that is no whole number, reads as 0 and is refused. The message
    // shows the value as it stands in the file.
    const int version = object.value(QStringLiteral("version")).toInt(0);
    if (version < 1 || version > FormatVersion) {
        error = tr("The task list has version %1; this program reads version %2.")
                    .arg(object.value(QStringLiteral("version")).toVariant().toString())
                    .arg(FormatVersion);
        return false;
    }
    document = object;
    // The rows kept aside are upgraded too, since they have the same form and may be restored
    // later.
    if (version < 2) {
        document.insert(QStringLiteral("rows"),
                        upgradedRows(object.value(QStringLiteral("rows")).toArray()));
        document.insert(QStringLiteral("notRestored"),
                        upgradedRows(object.value(QStringLiteral("notRestored")).toArray()));
        // The insert above creates the key even when the file had none. It is removed again so
        // that an empty list looks the way capture writes it, without the key.
        if (document.value(QStringLiteral("notRestored")).toArray().isEmpty())
            document.remove(QStringLiteral("notRestored"));
    }
    return true;
}
