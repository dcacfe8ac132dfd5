#pragma once

#include "MvPlatformExport.h"

#include <QString>

#include <atomic>

// Where the library's pictures are and how large the interface is drawn.
class LX_FRAMEWORK_EXPORT LxResourceMgr {
public:
    static LxResourceMgr* instance();

    // Root under which the library's images lie: ":" (images are ":/MvVideoEditor/....png").
    QString productResourceRoot() const;
    // Still pictures shown in a viewer before playback and for audio-only sources.
    QString previewInitPictruePath() const;
    QString previewAudioPicturePath() const;
    // Folder for diagnostic logs: the environment variable MV_TEST_OUTPUT_DIR, else the setting
    // "Debug/TestOutputDir", else "testoutput" in the application data location. It is never
    // created here: logs are written only when it exists.
    QString testOutputDir() const;

    // Scale factor for sizes and paint metrics: the value set with setZoomDPI(), else the
    // setting "UI/ZoomDPI" when positive, else the primary screen's logical DPI / 96, else 1.0.
    double getZoomDPI() const;
    // Forces the zoom factor for the rest of the process; 0 or less goes back to the default.
    void setZoomDPI(double zoom);

    LxResourceMgr(const LxResourceMgr&) = delete;
    LxResourceMgr& operator=(const LxResourceMgr&) = delete;

private:
    LxResourceMgr() = default;
    std::atomic<double> m_zoomOverride{0.0};
};
