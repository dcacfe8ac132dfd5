/*
 * Decides how the output is to be encoded. planOutput takes the first source with a picture and
 * the first with sound as models, finds the encoders by name and fills an OutputPlan with size,
 * formats, rates and channel layout. The choose helpers match the wished or source value against
 * what the encoder lists, if it lists any, and otherwise fall back to a listed one. Order matters
 * in the video branch: the encoder comes first, then the pixel format, the size that fits it, and
 * the frame rate.
 */
#include "convert/OutputPlan.h"

#include "FfmpegWrapper.h"
#include "pipeline/FrameGeometry.h"
#include "pipeline/VideoPipelineBuilder.h"

extern "C" {
#include <libavcodec/dv_profile.h>
#include <libavutil/channel_layout.h>
#include <libavutil/pixdesc.h>
}

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace mvengine {

namespace {

bool offers(const AVCodec* codec, AVPixelFormat format) {
    // No list means that the encoder does not state its formats, not that it takes none;
    // choosePixFmt tests for that case itself.
    if (!codec->pix_fmts)
        return false;
    for (const AVPixelFormat* p = codec->pix_fmts; *p != AV_PIX_FMT_NONE; ++p) {
        if (*p == format)
            return true;
    }
    return false;
}

// Codecs that players, browsers and devices decode reliably only in 8-bit 4:2:0: a 4:4:4 or
// 10-bit source kept as it is would give a file (H.264 "High 4:4:4", say) most of them
// refuse.
bool playableIn420Only(AVCodecID id) {
    switch (id) {
    case AV_CODEC_ID_H264:
    case AV_CODEC_ID_HEVC:
    case AV_CODEC_ID_MPEG4:
    case AV_CODEC_ID_MPEG2VIDEO:
    case AV_CODEC_ID_MPEG1VIDEO:
    case AV_CODEC_ID_H263:
    case AV_CODEC_ID_H263P:
    case AV_CODEC_ID_MSMPEG4V2:
    case AV_CODEC_ID_MSMPEG4V3:
    case AV_CODEC_ID_WMV1:
    case AV_CODEC_ID_WMV2:
    case AV_CODEC_ID_FLV1:
        return true;
    default:
        return false;
    }
}

// requested: the format the profile's parameters ask for (AV_PIX_FMT_NONE = none).
AVPixelFormat choosePixFmt(const AVCodec* codec, AVPixelFormat source, AVPixelFormat requested,
                           const std::function<void(const QString&)>& log) {
    // A format asked for beats the 4:2:0 rule below: yuv444p stays yuv444p for H.264 if the
    // encoder lists it. A refused one is logged, and the choice goes on as if none had been asked
    // for.
    if (requested != AV_PIX_FMT_NONE) {
        if (!codec->pix_fmts || offers(codec, requested))
            return requested;
        log(OutputPlan::tr("%1 cannot encode the pixel format %2; choosing one it can")
                .arg(QString::fromLatin1(codec->name),
                     QString::fromLatin1(av_get_pix_fmt_name(requested))));
    }
    if (!codec->pix_fmts)
        return source != AV_PIX_FMT_NONE ? source : AV_PIX_FMT_YUV420P;
    if (playableIn420Only(codec->id) && offers(codec, AV_PIX_FMT_YUV420P))
        return AV_PIX_FMT_YUV420P;
    if (offers(codec, source))
        return source;
    if (source == AV_PIX_FMT_NONE)
        return codec->pix_fmts[0];
    // Picks the listed format that loses least from the source; the 0 says that losing alpha does
    // not matter.
    return avcodec_find_best_pix_fmt_of_list(codec->pix_fmts, source, 0, nullptr);
}

// DV writes the 8-bit format its standard prescribes for the frame (4:2:0 for 576 lines,
// 4:1:1 for 480), not the 4:2:2 of DVCPRO50 that DV players and cameras do not read.
AVPixelFormat dvPixFmt(int width, int height, AVRational rate, AVPixelFormat chosen) {
    // A profile is found only for a fitting size, format and rate. If neither format fits, as with
    // 1280x720, the earlier choice stands.
    for (AVPixelFormat format : {AV_PIX_FMT_YUV420P, AV_PIX_FMT_YUV411P}) {
        if (av_dv_codec_profile2(width, height, format, rate))
            return format;
    }
    return chosen;
}

AVSampleFormat chooseSampleFmt(const AVCodec* codec, AVSampleFormat source) {
    if (!codec->sample_fmts)
        return source != AV_SAMPLE_FMT_NONE ? source : AV_SAMPLE_FMT_FLTP;
    for (const AVSampleFormat* f = codec->sample_fmts; *f != AV_SAMPLE_FMT_NONE; ++f) {
        if (*f == source)
            return source;
    }
    // Takes the encoder's first format, without looking for the one closest to the source.
    return codec->sample_fmts[0];
}

int chooseSampleRate(const AVCodec* codec, int wanted) {
    if (!codec->supported_samplerates)
        return wanted;
    // The list ends with 0. Example: 44100 against 48000, 24000, 16000, 12000 and 8000 gives
    // 48000, only 3900 away. On a tie the earlier entry stays.
    int best = codec->supported_samplerates[0];
    for (const int* r = codec->supported_samplerates; *r; ++r) {
        if (*r == wanted)
            return wanted;
        if (std::abs(*r - wanted) < std::abs(best - wanted))
            best = *r;
    }
    return best;
}

// Returns the layout as text and its real channel count through chosenChannels, which can differ
// from the wish: 6 channels on an encoder with mono and stereo give "stereo" and 2. A count below
// 1 is treated as mono.
std::string chooseLayout(const AVCodec* codec, int channels, int* chosenChannels) {
    AVChannelLayout layout{};
    av_channel_layout_default(&layout, std::max(1, channels));
    if (codec->ch_layouts) {
        // The wished layout, else one with as many channels, else the richest one below
        // the wish, else the smallest one offered.
        const AVChannelLayout* sameCount = nullptr;
        const AVChannelLayout* below = nullptr;
        const AVChannelLayout* smallest = nullptr;
        bool exact = false;
        for (const AVChannelLayout* l = codec->ch_layouts; l->nb_channels; ++l) {
            if (av_channel_layout_compare(l, &layout) == 0) {
                exact = true;
                break;
            }
            if (l->nb_channels == layout.nb_channels && !sameCount)
                sameCount = l;
            if (l->nb_channels < layout.nb_channels &&
                (!below || l->nb_channels > below->nb_channels))
                below = l;
            if (!smallest || l->nb_channels < smallest->nb_channels)
                smallest = l;
        }
        // With stereo and 5.1 offered and mono wished, no entry has an equal or lower count, so
        // smallest gives stereo.
        const AVChannelLayout* pick = sameCount ? sameCount : below ? below : smallest;
        if (!exact && pick) {
            av_channel_layout_uninit(&layout);
            av_channel_layout_copy(&layout, pick);
        }
    }
    char text[128] = {};
    av_channel_layout_describe(&layout, text, sizeof(text));
    *chosenChannels = layout.nb_channels;
    av_channel_layout_uninit(&layout);
    return text;
}

bool isYuv(AVPixelFormat format) {
    const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(format);
    // Grey formats fail on the component count, unknown ones on the missing descriptor.
    return d && !(d->flags & AV_PIX_FMT_FLAG_RGB) && d->nb_components >= 3;
}

// The source's primaries and transfer go on unchanged: the pipeline does not convert between
// them. Its matrix holds only while the picture stays in YUV.
void keepColourDescription(const VideoSourceFormat& source, VideoTargetFormat* target) {
    target->primaries = source.primaries;
    target->transfer = source.transfer;
    if (isYuv(source.pixFmt) && isYuv(target->pixFmt))
        target->matrix = source.matrix;
}

// Null for other codecs, which makes planOutput stay with the encoder it found by name.
const char* hardwareName(AVCodecID id, bool cuda) {
    if (id == AV_CODEC_ID_H264)
        return cuda ? "h264_nvenc" : "h264_amf";
    if (id == AV_CODEC_ID_HEVC)
        return cuda ? "hevc_nvenc" : "hevc_amf";
    return nullptr;
}

} // namespace

// value is in thousandths of a frame per second. 0/1 means that none was given; planOutput then
// takes the source's rate.
AVRational frameRateFromOutput(int value) {
    if (value < 1)
        return AVRational{0, 1};
    // Recognises rounded NTSC rates: 23976 * 1.001 rounds to 24000, and 24000 * 1000 / 1001 is
    // 23976 again, so the result is 24000/1001. 25000 is a multiple of 1000 and is reduced to 25/1
    // below; 12500 becomes 25/2.
    const int64_t ntsc = std::llround(value * 1.001);
    if (value % 1000 != 0 && ntsc % 1000 == 0 && std::llabs(ntsc * 1000 / 1001 - value) <= 1)
        return AVRational{static_cast<int>(ntsc), 1001};
    int num = 0;
    int den = 0;
    av_reduce(&num, &den, value, 1000, INT_MAX);
    return AVRational{num, den};
}

// Accepts an encoder's name such as "libx264" or a codec's name such as "h264", for which FFmpeg's
// default encoder is taken. An encoder of the wrong media type counts as not found.
const AVCodec* findEncoder(const QString& name, AVMediaType type) {
    const QByteArray n = name.trimmed().toLatin1();
    if (n.isEmpty())
        return nullptr;
    const AVCodec* codec = avcodec_find_encoder_by_name(n.constData());
    if (!codec) {
        if (const AVCodecDescriptor* desc = avcodec_descriptor_get_by_name(n.constData()))
            codec = avcodec_find_encoder(desc->id);
    }
    return (codec && codec->type == type) ? codec : nullptr;
}

// plan is reset first and can be left partly filled on failure, for example with the picture
// settled and the audio encoder missing, so use it only after true. Each false return sets error.
bool planOutput(const COOutput& output, const std::vector<SourceSummary>& sources,
                const ExtraParams& params, const std::function<void(const QString&)>& log,
                OutputPlan* plan, QString* error) {
    *plan = OutputPlan();
    // Picture and sound may come from different sources; each takes its settings from the first
    // source that has it.
    const SourceSummary* firstVideo = nullptr;
    const SourceSummary* firstAudio = nullptr;
    for (const SourceSummary& s : sources) {
        if (s.hasVideo && !firstVideo)
            firstVideo = &s;
        if (s.hasAudio && !firstAudio)
            firstAudio = &s;
    }

    const QString videoName = QString::fromLatin1(ffRecordText(output.videoCodec)).trimmed();
    const QString audioName = QString::fromLatin1(ffRecordText(output.audioCodec)).trimmed();
    const bool wantVideo = output.audioOnly != 1 && !videoName.isEmpty();
    const bool wantAudio = !audioName.isEmpty();

    // A wanted kind that the sources lack is only logged here; it becomes an error at the end if
    // nothing else is left to write.
    if (wantVideo && !firstVideo)
        log(OutputPlan::tr("The sources have no picture; the output gets sound only"));
    if (wantAudio && !firstAudio && firstVideo && wantVideo)
        log(OutputPlan::tr("The sources have no sound; the output gets picture only"));

    if (wantVideo && firstVideo) {
        const AVCodec* codec = findEncoder(videoName, AVMEDIA_TYPE_VIDEO);
        if (!codec) {
            *error = OutputPlan::tr("the video encoder \"%1\" is not available").arg(videoName);
            return false;
        }
        if (params.wantsCuda() || params.wantsAti()) {
            const bool cuda = params.wantsCuda();
            const QString kind = cuda ? QStringLiteral("NVIDIA") : QStringLiteral("AMD");
            const bool present = cuda ? FfmpegWrapper::isCUDASystemSupported()
                                      : FfmpegWrapper::isATISystemSupported();
            const char* hwName = hardwareName(codec->id, cuda);
            const AVCodec* hw = hwName ? avcodec_find_encoder_by_name(hwName) : nullptr;
            // Needs both the machine's support and the encoder in this FFmpeg build. The encoder
            // found by name is kept as videoFallback; from here on codec is the hardware one, so
            // formats and rates are chosen from its lists.
            if (present && hw) {
                plan->videoFallback = codec;
                codec = hw;
                log(OutputPlan::tr("Encoding the picture with the %1 hardware encoder %2")
                        .arg(kind, QString::fromLatin1(hw->name)));
            } else {
                log(OutputPlan::tr("%1 hardware encoding was asked for but is not available "
                                   "for %2 on this machine; encoding with %2")
                        .arg(kind, QString::fromLatin1(codec->name)));
            }
        }
        plan->hasVideo = true;
        plan->videoCodec = codec;
        const VideoSourceFormat& src = firstVideo->video;
        int srcW = 0;
        int srcH = 0;
        displayedSize(src, &srcW, &srcH);
        const bool sizeFromSource = output.width <= 0 || output.height <= 0;
        int width = output.width > 0 ? output.width : srcW;
        // Example: width 1280 and no height, from a source displayed at 1920x1080, give 1280 *
        // 1080 / 1920 = 720.
        int height = output.height > 0 ? output.height : srcH;
        // A width alone: the height follows from the source's displayed proportions.
        if (output.width > 0 && output.height <= 0 && srcW > 0 && srcH > 0)
            height = std::max(2, static_cast<int>(std::lround(double(output.width) * srcH / srcW)));
        // Sets this case apart for the sample aspect below, where it gets square samples and not
        // the source's.
        const bool widthOnly = output.width > 0 && output.height <= 0;
        plan->video.pixFmt = choosePixFmt(codec, src.pixFmt, params.pixelFormat(), log);
        // A chroma-subsampled format needs the frame in whole chroma samples: an odd size
        // becomes even for 4:2:0.
        if (const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(plan->video.pixFmt)) {
            // 4:2:0 gives masks of 1, so 853 becomes 852; 4:1:1 gives a width mask of 3, so 854
            // becomes 852. The maximum keeps at least one whole chroma sample: a width of 1
            // becomes 2 for 4:2:0, not 0.
            const int wMask = (1 << d->log2_chroma_w) - 1;
            const int hMask = (1 << d->log2_chroma_h) - 1;
            const int w = std::max(wMask + 1, width & ~wMask);
            const int h = std::max(hMask + 1, height & ~hMask);
            if (w != width || h != height)
                log(OutputPlan::tr("The %1x%2 picture is encoded as %3x%4")
                        .arg(QString::number(width), QString::number(height), QString::number(w),
                             QString::number(h)));
            width = w;
            height = h;
        }
        plan->video.width = width;
        plan->video.height = height;

        AVRational rate = frameRateFromOutput(output.frameRate);
        if (rate.num <= 0)
            rate = src.frameRate.num > 0 ? src.frameRate : AVRational{25, 1};
        if (codec->supported_framerates) {
            const int idx = av_find_nearest_q_idx(rate, codec->supported_framerates);
            // Compared by value, so 50/2 and 25/1 count as equal and nothing is logged.
            if (av_cmp_q(codec->supported_framerates[idx], rate) != 0) {
                log(OutputPlan::tr("%1 cannot encode %2 frames per second; using %3")
                        .arg(QString::fromLatin1(codec->name))
                        .arg(av_q2d(rate), 0, 'f', 3)
                        .arg(av_q2d(codec->supported_framerates[idx]), 0, 'f', 3));
                rate = codec->supported_framerates[idx];
            }
        }
        plan->video.frameRate = rate;
        // Waits for the final size and rate, as DV profiles depend on both; a format asked for in
        // the parameters is left alone.
        if (codec->id == AV_CODEC_ID_DVVIDEO && params.pixelFormat() == AV_PIX_FMT_NONE)
            plan->video.pixFmt = dvPixFmt(width, height, rate, plan->video.pixFmt);

        // An explicit display shape wins. The source's sample aspect goes on only where no width
        // was given; otherwise samples are square.
        if (output.aspectNum > 0 && output.aspectDen > 0) {
            plan->video.sampleAspect =
                sampleAspectForDisplay(width, height, output.aspectNum, output.aspectDen);
        } else if (sizeFromSource && !widthOnly && src.sampleAspect.num > 0) {
            plan->video.sampleAspect = src.sampleAspect;
        } else {
            plan->video.sampleAspect = AVRational{1, 1};
        }
        // Comes after the last change of pixFmt, on which keeping the matrix depends.
        keepColourDescription(src, &plan->video);
        video3DFrameSize(firstVideo->video3DType, width, height, &plan->encodedWidth,
                         &plan->encodedHeight);
        // Kilobits become bits, 1500 giving 1500000, widened first so that a large value does not
        // overflow an int. 0 means that no rate was given.
        plan->videoBitRate = output.videoParam > 0 ? int64_t(output.videoParam) * 1000 : 0;
        plan->chromaLocation = src.chromaLocation;
    }

    if (wantAudio && firstAudio) {
        const AVCodec* codec = findEncoder(audioName, AVMEDIA_TYPE_AUDIO);
        if (!codec) {
            *error = OutputPlan::tr("the audio encoder \"%1\" is not available").arg(audioName);
            return false;
        }
        plan->hasAudio = true;
        plan->audioCodec = codec;
        const AudioSourceFormat& src = firstAudio->audio;
        const int rate = output.audioParam1 > 0 ? output.audioParam1 : src.sampleRate;
        plan->audio.sampleRate = chooseSampleRate(codec, rate > 0 ? rate : 48000);
        const int channels =
            output.channels > 0 ? output.channels : std::max(1, firstAudio->channels);
        // plan->channels gets the count of the layout chosen, which may be lower or higher than
        // channels.
        plan->audio.channelLayout = chooseLayout(codec, channels, &plan->channels);
        plan->audio.sampleFmt = chooseSampleFmt(codec, src.sampleFmt);
        plan->audioBitRate = output.audioParam2 > 0 ? int64_t(output.audioParam2) * 1000 : 0;
    }

    // Reached with neither kind when no encoder was named, or when the sources lack what was: a
    // sound-only output from a silent video, say.
    if (!plan->hasVideo && !plan->hasAudio) {
        *error = !wantVideo && !wantAudio
                     ? OutputPlan::tr("the output names neither a video nor an audio encoder")
                     : OutputPlan::tr("the sources have nothing the output can hold");
        return false;
    }
    return true;
}

} // namespace mvengine
