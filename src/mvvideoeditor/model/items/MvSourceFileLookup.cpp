/*
 * Searches an item tree depth-first for a path, comparing it with each item's source and extra
 * audio files and stopping at the first match.
 */
#include "MvSourceFileLookup.h"

#include "FFRecords.h"
#include "MvItemPath.h"
#include "MvVideoModelItem.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

QString filePathOf(const QByteArray& recordPath) {
    return MvItemPath::filePathOfRecord(recordPath);
}

bool matchesRecord(const CIInput& input, const QString& path) {
    const QString source = filePathOf(ffRecordText(input.path));
    if (!source.isEmpty() && MvSourceFileLookup::isSameFile(source, path))
        return true;
    if (!input.hasExtraAudio)
        return false;
    // The record's count is clamped so that i stays within 0 to 7: a count of 12 gives 8, and -1
    // gives none.
    const int count = qBound(0, input.extraAudioCount, 8);
    for (int i = 0; i < count; ++i) {
        const QString audio = filePathOf(ffRecordText(input.extraAudio[i].path));
        if (!audio.isEmpty() && MvSourceFileLookup::isSameFile(audio, path))
            return true;
    }
    return false;
}

} // namespace

bool MvSourceFileLookup::isSameFile(const QString& first, const QString& second) {
    if (first.isEmpty() || second.isEmpty())
        return false;
    struct stat a {};
    struct stat b {};
    // Inode numbers are unique only within one file system, so the device must match as well.
    if (::stat(QFile::encodeName(first).constData(), &a) == 0 &&
        ::stat(QFile::encodeName(second).constData(), &b) == 0)
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    // Reached when either stat() fails. A missing file has an empty canonical path, so two missing
    // files never count as the same.
    const QString canonical = QFileInfo(first).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(second).canonicalFilePath();
}

bool MvSourceFileLookup::isSourceFile(MvVideoModelItem* root, const QString& path) {
    if (!root)
        return false;
    // An item without an input record is not the end of the search; its children are still
    // visited.
    if (const CIInput* input = root->input(); input && matchesRecord(*input, path))
        return true;
    for (int row = 0; row < root->itemCount(); ++row) {
        if (isSourceFile(root->item(row), path))
            return true;
    }
    return false;
}
