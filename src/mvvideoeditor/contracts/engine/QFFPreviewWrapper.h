#pragma once

#include "MvPlatformExport.h"

#include "FFRecords.h"
#include "MvPlatformExport.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <qwindowdefs.h>

#include <memory>

// Preview session of the media engine, and the engine's file probes.
//
// The session is created, called and connected on the GUI thread; its decode loop runs on a
// worker thread of its own and every signal reaches the GUI thread queued.
// The static probes are thread-safe and are called from loader threads concurrently.
class FF_WRAPPER_EXPORT QFFPreviewWrapper : public QObject {
    Q_OBJECT
public:
    explicit QFFPreviewWrapper(QObject* parent = nullptr);
    ~QFFPreviewWrapper() override;

    // Prepares playing input with its effect, crop, watermark, 3D and trim settings.
    // originalView / renderView are the sizes of the original and rendered pictures,
    // outputFrame the frame the output is composed in; window receives nothing on this
    // platform (pictures are fetched with retrieveOutput*).
    bool Init(bool hasVideo, QSize originalView, QSize renderView, QSize outputFrame,
              bool keepAspect, WId window, const CIInput* input);

    bool Play();
    bool Pause();
    bool PauseAfterPlay();
    bool Stop();
    bool SeekNext();
    bool SeekPos(int seconds);
    // Answered by seekDone(cookie).
    bool SeekPosWithCookie(double seconds, void* cookie);
    bool Snap();

    bool SetEffect(CIEffect* effect);
    bool SetCropAndZoom(CICrop* crop, int zoomMode);
    bool SetWaterMark(AVWaterMark* watermark);
    bool SetV3D(AVVideo3D* video3D);

    // True with the newest frame of that kind.
    bool retrieveOutputPicture(QImage& image);
    bool retrieveOutputOriginal(QImage& image);
    bool retrieveOutputRender(QImage& image);

    // Why the last Init failed or the session last stopped on an error (readable, for the
    // user); empty when neither happened. After a failed Init every call but Init is refused.
    QString errorString() const;

    MvPreviewState mvPreviewState() const;
    // The state, with the play position in whole seconds in *seconds.
    MvPreviewState GetProgress(int* seconds) const;

    // Probes path (a plain file path or a "ufile:" item path) and fills *info from one open
    // of the file. False, quickly, when the file cannot be read; *info is then zeroed.
    static bool GetFileInfo(const QString& path, AVFileMediaInfo* info);

    // As GetFileInfo, and makes a thumbnail of exactly size: the keyframe nearest to
    // 10 % of the duration (so not the often black first frame; when the only keyframe
    // near it is the first frame, the frame at 10 % decoded from there), turned upright, scaled
    // into size with its display aspect kept and centred on black. gotThumbnail is false (thumbnail
    // null) for sources without video or when no frame could be decoded; the result is still true
    // when the probe itself succeeded.
    static bool GetFileInfoAndThumbnail(const QString& path, AVFileMediaInfo* info, QSize size,
                                        QImage& thumbnail, bool& gotThumbnail);

signals:
    void previewStarted();
    void previewPaused();
    void previewStopped(bool error);
    void progressChanged(int seconds);
    void gotOutputPicture(double time);
    void gotOutputOriginal(double time);
    void gotOutputRender(double time);
    void gotOutputLog(const QString line);
    void seekDone(void* cookie);
    // After seekDone(cookie), when the seek found a picture: that picture (rendered) and its
    // time, so the receiver need not take whatever is newest when it looks.
    void gotSeekPicture(void* cookie, double time, const QImage& picture);

private:
    struct Private;
    std::unique_ptr<Private> d;
};
