#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

class MvProfileItem;

// The settings of a profile as the profile dialog offers them: container, video encoder with
// its quality mode (constant quality on the encoder's own scale, an average bit rate, or a
// target file size that the conversion turns into a bit rate from the length), speed preset,
// size and frame rate; audio encoder, bit rate, channels and sample rate; and
// what of the source's further streams is kept. Read from a profile and written back into
// one; the profile's other encoder parameters are kept as they are.
struct MvProfileChoices {
    Q_DECLARE_TR_FUNCTIONS(MvProfileChoices)

public:
    enum class Quality { Constant, Bitrate, TargetSize };

    // A video encoder the dialog offers.
    struct VideoCodec {
        const char* encoder;
        const char* label;
        int qualityMax;      // top of the constant-quality scale, 0 = no such mode
        int qualityDefault;  // the encoder's own default on that scale
        QStringList presets; // speed presets, fastest first; empty = none
    };
    struct Container {
        const char* muxer;
        const char* extension;
        const char* label;
        bool soundOnly;
    };
    static const QList<VideoCodec>& videoCodecs();
    static const QList<Container>& containers();
    static const VideoCodec* videoCodec(const QString& encoder);

    QString container = QStringLiteral("mp4");
    QString extension = QStringLiteral(".mp4");
    bool soundOnly = false;
    QString videoCodecName = QStringLiteral("libx264");
    Quality quality = Quality::Constant;
    int constantQuality = 23;
    int videoBitrate = 2000; // kbit/s
    int targetSizeMb = 50;
    QString speedPreset; // empty = the encoder's default
    int width = 0;       // 0 = as the source
    int height = 0;      // 0 with a width: from the source's proportions
    int frameRate = -1;  // × 1000, -1 = as the source
    QString audioCodec = QStringLiteral("aac");
    int audioBitrate = 128; // kbit/s
    int channels = 0;       // 0 = as the source
    int sampleRate = 0;     // Hz, 0 = as the source
    bool firstSoundTrackOnly = false;
    bool noSubtitles = false;
    QStringList otherParams; // the profile's other "-name value" pairs

    static MvProfileChoices fromProfile(const MvProfileItem& profile);
    // Writes the choices into profile (its identity untouched).
    void applyTo(MvProfileItem& profile) const;
    // Why these choices make no profile, empty when they do.
    QString problem() const;
};
