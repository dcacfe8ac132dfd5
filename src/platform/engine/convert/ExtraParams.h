#pragma once

extern "C" {
#include <libavutil/pixfmt.h>
}

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

struct AVCodecContext;
struct AVFormatContext;

namespace mvengine {

// The "-name value" pairs of COOutput::extraParams. They are applied as AVOptions to the
// encoders or the muxer, never given to a shell or a command line.
class ExtraParams {
    Q_DECLARE_TR_FUNCTIONS(ExtraParams)

public:
    struct Option {
        std::string name; // without the dash and stream suffix
        std::string value;
        char stream = 0; // 'v' or 'a' from a ":v" / ":a" suffix, 0 for none
    };

    static ExtraParams parse(const QByteArray& text);

    const std::vector<Option>& options() const { return m_options; }
    // Pieces that are not "-name value" pairs; logged and ignored.
    const QStringList& problems() const { return m_problems; }
    // The hardware switches "-flags2 cudae" / "-flags2 +atie".
    bool wantsCuda() const { return m_cuda; }
    bool wantsAti() const { return m_ati; }
    // Names of the preset files asked for with -vpre / -apre (empty when none).
    const std::string& videoPreset() const { return m_videoPreset; }
    const std::string& audioPreset() const { return m_audioPreset; }
    // The picture format asked for with -pix_fmt (AV_PIX_FMT_NONE when none or unknown).
    AVPixelFormat pixelFormat() const { return m_pixelFormat; }
    // What the output keeps of the source's further streams: "-keep_audio all|chosen"
    // (every sound track, the default, or the chosen one only) and
    // "-keep_subtitles all|none|<stream id>" (every subtitle stream, the default, none, or
    // that one).
    bool keepAllAudio() const { return m_keepAllAudio; }
    enum class SubtitleKeep { All, None, One };
    SubtitleKeep subtitleKeep() const { return m_subtitleKeep; }
    int keptSubtitleId() const { return m_keptSubtitleId; }
    // "-target_size <MB>": the size the output is to have; the video bit rate follows from
    // the length converted. 0 when not asked for.
    double targetSizeMb() const { return m_targetSizeMb; }

    using Log = std::function<void(const QString&)>;

    // Applies every option to the encoder or muxer that knows it: a ":v"/":a" suffix names
    // the encoder; otherwise the video encoder, then the audio encoder, then the muxer is
    // asked. Unknown names and refused values are logged and ignored. video, audio and
    // muxer may be null.
    void apply(AVCodecContext* video, AVCodecContext* audio, AVFormatContext* muxer,
               const Log& log) const;

    // Reads "<presetDir>/<encoder>-<name>.ffpreset" (lines "key=value", '#' comments) and
    // applies its options to encoder. A missing or unreadable file is logged.
    static void applyPreset(const QString& presetDir, const std::string& name,
                            AVCodecContext* encoder, const Log& log);

private:
    std::vector<Option> m_options;
    QStringList m_problems;
    bool m_cuda = false;
    bool m_ati = false;
    std::string m_videoPreset;
    std::string m_audioPreset;
    AVPixelFormat m_pixelFormat = AV_PIX_FMT_NONE;
    bool m_keepAllAudio = true;
    SubtitleKeep m_subtitleKeep = SubtitleKeep::All;
    int m_keptSubtitleId = -1;
    double m_targetSizeMb = 0.0;
};

} // namespace mvengine
