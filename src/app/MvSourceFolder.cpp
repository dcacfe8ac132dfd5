/*
 * Finds the folder on disk behind a list row. ofItem() picks an input record, from the item
 * itself, its convert source or, recursively, its child rows, and ofItemPath() turns that record's
 * path text into a folder.
 */
#include "MvSourceFolder.h"

#include "FFRecords.h"
#include "MvItemPath.h"
#include "MvVideoModelItem.h"

#include <QDir>
#include <QFileInfo>

namespace MvSourceFolder {

QString ofItemPath(const QString& itemPath) {
    if (MvItemPath::isFile(itemPath)) {
        const QString file = MvItemPath::toFilePath(itemPath);
        return file.isEmpty() ? QString() : QFileInfo(file).absolutePath();
    }
    // Disc titles and playlists: the disc root, then "/<number>" (and ":<chapter>").
    for (const QLatin1String prefix : {MvItemPath::dvdPrefix(), MvItemPath::bdPlaylistPrefix(),
                                       MvItemPath::bdStreamFilePrefix()}) {
        if (!itemPath.startsWith(prefix))
            continue;
        const QString rest = itemPath.mid(prefix.size());
        // The last slash ends the disc root: "/discs/x/3:2" has it at 8 and gives "/discs/x",
        // while "/3" has it at 0 and gives an empty result.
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
    // An own record settles the answer, even when its folder comes out empty; the source and the
    // child rows are then not asked.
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
