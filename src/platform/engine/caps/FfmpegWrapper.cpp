/*
 * Tells the application what the FFmpeg libraries in use can do and how to divide the processor
 * among conversions. Hardware support is found by really encoding a frame through
 * HardwareEncoderProbe, and the answer is kept for the life of the process. Codec names and file
 * suffixes are checked against the encoders and demuxers built into the libraries. The thread
 * counts are worked out from ThreadBudget::cores(), and the chunk setting is passed on to
 * ChunkedConvert.
 */
#include "FfmpegWrapper.h"

#include "caps/HardwareEncoderProbe.h"
#include "common/ThreadBudget.h"
#include "convert/ChunkedConvert.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <QByteArray>

#include <algorithm>

// The probes run on the first call only, so that call can be slow and a later change of driver
// goes unnoticed. VA-API is tried only when the AMF probe fails.
bool FfmpegWrapper::isATISystemSupported() {
    // AMD encodes through AMF where FFmpeg has it, and through VA-API on Linux.
    static const bool supported =
        mvengine::HardwareEncoderProbe::trySoftwareFed("h264_amf") ||
        mvengine::HardwareEncoderProbe::tryDeviceFed("h264_vaapi", AV_HWDEVICE_TYPE_VAAPI);
    return supported;
}

int FfmpegWrapper::conversionThreads(int parallelJobs) {
    // Alone, a conversion lets its codecs size themselves (0); side by side, each takes its
    // share of the cores.
    if (parallelJobs <= 1)
        return 0;
    // The division rounds down and the floor is 1, because 0 would mean automatic sizing: 4 cores
    // for 8 jobs give 1 thread, not 0.
    return std::max(1, mvengine::ThreadBudget::cores() / parallelJobs);
}

// Hands the cores left over by the division to the first lanes. With 16 cores and 3 jobs, lane 0
// gets 6 and lanes 1 and 2 get 5, which adds up to 16. A negative lane gets the plain share.
int FfmpegWrapper::conversionThreads(int parallelJobs, int lane) {
    if (parallelJobs <= 1)
        return 0;
    const int cores = mvengine::ThreadBudget::cores();
    return std::max(1, cores / parallelJobs + (lane >= 0 && lane < cores % parallelJobs ? 1 : 0));
}

int FfmpegWrapper::suggestedParallelConversions() {
    // One conversion keeps about three cores busy with its own serial parts (demuxing,
    // scaling, muxing, the audio); the codecs' threads fill the rest of its share.
    return std::clamp((mvengine::ThreadBudget::cores() + 2) / 3, 1, 6);
}

void FfmpegWrapper::setConversionChunks(int chunks) {
    mvengine::ChunkedConvert::setDefaultChunks(chunks);
}

int FfmpegWrapper::conversionChunks() {
    return mvengine::ChunkedConvert::defaultChunks();
}

bool FfmpegWrapper::isCUDASystemSupported() {
    static const bool supported = mvengine::HardwareEncoderProbe::trySoftwareFed("h264_nvenc");
    return supported;
}

// Tries the name from the most exact meaning to the loosest: an encoder as written, the same in
// lower case, a codec name that any encoder may serve, then a four-character code. So "h264" is
// accepted when some encoder produces that codec, whatever the encoder is called.
bool FfmpegWrapper::isCPVideoCodecExist(const QString& codec) {
    const QByteArray name = codec.trimmed().toLatin1();
    if (name.isEmpty())
        return false;
    if (avcodec_find_encoder_by_name(name.constData()))
        return true;
    const QByteArray lower = name.toLower();
    if (avcodec_find_encoder_by_name(lower.constData()))
        return true;
    if (const AVCodecDescriptor* desc = avcodec_descriptor_get_by_name(lower.constData())) {
        if (avcodec_find_encoder(desc->id))
            return true;
    }
    // A QuickTime four-character code ("avc1", "mp4v", "jpeg", …).
    if (name.size() == 4) {
        // av_codec_get_id expects a list of tag tables that ends with null. The code is built from
        // the name as written, not from the lower-case copy.
        const AVCodecTag* const tags[] = {avformat_get_mov_video_tags(), nullptr};
        const auto tag = static_cast<unsigned>(MKTAG(name[0], name[1], name[2], name[3]));
        const AVCodecID id = av_codec_get_id(tags, tag);
        if (id != AV_CODEC_ID_NONE && avcodec_find_encoder(id))
            return true;
    }
    return false;
}

QStringList FfmpegWrapper::supportedInputExtensions() {
    // Suffixes of the usual media files, each kept only when its demuxer is built in.
    static const struct {
        const char* suffixes;
        const char* demuxer;
    } table[] = {
        {"mp4,m4v,mov,3gp,3g2,3gpp,m4a,m4b,f4v,qt", "mov"},
        {"mkv,mka,webm,mk3d", "matroska"},
        {"avi,divx", "avi"},
        {"wmv,asf,wma,dvr-ms", "asf"},
        {"flv", "flv"},
        {"mpg,mpeg,vob,dat,mod,tod,m2p", "mpeg"},
        {"ts,mts,m2ts,tp,trp,m2t", "mpegts"},
        {"m2v,m1v", "mpegvideo"},
        {"mxf", "mxf"},
        {"rm,rmvb,ra", "rm"},
        {"ogg,ogv,oga,opus", "ogg"},
        {"dv", "dv"},
        {"mp3,mp2", "mp3"},
        {"wav", "wav"},
        {"flac", "flac"},
        {"aac", "aac"},
        {"ac3", "ac3"},
        {"ape", "ape"},
        {"aiff,aif", "aiff"},
        {"amr", "amr"},
        {"au", "au"},
        {"wtv", "wtv"},
        {"nut", "nut"},
        {"y4m", "yuv4mpegpipe"},
        {"mpc", "mpc"},
        {"wv", "wv"},
        {"h264,264", "h264"},
        {"hevc,h265", "hevc"},
    };
    // Built once and then shared. The table is static too, so the lambda can use it without a
    // capture.
    static const QStringList extensions = [] {
        QStringList out;
        for (const auto& row : table) {
            // FFmpeg matches any one of a demuxer's comma-separated names, so "mov" is enough to
            // find the demuxer that also serves mp4.
            if (!av_find_input_format(row.demuxer))
                continue;
            for (const QByteArray& suffix : QByteArray(row.suffixes).split(','))
                out.append(QString::fromLatin1(suffix));
        }
        out.removeDuplicates();
        std::sort(out.begin(), out.end());
        return out;
    }();
    return extensions;
}

// Asks the libraries loaded at run time, not the headers compiled against. Each version is one
// packed integer: 0x010203 is shown as "1.2.3".
QStringList FfmpegWrapper::libraryVersions() {
    const auto entry = [](const char* name, unsigned version) {
        return QString::fromLatin1(name) + QLatin1Char(' ') +
               QString::number(AV_VERSION_MAJOR(version)) + QLatin1Char('.') +
               QString::number(AV_VERSION_MINOR(version)) + QLatin1Char('.') +
               QString::number(AV_VERSION_MICRO(version));
    };
    return {entry("libavformat", avformat_version()), entry("libavcodec", avcodec_version()),
            entry("libavfilter", avfilter_version()), entry("libavutil", avutil_version()),
            entry("libswscale", swscale_version()),   entry("libswresample", swresample_version())};
}
