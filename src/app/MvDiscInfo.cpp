#include "MvDiscInfo.h"

#include "FFRecords.h"
#include "MvDiscSource.h"
#include "MvFileInputFilter.h"
#include "MvHeadlessAnswers.h"
#include "MvMediaInfoJson.h"
#include "MvProfileModel.h"
#include "MvVideoModel.h"
#include "MvVideoModelItem.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

bool MvDiscInfo::describe(const QString& path, QByteArray& json, QString& error) {
    const MvDiscSource::Kind kind = MvDiscSource::kindOf(path);
    MvProfileModel profiles;
    MvFileInputFilter filter;
    MvVideoModel model;
    model.setProfileModel(&profiles);
    model.setFileInputFilter(&filter);
    model.setMakeThumbnails(false);
    static const char* const columns[] = {MvVideoModelItem::mvvideo_column_name, nullptr};
    model.setShownColumns(columns);
    // Whatever the load would ask is answered as a conversion answers it, nothing is shown.
    MvHeadlessAnswers answers(MvOnConflict::Rename, &model);
    if (!MvDiscSource::load(&model, path, false, profiles.defaultIndex(), nullptr, false, 1)) {
        QStringList reasons;
        for (const MvHeadlessAnswers::Refusal& refusal : answers.refusals())
            reasons.append(refusal.reason);
        error = reasons.isEmpty()
                    ? tr("The disc \"%1\" could not be loaded.").arg(QDir::toNativeSeparators(path))
                    : tr("The disc \"%1\" could not be loaded: %2")
                          .arg(QDir::toNativeSeparators(path), reasons.join(QLatin1String("; ")));
        return false;
    }
    QJsonArray titles;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex disc = model.index(row, 0);
        for (int k = 0; k < model.rowCount(disc); ++k) {
            MvVideoModelItem* entry = model.itemByModelIndex(model.index(k, 0, disc));
            const CIInput* input = entry ? entry->input() : nullptr;
            if (!input)
                continue;
            QJsonObject title = MvMediaInfoJson::toJson(
                QString::fromUtf8(ffRecordText(input->path)), input->mediaInfo);
            title.insert(QStringLiteral("name"), entry->name());
            titles.append(title);
        }
    }
    QJsonObject object;
    object.insert(QStringLiteral("path"), MvDiscSource::discRoot(path));
    object.insert(QStringLiteral("disc"),
                  kind == MvDiscSource::BluRay ? QStringLiteral("bluray") : QStringLiteral("dvd"));
    object.insert(QStringLiteral("titles"), titles);
    json = QJsonDocument(object).toJson(QJsonDocument::Indented);
    return true;
}
