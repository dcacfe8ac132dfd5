#pragma once

#include <QByteArray>
#include <QLatin1String>
#include <QString>

// The item path: the text at the start of a source's input record that says what the source
// is and where it lives. The engine opens sources by it and the editor finds and names
// sources by it, so both build and read it only through these helpers.
//   "ufile:<absolute path>"      a file
//   "udvd:<disc>/<title>"        a DVD title, "udvd:<disc>/<title>:<chapter>" one chapter
//   "ubd:<disc>/<playlist>"      a Blu-ray playlist
//   "ubf:<disc>/<stream file>"   a Blu-ray stream file (its name without the suffix)
//   "apple:<name>"               a source the engine opens by name
// Plain functions on strings; safe from any thread.
namespace MvItemPath {

inline QLatin1String filePrefix() {
    return QLatin1String("ufile:");
}
inline QLatin1String dvdPrefix() {
    return QLatin1String("udvd:");
}
inline QLatin1String bdPlaylistPrefix() {
    return QLatin1String("ubd:");
}
inline QLatin1String bdStreamFilePrefix() {
    return QLatin1String("ubf:");
}
inline QLatin1String applePrefix() {
    return QLatin1String("apple:");
}

// ---- building ----

inline QString fromFilePath(const QString& path) {
    return filePrefix() + path;
}
// The same, as the UTF-8 text of a record's path field.
inline QByteArray recordFromFilePath(const QString& path) {
    return QByteArray(filePrefix().data(), filePrefix().size()) + path.toUtf8();
}
inline QString dvdTitle(const QString& disc, int title) {
    return dvdPrefix() + disc + QLatin1Char('/') + QString::number(title);
}
inline QString dvdChapter(const QString& disc, int title, int chapter) {
    return dvdTitle(disc, title) + QLatin1Char(':') + QString::number(chapter);
}
inline QString bdPlaylist(const QString& disc, int playlist) {
    return bdPlaylistPrefix() + disc + QLatin1Char('/') + QString::number(playlist);
}
inline QString bdStreamFile(const QString& disc, const QString& streamName) {
    return bdStreamFilePrefix() + disc + QLatin1Char('/') + streamName;
}

// ---- reading ----

inline bool isFile(const QString& itemPath, Qt::CaseSensitivity cs = Qt::CaseSensitive) {
    return itemPath.startsWith(filePrefix(), cs);
}
inline bool isDvd(const QString& itemPath, Qt::CaseSensitivity cs = Qt::CaseSensitive) {
    return itemPath.startsWith(dvdPrefix(), cs);
}
inline bool isBdPlaylist(const QString& itemPath, Qt::CaseSensitivity cs = Qt::CaseSensitive) {
    return itemPath.startsWith(bdPlaylistPrefix(), cs);
}
inline bool isBdStreamFile(const QString& itemPath, Qt::CaseSensitivity cs = Qt::CaseSensitive) {
    return itemPath.startsWith(bdStreamFilePrefix(), cs);
}
inline bool isBd(const QString& itemPath, Qt::CaseSensitivity cs = Qt::CaseSensitive) {
    return isBdPlaylist(itemPath, cs) || isBdStreamFile(itemPath, cs);
}
inline bool isApple(const QString& itemPath) {
    return itemPath.startsWith(applePrefix(), Qt::CaseInsensitive);
}

// The file path of a "ufile:" item path; any other text comes back unchanged.
inline QString toFilePath(const QString& itemPath) {
    return isFile(itemPath) ? itemPath.mid(filePrefix().size()) : itemPath;
}
// The file path of a record's "ufile:" path; empty for any other kind of source.
inline QString filePathOfRecord(const QByteArray& recordPath) {
    const QByteArray prefix(filePrefix().data(), filePrefix().size());
    return recordPath.startsWith(prefix) ? QString::fromUtf8(recordPath.mid(prefix.size()))
                                         : QString();
}
} // namespace MvItemPath
