#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Walks a folder the way the loaders and the file counter do: at each level the entries
// (directories and files, "." and ".." skipped) sorted by name with directories last; a file
// is handed to the visitor, a directory is descended into. After every entry, file or
// directory, `afterEntry` decides whether the walk goes on. A directory that leads back to
// one of its own ancestors (a symbolic-link loop) is not entered again.
class MvFolderWalker {
public:
    using FileVisitor = std::function<void(const QString& filePath)>;
    using EntryDone = std::function<bool()>;

    // The entries of one level in walking order, as absolute paths. Names that are not valid
    // UTF-8 come last, with their bad bytes as U+FFFD (such a path names no file).
    static QStringList entries(const QString& folder);

    // False when `afterEntry` stopped the walk; true at the end, also for a missing folder.
    static bool walk(const QString& folder, const FileVisitor& onFile, const EntryDone& afterEntry);

private:
    static bool walkLevel(const QString& folder, QStringList& ancestors, const FileVisitor& onFile,
                          const EntryDone& afterEntry);
};
