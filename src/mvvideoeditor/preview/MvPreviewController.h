#pragma once

#include "FFRecords.h"
#include "MvVideoEditorExport.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <qwindowdefs.h>

#include <functional>
#include <memory>

class QFFPreviewWrapper;

// One preview session of the media engine as the player, both editors, the trim dialog and
// the trim picture fetcher drive it. It owns the session's life, hands it the record adjusted
// for preview (volume through the preview volume, the watermark in the rendered picture's
// pixels; the caller's record is never changed), runs the transport, keeps the user's hold on
// a position bar, reports the position on the item's timeline and drops every notification of
// a session already gone. GUI thread only; not a widget.
class MVVIDEOEDITOR_EXPORT MvPreviewController : public QObject {
    Q_OBJECT

public:
    // What the session draws and how the record is adjusted for it.
    struct Setup {
        bool hasVideo = false;
        // Size of the original pictures; empty: none are made.
        QSize originalView{0, 0};
        QSize renderView{100, 100};
        QSize outputFrame{100, 100};
        // The space the record's watermark rectangle is given in (output pixels); it is
        // scaled from there into renderView. Empty: the rectangle goes as it is.
        QSize watermarkSpace;
        // False plays the whole file, whatever trim range the record has.
        bool keepTrim = true;
        // A session that never plays sound: no sound stream is read and no sound device opened.
        bool silent = false;
        WId window = 0;
    };

    enum class Picture { Original, Render, Snapshot };

    explicit MvPreviewController(QObject* parent = nullptr);
    ~MvPreviewController() override;

    bool hasSession() const;
    // The session itself, for a look at it (null without one).
    QFFPreviewWrapper* session() const { return m_session; }
    // Makes the session when there is none.
    void create();
    // Stops and deletes the session; what it had on its way is dropped.
    void close();
    // As close(), for a caller inside one of the session's own notifications.
    void closeLater();

    // Initialises the session (making it first when needed) for `record` as `setup` says.
    // False when the source cannot be played; errorString() tells why.
    bool open(const CIInput& record, const Setup& setup);
    const Setup& setup() const { return m_setup; }
    // Why the last open failed or the session last stopped on an error.
    QString errorString() const;

    MvPreviewState state() const;
    // The play position in whole seconds on the item's timeline; 0 without a session.
    int position() const;

    bool play();
    bool pause();
    bool pauseAfterPlay();
    bool step();
    bool stop();
    bool snap();
    bool seek(int seconds);
    // A seek whose picture is wanted; seekAnswered(serial) follows with the number returned
    // (0: refused). The picture after the answer is the one of that seek.
    quint64 seekForPicture(double seconds);

    // The user acted on a position bar (its actionTriggered): the next value change is a seek.
    // `barsDown` tells whether the user still holds one of the bars; a grab that moves nothing
    // lets go of the hold once the event loop has run.
    void userActedOnBar(int action, std::function<bool()> barsDown = {});
    // A bar's value changed: seeks when the user holds the bar. True when it did.
    bool barMoved(int seconds);
    // While true, progress reports leave the bars alone.
    bool isUserHoldingBar() const { return m_userHoldsBar; }
    void releaseBar() { m_userHoldsBar = false; }

    // The preview volume (percent of the record's volume) and whether sound is on; sent at
    // once to a running session.
    void setVolume(bool soundOn, int percent);
    // Settings of the record; each is sent at once and re-renders the picture shown.
    bool setEffect(const CIEffect& effect);
    bool setCrop(const CICrop& crop, int zoomMode);
    // The rectangle in output pixels, scaled as open() does.
    bool setWatermark(const AVWaterMark& watermark);
    bool set3D(const AVVideo3D& video3D);

    bool picture(Picture kind, QImage& image) const;

    // The volume a record plays at: its own volume times the preview volume, 0 with sound off.
    int previewVolumeOf(int recordVolume) const;
    // The watermark rectangle as the session composes it.
    AVWaterMark scaledWatermark(const AVWaterMark& watermark) const;

signals:
    void started();
    void paused();
    void stopped(bool error);
    void progressChanged(int seconds);
    void originalReady(double seconds);
    void renderReady(double seconds);
    void snapshotReady(double seconds);
    void seekAnswered(quint64 serial);
    // The picture a seekForPicture found, carrying its serial.
    void seekPictureReady(quint64 serial, double seconds, const QImage& picture);
    void logLine(const QString& line);

private:
    QFFPreviewWrapper* m_session = nullptr;
    // Counts the sessions made, so that a notification of a deleted one is recognised.
    quint64 m_sessionSerial = 0;
    quint64 m_nextSeek = 1;
    Setup m_setup;
    CIEffect m_effect{};
    bool m_soundOn = true;
    int m_volumePercent = 50;
    bool m_userHoldsBar = false;
    QString m_error;
};
