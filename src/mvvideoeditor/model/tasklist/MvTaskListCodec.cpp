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

MvMediaOutputItem* outputAt(MvVideoModelItem* item, int n) {
    if (auto* media = qobject_cast<MvMediaItem*>(item))
        return media->outputItem(n);
    if (auto* merged = qobject_cast<MvMergedItem*>(item))
        return merged->outputItem(n);
    if (auto* trimmed = qobject_cast<MvTrimItem*>(item))
        return trimmed->outputItem(n);
    return nullptr;
}

bool addOutput(MvVideoModelItem* item) {
    if (auto* media = qobject_cast<MvMediaItem*>(item))
        return media->addOutput();
    if (auto* merged = qobject_cast<MvMergedItem*>(item))
        return merged->addOutput();
    return false;
}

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
            if (!segment || !segment->input())
                continue;
            const CIInput* input = segment->input();
            QJsonObject record;
            record.insert(QStringLiteral("start"), input->trimStart);
            record.insert(QStringLiteral("end"), input->trimStart + input->trimLength);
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
        QJsonObject sheetRecord = MvTaskListCodec::fileRecord(sheet->sheetPath());
        QJsonArray tracks;
        for (int i = 0; i < sheet->itemCount(); ++i) {
            MvVideoModelItem* track = sheet->item(i);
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

QJsonObject watermarkRecord(const MvWatermarkHelper& mark, const AVWaterMark& record) {
    QJsonObject object;
    object.insert(QStringLiteral("enabled"), mark.enabled);
    object.insert(QStringLiteral("textMode"), mark.textMode);
    object.insert(QStringLiteral("text"), mark.text);
    object.insert(QStringLiteral("font"), mark.font.toString());
    object.insert(QStringLiteral("color"), mark.color.name(QColor::HexArgb));
    object.insert(QStringLiteral("picture"), mark.picturePath);
    object.insert(QStringLiteral("rect"),
                  numbers({record.left, record.top, record.width, record.height}));
    object.insert(QStringLiteral("transparency"), record.transparency);
    object.insert(QStringLiteral("ratios"),
                  doubles({mark.xRatio, mark.yRatio, mark.widthRatio, mark.heightRatio}));
    return object;
}

// Gives the item the saved watermark: its style, picture (a text is drawn again) and place.
void applyWatermark(MvVideoModelItem* item, const QJsonObject& object) {
    CIInput* input = item->input();
    if (object.isEmpty() || !input || !input->mediaInfo.hasVideo || !item->mvCropHelper())
        return;
    MvWatermarkHelper mark;
    mark.enabled = object.value(QStringLiteral("enabled")).toBool();
    mark.textMode = object.value(QStringLiteral("textMode")).toBool(true);
    mark.text = object.value(QStringLiteral("text")).toString();
    mark.font.fromString(object.value(QStringLiteral("font")).toString());
    mark.color = QColor(object.value(QStringLiteral("color")).toString());
    mark.picturePath = object.value(QStringLiteral("picture")).toString();
    const QJsonArray ratios = object.value(QStringLiteral("ratios")).toArray();
    if (ratios.size() == 4) {
        mark.xRatio = ratios.at(0).toDouble();
        mark.yRatio = ratios.at(1).toDouble();
        mark.widthRatio = ratios.at(2).toDouble(1.0);
        mark.heightRatio = ratios.at(3).toDouble(1.0);
    }
    if (mark.textMode && !mark.text.isEmpty() && mark.ensureTextImagePath())
        MvWatermarkPicture::renderText(mark.text, mark.font, mark.color, mark.textImagePath);

    auto changed = std::make_unique<CIInput>(*input);
    const QJsonArray rect = object.value(QStringLiteral("rect")).toArray();
    if (rect.size() == 4) {
        changed->watermark.left = rect.at(0).toInt();
        changed->watermark.top = rect.at(1).toInt();
        changed->watermark.width = rect.at(2).toInt();
        changed->watermark.height = rect.at(3).toInt();
    }
    changed->watermark.transparency =
        object.value(QStringLiteral("transparency")).toInt(changed->watermark.transparency);
    changed->editFlags = CIEditFlag_WaterMark;
    item->updateInputData(changed.get(), item->mvCropHelper(), &mark);
    // The item keeps a copy of the drawn text of its own.
    mark.removeTextImage();
}

} // namespace

QJsonObject MvTaskListCodec::fileRecord(const QString& path) {
    QJsonObject record;
    record.insert(QStringLiteral("path"), path);
    const QFileInfo info(path);
    if (info.exists()) {
        record.insert(QStringLiteral("size"), double(info.size()));
        record.insert(QStringLiteral("modified"), double(info.lastModified().toMSecsSinceEpoch()));
    }
    return record;
}

QJsonObject MvTaskListCodec::sourceRecord(MvVideoModelItem* item) {
    const CIInput* input = item ? item->input() : nullptr;
    if (!input)
        return QJsonObject();
    QJsonObject source = fileRecord(MvItemPath::filePathOfRecord(ffRecordText(input->path)));
    QJsonObject edit;
    edit.insert(QStringLiteral("timeOffset"), input->timeOffset);
    edit.insert(QStringLiteral("trimStart"), input->trimStart);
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

bool MvTaskListCodec::isSourceUnchanged(const QJsonObject& source, QString& reason) {
    const QString path = sourcePath(source);
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) {
        reason = tr("The file is gone.");
        return false;
    }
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
    if (mark.value(QStringLiteral("enabled")).toBool() &&
        !mark.value(QStringLiteral("textMode")).toBool(true) && !QFileInfo(picture).isFile()) {
        reason = tr("The watermark picture \"%1\" is gone.").arg(QDir::toNativeSeparators(picture));
        return false;
    }
    return true;
}

void MvTaskListCodec::applyEdit(MvVideoModelItem* item, const QJsonObject& source) {
    CIInput* input = item ? item->input() : nullptr;
    if (!input)
        return;
    const QJsonObject edit = source.value(QStringLiteral("edit")).toObject();
    if (edit.isEmpty())
        return;
    auto changed = std::make_unique<CIInput>(*input);
    const QJsonArray crop = edit.value(QStringLiteral("crop")).toArray();
    if (crop.size() == 4)
        changed->crop =
            CICrop{crop.at(0).toInt(), crop.at(1).toInt(), crop.at(2).toInt(), crop.at(3).toInt()};
    changed->zoomMode = edit.value(QStringLiteral("zoom")).toInt(changed->zoomMode);
    CIEffect& effect = changed->effect;
    effect.brightness = edit.value(QStringLiteral("brightness")).toDouble(effect.brightness);
    effect.contrast = edit.value(QStringLiteral("contrast")).toDouble(effect.contrast);
    effect.hue = edit.value(QStringLiteral("hue")).toDouble(effect.hue);
    effect.saturation = edit.value(QStringLiteral("saturation")).toDouble(effect.saturation);
    effect.volume = edit.value(QStringLiteral("volume")).toInt(effect.volume);
    effect.deinterlace = edit.value(QStringLiteral("deinterlace")).toInt(effect.deinterlace);
    const QJsonArray video3D = edit.value(QStringLiteral("video3D")).toArray();
    if (video3D.size() == 3) {
        changed->video3D.type = video3D.at(0).toInt();
        changed->video3D.depth = video3D.at(1).toInt();
        changed->video3D.switchLeftRight = video3D.at(2).toInt();
    }
    changed->editFlags = CIEditFlag_Crop | CIEditFlag_Effect | CIEditFlag_Video3D;
    item->updateInputData(changed.get(), item->mvCropHelper(), item->mvWatermarkHelper());
    applyWatermark(item, edit.value(QStringLiteral("watermark")).toObject());

    // The trim range of the source itself; trimmed rows carry theirs in their segments.
    input->timeOffset = edit.value(QStringLiteral("timeOffset")).toDouble(input->timeOffset);
    input->trimStart = edit.value(QStringLiteral("trimStart")).toDouble(input->trimStart);
    input->trimLength = edit.value(QStringLiteral("trimLength")).toDouble(input->trimLength);

    const int audio = edit.value(QStringLiteral("audioStream")).toInt(input->audioStream);
    if (audio != input->audioStream)
        item->setAudioTrack(audio);
    const int subtitle = edit.value(QStringLiteral("subtitleStream")).toInt(input->subtitleStream);
    if (subtitle != input->subtitleStream)
        item->setSubtitleTrack(subtitle);
    // What the output keeps besides the chosen tracks; a value the source cannot mean is
    // dropped for the default (everything).
    input->keepAudio = edit.value(QStringLiteral("keepAudio")).toInt(0) == 1 ? 1 : 0;
    const int keepSubtitle = edit.value(QStringLiteral("keepSubtitle")).toInt(0);
    bool known = keepSubtitle >= -1 && keepSubtitle <= 0;
    for (int i = 0; i < qBound(0, input->mediaInfo.subtitleCount, 64) && !known; ++i)
        known = input->mediaInfo.subtitles[i].id + 1 == keepSubtitle;
    input->keepSubtitle = known ? keepSubtitle : 0;
    if (item->model())
        item->model()->itemChanged(item);
}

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
        record.insert(QStringLiteral("profile"), profile ? profile->id() : -1);
        record.insert(QStringLiteral("name"), output->baseName());
        record.insert(QStringLiteral("locked"), output->isNameLocked());
        record.insert(QStringLiteral("checked"), int(output->checkState()));
        outputs.append(record);
    }
    return outputs;
}

void MvTaskListCodec::applyOutputs(MvVideoModel* model, MvVideoModelItem* item,
                                   const QJsonArray& outputs) {
    MvProfileModel* profiles = model ? model->profileModel() : nullptr;
    for (int n = 0; n < outputs.size(); ++n) {
        if (!outputAt(item, n) && !addOutput(item))
            break;
        MvMediaOutputItem* output = outputAt(item, n);
        if (!output)
            break;
        const QJsonObject record = outputs.at(n).toObject();
        const QModelIndex profileIndex =
            profiles ? profiles->indexOfProfileId(record.value(QStringLiteral("profile")).toInt(-1))
                     : QModelIndex();
        if (profileIndex.isValid() && profileIndex != output->profileIndex()) {
            QString message;
            output->setProfileIndex(profileIndex, profiles->profileByModelIndex(profileIndex),
                                    false, true, message);
        }
        if (record.value(QStringLiteral("locked")).toBool())
            output->setData(QString::fromLatin1(MvVideoModelItem::mvvideo_column_output),
                            record.value(QStringLiteral("name")).toString(), Qt::EditRole);
    }
    // Check states last: a row's state follows its outputs.
    for (int n = 0; n < outputs.size(); ++n) {
        MvMediaOutputItem* output = outputAt(item, n);
        const QJsonValue checked = outputs.at(n).toObject().value(QStringLiteral("checked"));
        if (output && checked.isDouble() && output->checkState() != Qt::CheckState(checked.toInt()))
            output->setCheckState(Qt::CheckState(checked.toInt()));
    }
}

QJsonObject MvTaskListCodec::capture(MvVideoModel* model, const QJsonArray& keptAside) {
    QJsonArray rows;
    for (int row = 0; model && row < model->rowCount(); ++row) {
        if (MvVideoModelItem* item = model->itemByModelIndex(model->index(row, 0)))
            rows.append(rowRecord(model, item));
    }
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
    const int version = object.value(QStringLiteral("version")).toInt(0);
    if (version < 1 || version > FormatVersion) {
        error = tr("The task list has version %1; this program reads version %2.")
                    .arg(object.value(QStringLiteral("version")).toVariant().toString())
                    .arg(FormatVersion);
        return false;
    }
    document = object;
    return true;
}
