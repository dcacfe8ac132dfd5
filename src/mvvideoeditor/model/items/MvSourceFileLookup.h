#pragma once

#include <QString>

class MvVideoModelItem;

// Answers whether a file is one the task list reads, by file identity rather than by text:
// symbolic links, "./" and ".." segments and hard links all name the same file.
class MvSourceFileLookup {
public:
    // True when both paths name one existing file.
    static bool isSameFile(const QString& first, const QString& second);

    // True when `path` is the same file as the source, or a separate audio file, of any item
    // at or below `root`. Disc sources ("udvd:", "ubd:", "ubf:") and "apple:" sources are
    // not files and never match.
    static bool isSourceFile(MvVideoModelItem* root, const QString& path);
};
