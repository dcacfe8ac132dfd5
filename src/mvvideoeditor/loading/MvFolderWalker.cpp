#include "MvFolderWalker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <dirent.h>

QStringList MvFolderWalker::entries(const QString& folder) {
    QStringList paths;
    const QDir dir(folder);
    const QFileInfoList infos = dir.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot,
                                                  QDir::Name | QDir::DirsLast);
    paths.reserve(infos.size());
    for (const QFileInfo& info : infos)
        paths.append(info.absoluteFilePath());
    // A name that is not valid UTF-8 decodes to one that names no file, so the listing
    // above passes over it without a word. Such names are listed too, their bad bytes shown
    // as U+FFFD, so that the loaders refuse them with the reason.
    QStringList undecodable;
    if (DIR* raw = ::opendir(QFile::encodeName(folder).constData())) {
        while (const dirent* entry = ::readdir(raw)) {
            const QByteArray name(entry->d_name);
            if (name == "." || name == "..")
                continue;
            QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
            const QString decoded = utf8.decode(name);
            if (utf8.hasError())
                undecodable.append(dir.absoluteFilePath(decoded));
        }
        ::closedir(raw);
    }
    undecodable.sort();
    paths.append(undecodable);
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
