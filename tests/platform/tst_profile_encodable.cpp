/*
 * Turns the profile catalogue into a table of test rows and tries each profile's settings directly
 * on libavcodec and libavformat. initTestCase builds the model, encodable_data adds one row per
 * profile carrying just its id, and encodable looks the profile up again by that id. In a row the
 * output context comes first, because its flags affect the encoders; then the encoders are
 * configured, extra parameters applied, encoders opened, streams added and the file written. No
 * frame is encoded. A failed check leaves the function at once, so smart pointers own the FFmpeg
 * contexts.
 */
#include "MvProfileItem.h"
#include "MvProfileModel.h"
#include "MvTestSupport.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

#include <memory>

// Every shipped profile must be encodable by this machine's FFmpeg: its muxer exists, both
// encoders open with the profile's size, rate, pixel format, sample rate, channels and bit
// rate, its extra parameters are options of an encoder or the muxer, and the muxer accepts
// the streams (writes a header and a trailer).

namespace {

// avcodec_free_context wants the address of the pointer so that it can null it; here it nulls the
// local parameter.
struct CodecContextFree {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct OutputContextFree {
    void operator()(AVFormatContext* c) const {
        // avformat_free_context does not close the file behind pb, so it is closed first. Formats
        // flagged AVFMT_NOFILE do their own I/O and are left alone.
        if (c && c->pb && !(c->oformat->flags & AVFMT_NOFILE))
            avio_closep(&c->pb);
        avformat_free_context(c);
    }
};
using CodecContextPtr = std::unique_ptr<AVCodecContext, CodecContextFree>;
using OutputContextPtr = std::unique_ptr<AVFormatContext, OutputContextFree>;

// av_strerror also fills the buffer with a generic text for codes it does not know, so a failure
// message is never blank.
QString averror(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {0};
    av_strerror(code, text, sizeof(text));
    return QString::fromLocal8Bit(text);
}

// Stand-ins for "as the source".
constexpr int kSourceWidth = 640;
constexpr int kSourceHeight = 360;
constexpr int kSourceFps = 25;
constexpr int kSourceSampleRate = 48000;
// Six channels become a 5.1 layout, so a profile that leaves its channel count at 0 needs an audio
// encoder that opens with 5.1.
constexpr int kSourceChannels = 6;

bool supportsPixelFormat(const AVCodec* codec, AVPixelFormat format) {
    // The format list ends with AV_PIX_FMT_NONE. A null list skips the loop and counts as not
    // supported.
    for (const AVPixelFormat* p = codec->pix_fmts; p && *p != AV_PIX_FMT_NONE; ++p) {
        if (*p == format)
            return true;
    }
    return false;
}

} // namespace

class TstProfileEncodable : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void encodable_data();
    void encodable();

private:
    // Created once in initTestCase, before the data function runs, and then shared by the rows.
    std::unique_ptr<MvProfileModel> m_model;
    QTemporaryDir m_dir;
};

void TstProfileEncodable::initTestCase() {
    mvtest::enterTestMode();
    QVERIFY(m_dir.isValid());
    av_log_set_level(AV_LOG_ERROR);
    // The second path names a file that this test does not create in its fresh temporary
    // directory.
    m_model = std::make_unique<MvProfileModel>(MvProfileModel::defaultCatalogueFilePath(),
                                               m_dir.filePath(QStringLiteral("none.json")));
}

void TstProfileEncodable::encodable_data() {
    QTest::addColumn<int>("id");
    const QList<QModelIndex> all = m_model->allProfileIndexes();
    QVERIFY(!all.isEmpty());
    for (const QModelIndex& index : all) {
        const MvProfileItem* p = m_model->profileByModelIndex(index);
        // The row name is what a failure report shows; the test itself works from the id.
        QTest::newRow(qPrintable(p->name())) << p->id();
    }
}

void TstProfileEncodable::encodable() {
    QFETCH(int, id);
    const MvProfileItem* p = m_model->profileByModelIndex(m_model->indexOfProfileId(id));
    QVERIFY(p);
    QVERIFY(p->extension.startsWith(QLatin1Char('.')));
    QVERIFY2(!p->audioCodec.isEmpty(), "every profile has sound");
    // Sound-only and an empty video codec must go together: either one without the other fails.
    QCOMPARE(p->soundOnly != 0, p->videoCodec.isEmpty());

    // The id keeps the rows' files apart: id 7 with ".mp4" writes out7.mp4.
    const QString target = m_dir.filePath(QStringLiteral("out%1%2").arg(id).arg(p->extension));
    const QByteArray format = p->formatName.toLatin1();
    QVERIFY2(av_guess_format(format.constData(), nullptr, nullptr), format.constData());
    AVFormatContext* rawOut = nullptr;
    // The muxer is given by name, so the file extension does not choose it.
    const int allocated = avformat_alloc_output_context2(&rawOut, nullptr, format.constData(),
                                                         target.toUtf8().constData());
    // Ownership is taken before the result is checked, since a failing check returns from the
    // function.
    OutputContextPtr out(rawOut);
    QVERIFY2(allocated >= 0 && out, qPrintable(averror(allocated)));
    // Such muxers want codec headers in the stream's extradata instead of in the packets. The
    // encoders must know this before they are opened.
    const bool globalHeader = out->oformat->flags & AVFMT_GLOBALHEADER;

    CodecContextPtr video;
    if (!p->soundOnly) {
        const AVCodec* codec = avcodec_find_encoder_by_name(p->videoCodec.toLatin1().constData());
        QVERIFY2(codec, qPrintable(p->videoCodec));
        video.reset(avcodec_alloc_context3(codec));
        video->width = p->width > 0 ? p->width : kSourceWidth;
        video->height = p->height > 0 ? p->height : kSourceHeight;
        // frameRate counts thousandths of a frame per second: 25000 gives 25000/1000, reduced
        // below to 25/1. Zero means as the source.
        const AVRational fps =
            p->frameRate > 0 ? av_make_q(p->frameRate, 1000) : av_make_q(kSourceFps, 1);
        AVRational reduced;
        av_reduce(&reduced.num, &reduced.den, fps.num, fps.den, 1 << 30);
        // 29970 means the NTSC rate 30000/1001.
        if (p->frameRate == 29970 || p->frameRate == 23976 || p->frameRate == 59940)
            reduced = av_make_q((p->frameRate + 30) / 1000 * 1000, 1001);
        video->framerate = reduced;
        // One tick lasts one frame, so 25/1 fps gives a time base of 1/25.
        video->time_base = av_inv_q(reduced);
        video->pix_fmt = supportsPixelFormat(codec, AV_PIX_FMT_YUV420P) ? AV_PIX_FMT_YUV420P
                                                                        : codec->pix_fmts[0];
        video->bit_rate = int64_t(p->videoBitrate) * 1000;
        // The profile holds the picture's display aspect, while the encoder wants the shape of one
        // pixel: display aspect times height over width. 16:9 at 720x576 gives 9216:6480, reduced
        // to 64:45.
        if (p->aspectNum > 0 && p->aspectDen > 0)
            av_reduce(&video->sample_aspect_ratio.num, &video->sample_aspect_ratio.den,
                      int64_t(p->aspectNum) * video->height, int64_t(p->aspectDen) * video->width,
                      1 << 20);
        if (globalHeader)
            video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }

    const AVCodec* audioCodec = avcodec_find_encoder_by_name(p->audioCodec.toLatin1().constData());
    QVERIFY2(audioCodec, qPrintable(p->audioCodec));
    CodecContextPtr audio(avcodec_alloc_context3(audioCodec));
    audio->sample_rate = p->audioSampleRate > 0 ? p->audioSampleRate : kSourceSampleRate;
    // The first format the encoder lists is used; signed 16-bit serves when it has no list.
    audio->sample_fmt = audioCodec->sample_fmts ? audioCodec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
    QVERIFY(p->channels >= 0);
    av_channel_layout_default(&audio->ch_layout, p->channels > 0 ? p->channels : kSourceChannels);
    audio->bit_rate = int64_t(p->audioBitrate) * 1000;
    audio->time_base = av_make_q(1, audio->sample_rate);
    if (globalHeader)
        audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;

    // Extra parameters: "-name value" pairs, each an option of an encoder or of the muxer.
    const QStringList words =
        p->extraParams.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    // Empty parameters give zero words and pass. As the split is on white space, a value cannot
    // contain a space.
    QVERIFY2(words.size() % 2 == 0, qPrintable(p->extraParams));
    for (int i = 0; i + 1 < words.size(); i += 2) {
        QVERIFY2(words[i].startsWith(QLatin1Char('-')), qPrintable(words[i]));
        const QByteArray name = words[i].mid(1).toLatin1();
        const QByteArray value = words[i + 1].toLatin1();
        bool applied = false;
        // The first of video encoder, audio encoder and muxer to accept the option keeps it. "-crf
        // 28" is tried as name "crf" with value "28". A sound-only profile has a null video
        // context, which is skipped. AV_OPT_SEARCH_CHILDREN also reaches options private to a
        // codec or muxer.
        for (void* target : {static_cast<void*>(video.get()), static_cast<void*>(audio.get()),
                             static_cast<void*>(out.get())}) {
            if (target && av_opt_set(target, name.constData(), value.constData(),
                                     AV_OPT_SEARCH_CHILDREN) >= 0) {
                applied = true;
                break;
            }
        }
        QVERIFY2(applied,
                 qPrintable(QStringLiteral("-%1 %2 is no option of the profile's "
                                           "encoders or muxer")
                                .arg(QString::fromLatin1(name), QString::fromLatin1(value))));
    }

    if (video) {
        // Opening comes after the options, which the encoder reads at this point, and before the
        // parameters are copied, because opening fills in the extradata.
        const int opened = avcodec_open2(video.get(), video->codec, nullptr);
        QVERIFY2(
            opened >= 0,
            qPrintable(QStringLiteral("video encoder %1: %2").arg(p->videoCodec, averror(opened))));
        AVStream* stream = avformat_new_stream(out.get(), nullptr);
        QVERIFY(stream);
        QVERIFY(avcodec_parameters_from_context(stream->codecpar, video.get()) >= 0);
        stream->time_base = video->time_base;
        stream->avg_frame_rate = video->framerate;
        stream->sample_aspect_ratio = video->sample_aspect_ratio;
    }
    const int opened = avcodec_open2(audio.get(), audioCodec, nullptr);
    QVERIFY2(
        opened >= 0,
        qPrintable(QStringLiteral("audio encoder %1: %2").arg(p->audioCodec, averror(opened))));
    AVStream* audioStream = avformat_new_stream(out.get(), nullptr);
    QVERIFY(audioStream);
    QVERIFY(avcodec_parameters_from_context(audioStream->codecpar, audio.get()) >= 0);
    audioStream->time_base = audio->time_base;

    // The header is written through pb, so the file must be open by then. OutputContextFree closes
    // it.
    if (!(out->oformat->flags & AVFMT_NOFILE)) {
        const int io = avio_open(&out->pb, target.toUtf8().constData(), AVIO_FLAG_WRITE);
        QVERIFY2(io >= 0, qPrintable(averror(io)));
    }
    const int header = avformat_write_header(out.get(), nullptr);
    QVERIFY2(header >= 0, qPrintable(QStringLiteral("muxer %1 refuses the streams: %2")
                                         .arg(p->formatName, averror(header))));
    // A trailer may follow only a header that succeeded, which the check above ensures.
    QVERIFY(av_write_trailer(out.get()) >= 0);
}

QTEST_GUILESS_MAIN(TstProfileEncodable)
#include "tst_profile_encodable.moc"
