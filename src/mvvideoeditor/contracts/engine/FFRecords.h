#pragma once

// Records exchanged between the editor library and the media engine. They are a fixed
// binary layout: the editor copies them whole with memcpy and hands arrays of them to the
// engine. Field order, widths and array sizes are fixed; fields nobody reads are named
// reserved*/padding* and must be zero. Records without pointers have a fixed size (asserted
// below); records holding a pointer (AVWaterMark and CIInput around it) take this compiler's
// natural 64-bit layout.

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstring>

// ---------------------------------------------------------------------------------------
// Probe records

// One audio stream of a probed source. Packed array element of AVFileMediaInfo.
#pragma pack(push, 1)
struct AudioStreamInfo {
    int32_t id;             // stream index in the container; what CIInput::audioStream selects
    int32_t reserved1;      // 0
    int32_t sampleRate;     // Hz
    int32_t channels;       // channel count
    char channelLayout[32]; // channel description text, e.g. "stereo", "5.1(side)"
    char codec[32];         // decoder name, e.g. "aac"
    int32_t bitrate;        // bits per second, 0 when unknown
    char reserved2[10];     // 0
};

// One subtitle stream of a probed source. Packed array element of AVFileMediaInfo.
struct SubtitleStreamInfo {
    int32_t id;         // stream index in the container; what CIInput::subtitleStream selects
    char reserved1[14]; // 0
};
#pragma pack(pop)

// The engine's probe of a source. Its doubles sit on 4-byte boundaries so that the record
// can follow a 516-byte header inside ExtraAudioInput; hence the 4-byte packing.
#pragma pack(push, 4)
struct AVFileMediaInfo {
    double duration;       // seconds
    int32_t hasVideo;      // nonzero when there is a video stream
    int32_t reserved1;     // 0
    int32_t videoStreamId; // stream index of the video stream, -1 without video
    int32_t reserved2;     // 0
    int32_t width;         // displayed width in pixels (rotation applied)
    int32_t height;        // displayed height in pixels (rotation applied)
    int32_t aspectNum;     // display aspect numerator, 0 = unknown
    int32_t aspectDen;     // display aspect denominator, 0 = unknown
    int32_t reserved3[2];  // 0
    int32_t frameRateNum;  // frame rate = frameRateNum / frameRateDen
    int32_t frameRateDen;
    char videoCodec[32];  // decoder name, zero-terminated
    int32_t videoBitrate; // bits per second, 0 when unknown
    int32_t interlaced;   // nonzero for an interlaced source
    int32_t audioCount;   // used entries of audio, 0 … 64
    AudioStreamInfo audio[64];
    int32_t subtitleCount; // used entries of subtitles, 0 … 64
    SubtitleStreamInfo subtitles[64];
};
#pragma pack(pop)

// A separate audio file that supplies the sound of a source.
struct ExtraAudioInput {
    char path[512];       // "ufile:" + absolute path, UTF-8
    int32_t reserved1;    // 0
    AVFileMediaInfo info; // probe of the audio file; info.audio[0] is the stream converted
};

// ---------------------------------------------------------------------------------------
// Input settings

struct CIEffect {
    double brightness;   // -100 … 100, 0 neutral
    double contrast;     // -100 … 100, 0 neutral
    double hue;          // -100 … 100, 0 neutral
    double saturation;   // -100 … 100, 0 neutral
    int32_t volume;      // 256 = 100 %
    int32_t deinterlace; // nonzero = deinterlace
};

struct CICrop {
    int32_t left; // source pixels
    int32_t top;
    int32_t width;
    int32_t height;
};

struct AVWaterMark {
    const char* file; // UTF-8 path of the picture to overlay, null = none (not owned)
    int32_t left;     // rectangle in output pixels
    int32_t top;
    int32_t width;
    int32_t height;
    int32_t transparency; // percent
};

struct AVVideo3D {
    int32_t sourceLayout; // 3D layout of the source picture, 0 = plain 2D
    int32_t reserved1[2]; // 0
    int32_t type;  // 0 none, 1 SbS full, 2 SbS half, 3 TaB full, 4 TaB half, 10 … 19 anaglyph
    int32_t depth; // 1 … 50
    int32_t switchLeftRight; // nonzero = swap the eyes
};

// Edit flag bits of CIInput::editFlags.
enum : int32_t {
    CIEditFlag_Effect = 0x02,
    CIEditFlag_Crop = 0x08,
    CIEditFlag_WaterMark = 0x10,
    CIEditFlag_Video3D = 0x20,
    CIEditFlag_Default = 0x7001E
};

// One source: what to read and how to treat it.
struct CIInput {
    char path[512];    // item path, UTF-8 ("ufile:", "udvd:", "ubd:", "ubf:", "apple:")
    int32_t editFlags; // CIEditFlag_* bits
    int32_t keepAudio; // 0 = every sound track (the chosen one first), 1 = the chosen one only
    CIEffect effect;   // picture and sound adjustments
    double timeOffset; // start of the source within its file, seconds
    double trimStart;  // start of the part to convert, seconds
    double trimLength; // length of the part to convert, seconds; 0 = whole source
    CICrop crop;       // crop rectangle in source pixels
    int32_t zoomMode;  // 0 full, 1 letterbox, 4 pan and scan, 5 medium
    AVWaterMark watermark;
    AVVideo3D video3D;
    int32_t videoStream;    // video stream id, -1 none
    int32_t audioStream;    // audio stream id, -1 none; an extraAudio index with hasExtraAudio
    int32_t subtitleStream; // subtitle stream id to burn in, -1 none
    AVFileMediaInfo mediaInfo;
    int32_t keepSubtitle;    // soft subtitles kept: 0 = all, -1 = none, id + 1 = stream id only
    int32_t hasExtraAudio;   // 1 when the sound comes from extraAudio
    int32_t extraAudioCount; // used extraAudio entries, 0 … 8
    ExtraAudioInput extraAudio[8];
    int32_t padding2; // 0
};

// ---------------------------------------------------------------------------------------
// Output settings

struct COOutput {
    char path[512];        // "ufile:" + full output path, UTF-8
    char format[32];       // muxer name
    int32_t audioOnly;     // 1 = sound only
    char videoCodec[32];   // video encoder name
    int32_t width;         // output frame width, 0 = as the source
    int32_t height;        // output frame height, 0 = as the source
    int32_t frameRate;     // frames per second × 1000, -1 = as the source
    int32_t videoParam;    // video bit rate in kbit/s, 0 = encoder's quality default
    int32_t aspectNum;     // output display aspect numerator, 0 = none
    int32_t aspectDen;     // output display aspect denominator
    char audioCodec[32];   // audio encoder name
    int32_t audioParam1;   // sample rate in Hz, 0 = as the source
    int32_t channels;      // output audio channels
    int32_t audioParam2;   // audio bit rate in kbit/s
    char extraParams[512]; // "-name value" pairs applied as encoder/muxer options
};

// ---------------------------------------------------------------------------------------
// Disc stream records

// Value type of an input item's audio-track map, keyed by stream id.
struct CI_AudioInfo {
    int32_t id;
    char description[32];
    char language[10];
    char padding1[2];
};

// Value type of an input item's subtitle map, keyed by stream id.
struct CI_Subtitle {
    int32_t id;
    char language[10];
    char padding1[2];
};

// The Blu-ray reader's stream record.
struct StreamInfo_s {
    int32_t id;           // stream index in the container, as AudioStreamInfo::id; -1 unseen
    char description[32]; // codec / format description
    char language[10];    // ISO 639 language code
    char padding1[2];
};

// The DVD reader's records.
struct dvd_video_info_s {
    int32_t hasVideo;  // nonzero when the title set describes a video stream
    int32_t width;     // coded width in pixels
    int32_t height;    // coded height in pixels
    int32_t aspectNum; // display aspect (4:3 or 16:9)
    int32_t aspectDen;
    int32_t frameRateNum; // 25/1 (PAL) or 30000/1001 (NTSC)
    int32_t frameRateDen;
    char format[32]; // "MPEG1" or "MPEG2"
};

struct dvd_audio_info_s {
    int32_t id;          // stream index as the demuxer reports it (AudioStreamInfo::id), -1 unseen
    int32_t format;      // 0 none, 1 AC3, 2 MPEG1, 3 MPEG2, 4 LPCM, 5 DTS, other = N/A
    char formatName[32]; // "NONE", "AC3", "MPEG1", "MPEG2", "LPCM", "DTS", "N/A"
    char language[10];   // ISO 639 language code, empty when not given
    char padding1[2];
    int32_t channels;
    int32_t sampleRate; // Hz
};

struct dvd_subtitle_info_s {
    int32_t id;        // stream index as the demuxer reports it, -1 unseen
    char language[10]; // ISO 639 language code, empty when not given
    char padding1[2];
};

// ---------------------------------------------------------------------------------------
// Session states

enum MvPreviewState { MvPreviewStopped = 0, MvPreviewPlaying = 1, MvPreviewPaused = 2 };

enum MvConverterState {
    MvConverterIdle = 0, // no task running
    MvConverterRunning = 1,
    MvConverterPaused = 2,
    MvConverterStopping = 3
};

// ---------------------------------------------------------------------------------------
// Fixed sizes of the pointer-free records.

static_assert(sizeof(AudioStreamInfo) == 94, "AudioStreamInfo layout");
static_assert(sizeof(SubtitleStreamInfo) == 18, "SubtitleStreamInfo layout");
static_assert(sizeof(AVFileMediaInfo) == 7272, "AVFileMediaInfo layout");
static_assert(offsetof(AVFileMediaInfo, audio) == 100, "AVFileMediaInfo layout");
static_assert(offsetof(AVFileMediaInfo, subtitleCount) == 6116, "AVFileMediaInfo layout");
static_assert(offsetof(AVFileMediaInfo, subtitles) == 6120, "AVFileMediaInfo layout");
static_assert(sizeof(ExtraAudioInput) == 7788, "ExtraAudioInput layout");
static_assert(offsetof(ExtraAudioInput, info) == 516, "ExtraAudioInput layout");
static_assert(sizeof(COOutput) == 1160, "COOutput layout");
static_assert(offsetof(COOutput, extraParams) == 648, "COOutput layout");
static_assert(sizeof(CIEffect) == 40, "CIEffect layout");
static_assert(sizeof(CICrop) == 16, "CICrop layout");
static_assert(sizeof(AVVideo3D) == 24, "AVVideo3D layout");
static_assert(sizeof(CI_AudioInfo) == 48, "CI_AudioInfo layout");
static_assert(sizeof(CI_Subtitle) == 16, "CI_Subtitle layout");
static_assert(sizeof(StreamInfo_s) == 48, "StreamInfo_s layout");

// ---------------------------------------------------------------------------------------
// Trim range

// True when a trimLength asks for the whole source: a length that is not positive (0 is how
// the record says "no trim"). Any positive length, however short, is converted as it stands.
inline bool ffTrimIsWhole(double trimLength) {
    return !(trimLength > 0.0);
}

// The length a record converts: its trimLength, or `duration` for the whole source.
inline double ffTrimmedLength(double trimLength, double duration) {
    return ffTrimIsWhole(trimLength) ? duration : trimLength;
}

// ---------------------------------------------------------------------------------------
// Text fields

namespace ffrecords_detail {
// Number of leading bytes of utf8 that fit in limit bytes without splitting a UTF-8
// sequence (continuation bytes 10xxxxxx are never the first byte cut off).
inline size_t utf8CutLength(const QByteArray& utf8, size_t limit) {
    const size_t size = static_cast<size_t>(utf8.size());
    if (size <= limit)
        return size;
    size_t cut = limit;
    while (cut > 0 &&
           (static_cast<unsigned char>(utf8.at(static_cast<qsizetype>(cut))) & 0xC0) == 0x80)
        --cut;
    return cut;
}
} // namespace ffrecords_detail

// Writes utf8 into a fixed text field of fieldSize bytes: at most fieldSize - 1 bytes, cut
// before a UTF-8 sequence that would not fit whole, then a zero byte; the rest of the field
// is zero-filled. A fieldSize of 0 writes nothing.
inline void ffSetRecordText(char* field, size_t fieldSize, const QByteArray& utf8) {
    if (!field || fieldSize == 0)
        return;
    const size_t len = ffrecords_detail::utf8CutLength(utf8, fieldSize - 1);
    std::memset(field, 0, fieldSize);
    if (len > 0)
        std::memcpy(field, utf8.constData(), len);
}

// True when utf8 fits whole into a text field of fieldSize bytes (with its zero byte).
inline bool ffRecordTextFits(size_t fieldSize, const QByteArray& utf8) {
    return fieldSize > 0 && static_cast<size_t>(utf8.size()) <= fieldSize - 1;
}

template <size_t N>
inline void ffSetRecordText(char (&field)[N], const QByteArray& utf8) {
    ffSetRecordText(field, N, utf8);
}

template <size_t N>
inline bool ffRecordTextFits(const char (&)[N], const QByteArray& utf8) {
    return ffRecordTextFits(N, utf8);
}

// Reads a text field that may lack its zero byte (reads at most N bytes).
template <size_t N>
inline QByteArray ffRecordText(const char (&field)[N]) {
    const void* zero = std::memchr(field, 0, N);
    const size_t len = zero ? static_cast<size_t>(static_cast<const char*>(zero) - field) : N;
    return QByteArray(field, static_cast<qsizetype>(len));
}
