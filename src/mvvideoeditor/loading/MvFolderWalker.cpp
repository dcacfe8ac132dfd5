#include "MvFolderWalker.h"

#include <QDir>
#include <QFileInfo>

QStringList MvFolderWalker::entries(const QString& folder) {
    QStringList paths;
    const QDir dir(folder);
    const QFileInfoList infos = dir.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot,
                                                  QDir::Name | QDir::DirsLast);
    paths.reserve(infos.size());
    for (const QFileInfo& info : infos)
        paths.append(info.absoluteFilePath());
    return paths;
}

bool MvFolderWalker::walk(const QString& folder, const FileVisitor& onFile,
                          const EntryDone& afterEntry) {
    QStringList ancestors;
    return walkLevel(folder, ancestors, onFile, afterEntry);
}

bool MvFolderWalker::walkLevel(const QString& folder, QStringList& ancestors,
                               const FileVisitor& onFile, const EntryDone& afterEntry) {
    const QFileInfo folderInfo(folder);
    if (!folderInfo.isDir())
        return true;
    const QString canonical = folderInfo.canonicalFilePath();
    if (ancestors.contains(canonical))
        return true;
    ancestors.append(canonical);
    bool goOn = true;
    const QStringList paths = entries(folder);
    for (const QString& path : paths) {
        if (QFileInfo(path).isDir()) {
            goOn = walkLevel(path, ancestors, onFile, afterEntry);
        } else {
            onFile(path);
        }
        if (!goOn || !afterEntry()) {
            goOn = false;
            break;
        }
    }
    ancestors.removeLast();
    return goOn;
}
