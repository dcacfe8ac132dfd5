#pragma once

#include "FFRecords.h"
#include "MvPlatformExport.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>

// Reader of a Blu-ray's structure (a folder holding BDMV, an image file or a drive): its
// playlists and its stream files. Used from the thread that created it. The disc itself is
// held open only while a call reads it; what was read is kept in a process-wide cache
// (initBDCache, resetBDCache) while that is enabled.
//
// Stream ids in StreamInfo_s are the stream indexes the engine's demuxer gives the same
// source (what CIInput::audioStream selects), -1 for a stream the demuxer did not find.
class FF_WRAPPER_EXPORT QFFBDInfoWrapper : public QObject {
    Q_OBJECT
public:
    explicit QFFBDInfoWrapper(QObject* parent = nullptr);
    ~QFFBDInfoWrapper() override;

    bool openBDDisc(const QString& path);
    bool isBDEncrypted(const QString& path);
    int getPlaylistCount();
    // The playlist's file name, e.g. "00800.mpls".
    QString getPlaylistID(int index);
    // Opens a playlist by its file name or number; the handle stays valid until
    // closePlaylist or the reader's end.
    bool openPlaylist(const QString& id, void*& handle);
    void closePlaylist(void* handle);
    double getPlaylistDuration(void* handle);
    int getPlaylistVideoStreamCount(void* handle);
    int getPlaylistAudioStreamCount(void* handle);
    int getPlaylistSubtitleStreamCount(void* handle);
    bool getPlaylistAudioStreamInfo(void* handle, int i, StreamInfo_s* info);
    bool getPlaylistSubtitleStreamInfo(void* handle, int i, StreamInfo_s* info);

    // The stream files ("00001.m2ts", …) the opened disc's playlists play, in name order.
    QStringList streamFileNames() const;

    // A stream file of BDMV/STREAM by its name ("00001.m2ts" or "00001").
    bool openBDFile(const QString& disc, const QString& file);
    void closeBDFile();
    int getBDFileVideoStreamCount();
    int getBDFileAudioStreamCount();
    int getBDFileSubtitleStreamCount();
    bool getBDFileAudioStreamInfo(int i, StreamInfo_s* info);
    bool getBDFileSubtitleStreamInfo(int i, StreamInfo_s* info);

    QString volumeLabel() const;
    QString lastError() const;
    // The playlists of the opened disc that cannot be read ("00001.mpls", reason), in number
    // order; they are not among getPlaylistCount's.
    QList<QPair<QString, QString>> unreadablePlaylists() const;

    // Enables (and empties) or disables the cache of what was read from discs.
    static void initBDCache(bool enable);
    // Forgets everything cached.
    static void resetBDCache();
    // The engine has no online service: this answers 0 at once, contacts nothing and keeps
    // nothing about the disc.
    static int ReportBDDisc(const QString& discPath, const QString& volumeLabel,
                            const char* extra = nullptr);

private:
    struct Private;
    std::unique_ptr<Private> d;
};
