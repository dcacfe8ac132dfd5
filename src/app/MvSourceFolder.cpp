#include "MvSourceFolder.h"

#include "FFRecords.h"
#include "MvVideoModelItem.h"

#include <QDir>
#include <QFileInfo>

namespace MvSourceFolder {

QString ofItemPath(const QString& itemPath) {
    if (itemPath.startsWith(QLatin1String("ufile:"))) {
        const QString file = itemPath.mid(6);
        return file.isEmpty() ? QString() : QFileInfo(file).absolutePath();
    }
    // Disc titles and playlists: the disc root, then "/<number>" (and ":<chapter>").
    for (const char* prefix : {"udvd:", "ubd:", "ubf:"}) {
        const QLatin1String start(prefix);
        if (!itemPath.startsWith(start))
            continue;
        const QString rest = itemPath.mid(start.size());
        const int slash = rest.lastIndexOf(QLatin1Char('/'));
        return slash > 0 ? QDir::cleanPath(rest.left(slash)) : QString();
    }
    return QString();
}

namespace {

QString ofRecord(const CIInput* input) {
    return input ? ofItemPath(QString::fromUtf8(ffRecordText(input->path))) : QString();
}

} // namespace

QString ofItem(MvVideoModelItem* item) {
    if (!item)
        return QString();
    if (const CIInput* own = item->input())
        return ofRecord(own);
    MvVideoModelItem* source = item->convertSourceItem();
    if (source && source != item && source->input())
        return ofRecord(source->input());
    for (int row = 0; row < item->itemCount(); ++row) {
        const QString folder = ofItem(item->item(row));
        if (!folder.isEmpty())
            return folder;
    }
    return QString();
}

} // namespace MvSourceFolder
