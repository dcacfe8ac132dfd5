/*
 * Turns a path the user gave into a disc the model can load, and narrows loaded entries to one
 * number. discRoot reduces the path to the top of the disc, kindOf judges that top by its folder
 * names or iso suffix, and load picks the model's DVD or Blu-ray call from the kind.
 * keepOnlyNumber comes after a load, because it compares the item paths the rows have by then.
 * Nothing is kept here between calls.
 */
#include "MvDiscSource.h"

#include "MvItemPath.h"
#include "MvVideoModel.h"
#include "MvVideoModelItem.h"
#include "QFFDVDInfoWrapper.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString itemPathOf(MvVideoModelItem* item) {
    CIInput* in = item ? item->input() : nullptr;
    return in ? QString::fromUtf8(ffRecordText(in->path)) : QString();
}

} // namespace

QString MvDiscSource::discRoot(const QString& path) {
    QFileInfo info(QDir::cleanPath(path));
    const QString name = info.fileName();
    // Two steps up are possible: /d/VIDEO_TS/VIDEO_TS.IFO becomes /d/VIDEO_TS here, and the folder
    // test below then gives /d. An index.bdmv directly in BDMV goes the same way.
    if (info.isFile() && (name.compare(QLatin1String("VIDEO_TS.IFO"), Qt::CaseInsensitive) == 0 ||
                          name.compare(QLatin1String("index.bdmv"), Qt::CaseInsensitive) == 0))
        info = QFileInfo(info.path());
    if (info.isDir() &&
        (info.fileName().compare(QLatin1String("VIDEO_TS"), Qt::CaseInsensitive) == 0 ||
         info.fileName().compare(QLatin1String("BDMV"), Qt::CaseInsensitive) == 0))
        return info.path();
    return info.filePath();
}

MvDiscSource::Kind MvDiscSource::kindOf(const QString& path) {
    const QString root = discRoot(path);
    const QFileInfo info(root);
    if (info.isDir()) {
        if (QFileInfo(root + QStringLiteral("/VIDEO_TS")).isDir())
            return Dvd;
        if (QFileInfo(root + QStringLiteral("/BDMV")).isDir())
            return BluRay;
        return None;
    }
    if (!info.isFile() || info.suffix().compare(QLatin1String("iso"), Qt::CaseInsensitive) != 0)
        return None;
    // Found by name, no table parsed: this runs on the GUI thread, and the tables of an image
    // are read by the load (in the disc reader helper). An image without a VIDEO_TS.IFO is
    // taken for a Blu-ray, whose load says why when it is neither.
    if (!QFFDVDInfoWrapper::ifoFileNames(root).isEmpty())
        return Dvd;
    return BluRay;
}

bool MvDiscSource::load(MvVideoModel* model, const QString& path, bool requireAudio,
                        const QModelIndex& profile, QWidget* parent, bool showModeDialog,
                        int dvdMode) {
    const QString root = discRoot(path);
    switch (kindOf(path)) {
    case Dvd:
        return model->appendDVD(root, requireAudio, profile, parent, showModeDialog, dvdMode);
    case BluRay:
        return model->appendBD(root, requireAudio, profile, parent, 1, true, nullptr);
    case None:
        break;
    }
    return false;
}

int MvDiscSource::keepOnlyNumber(MvVideoModel* model, int number) {
    int matched = 0;
    // The slash belongs to the match: for number 1 the suffix is "/1", so an item path ending in
    // "/11" is not taken for title 1.
    const QString suffix = QLatin1Char('/') + QString::number(number);
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex disc = model->index(row, 0);
        MvVideoModelItem* discItem = model->itemByModelIndex(disc);
        if (!discItem || (!discItem->isContainDVDItem() && !discItem->isContainBDItem()))
            continue;
        for (int k = 0; k < model->rowCount(disc); ++k) {
            const QModelIndex entry = model->index(k, 0, disc);
            const QString itemPath = itemPathOf(model->itemByModelIndex(entry));
            if (!MvItemPath::isDvd(itemPath) && !MvItemPath::isBd(itemPath))
                continue;
            const bool keep = itemPath.endsWith(suffix);
            matched += keep ? 1 : 0;
            // Entries that do not match are unchecked, so after a result of 0 the disc entries
            // looked at are all off. Rows that are not discs keep their state.
            model->setData(entry, keep ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        }
    }
    return matched;
}
