#pragma once

#include <QString>

class MvVideoModelItem;

// The folder that holds what a row converts: the source file's folder, or a disc's root
// folder for a title or playlist. Empty when the row has no source on disk.
namespace MvSourceFolder {

// The folder of an item path ("ufile:/a/b.mp4" → "/a", "udvd:/discs/x/3" → "/discs/x").
QString ofItemPath(const QString& itemPath);

// The folder of the row's source: its own input record, that of the item it is an output
// of, or its first row that has one (a merged row's first source, a CUE sheet's first track).
QString ofItem(MvVideoModelItem* item);

} // namespace MvSourceFolder
