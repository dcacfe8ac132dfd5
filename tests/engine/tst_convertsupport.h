#pragma once

// Helpers of the conversion tests: records for a source and an output, a run of a real
// conversion session, and facts about the file that came out, read back by decoding it.

#include "FFRecords.h"
#include "QFFConverterWrapper.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace convtest {

// A CIInput as the library fills it for a freshly loaded source: default settings, the
// best video and audio streams, the whole length. Fails the test when path is unreadable.
CIInput inputFor(const QString& path);

// A CIInput for an item path (a disc title, a playlist) as the engine probed it: default
// settings, the probed video stream and the given audio stream, no subtitles.
CIInput inputOfProbed(const QString& itemPath, const AVFileMediaInfo& info, int audioStream);

// A COOutput writing path with the given muxer and encoders; width/height 0 = as source.
COOutput outputFor(const QString& path, const char* format, const char* videoCodec,
                   const char* audioCodec, int width = 0, int height = 0);

// What one run of a session showed.
struct RunResult {
    bool stopped = false; // convertStopped arrived
    bool error = false;
    bool canceled = false;
    bool allOnGuiThread = true; // every signal arrived on the test's thread
    int started = 0;
    int paused = 0;
    int pictures = 0;
    QList<int> progress;
    QStringList log;
    QString written; // the path outputFileWritten gave
};

// Converts inputs into output with a new session (merge when there are several) and waits
// for convertStopped. control, when given, runs right after Start() with the session.
RunResult convert(const COOutput& output, std::vector<CIInput> inputs,
                  const std::function<void(QFFConverterWrapper&, RunResult&)>& control = {},
                  int timeoutMs = 60000, bool preview = false,
                  const QString& presetDir = QString());

// The output file read back.
struct MediaFacts {
    bool ok = false;
    QString format;
    int videoStreams = 0;
    int audioStreams = 0;
    int subtitleStreams = 0;
    QString videoCodec;
    QString audioCodec;
    int width = 0;
    int height = 0;
    double sar = 1.0;
    double frameRate = 0.0;
    int64_t videoFrames = 0;
    double videoDuration = 0.0; // frames / frame rate
    int sampleRate = 0;
    int channels = 0;
    double audioDuration = 0.0; // decoded samples / rate
};
MediaFacts inspect(const QString& path);

// The first decoded picture at or after seconds, as RGB32.
QImage frameAt(const QString& path, double seconds);

// Root mean square of the first channel's decoded samples (as floats, full scale 1.0).
double audioRms(const QString& path);

// Mean colour of a rectangle of a picture.
QColor meanColor(const QImage& image, const QRect& rect);

// True when two colours differ by at most tolerance in every channel.
bool near(const QColor& a, const QColor& b, int tolerance = 40);

// Hash of a file's bytes, empty when it cannot be read.
QByteArray fileHash(const QString& path);

} // namespace convtest
