// The engine's disc readers on the generated DVD and Blu-ray fixtures (folders and images):
// structure, streams and languages, probing and converting the disc item paths, and the
// readable refusals of damaged, empty and protected discs.
#include "CraftedDisc.h"
#include "MvTestSupport.h"
#include "QFFBDInfoWrapper.h"
#include "QFFDVDInfoWrapper.h"
#include "QFFPreviewWrapper.h"
#include "tst_convertsupport.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
}

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

using namespace convtest;

namespace {

// Recreates the tree below "to", recursing into folders, so that a test can damage a disc without
// touching the shared fixture. Results are not checked here, and QFile::copy does not replace a
// file that exists, so callers pass a fresh target folder.
void copyTree(const QString& from, const QString& to) {
    QDir().mkpath(to);
    for (const QFileInfo& fi : QDir(from).entryInfoList(QDir::NoDotAndDotDot | QDir::AllEntries)) {
        if (fi.isDir())
            copyTree(fi.filePath(), to + "/" + fi.fileName());
        else
            QFile::copy(fi.filePath(), to + "/" + fi.fileName());
    }
}

// Dominant frequency of the first channel of a file's sound, from its zero crossings.
double toneOf(const QString& path) {
    // Returns -1 if the file does not open, has no audio stream or yields no samples. Callers
    // compare with 440 or 880 Hz within 5 percent, so -1 fails their check without a case of its
    // own.
    AVFormatContext* fmt = nullptr;
    if (avformat_open_input(&fmt, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return -1;
    avformat_find_stream_info(fmt, nullptr);
    const int a = av_find_best_stream(fmt, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    double result = -1;
    if (a >= 0) {
        const AVCodec* codec = avcodec_find_decoder(fmt->streams[a]->codecpar->codec_id);
        AVCodecContext* dec = avcodec_alloc_context3(codec);
        avcodec_parameters_to_context(dec, fmt->streams[a]->codecpar);
        avcodec_open2(dec, codec, nullptr);
        AVPacket* pkt = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        int64_t samples = 0;
        int64_t crossings = 0;
        float last = 0;
        int rate = 0;
        // Drains every frame the decoder has ready and stops when it wants more input or is at its
        // end. It runs after each accepted packet and once more after the flush below, because one
        // packet may give no frame or several.
        auto take = [&]() {
            while (avcodec_receive_frame(dec, frame) >= 0) {
                rate = frame->sample_rate;
                // The resampler is built and freed for each frame, so it follows a change of
                // format or layout. Only "last", "crossings", "samples" and "rate" live on between
                // frames.
                SwrContext* swr = nullptr;
                AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
                swr_alloc_set_opts2(&swr, &mono, AV_SAMPLE_FMT_FLT, rate, &frame->ch_layout,
                                    AVSampleFormat(frame->format), rate, 0, nullptr);
                // One output channel fed by input channel 0 alone: its gain is 1 and the others
                // stay 0, which replaces the default downmix of all channels. The matrix has to be
                // set before swr_init to take effect.
                double matrix[64] = {0};
                matrix[0] = 1.0;
                swr_set_matrix(swr, matrix, frame->ch_layout.nb_channels);
                swr_init(swr);
                std::vector<float> out(size_t(frame->nb_samples) + 64);
                uint8_t* dst[1] = {reinterpret_cast<uint8_t*>(out.data())};
                const int n = swr_convert(swr, dst, frame->nb_samples + 64,
                                          const_cast<const uint8_t**>(frame->extended_data),
                                          frame->nb_samples);
                for (int i = 0; i < n; ++i) {
                    const float v = out[size_t(i)];
                    // A crossing is a change of sign, with zero counted as positive. Since "last"
                    // outlives the frame, a crossing that falls between two frames is counted too.
                    if ((last < 0) != (v < 0))
                        ++crossings;
                    last = v;
                }
                samples += n;
                swr_free(&swr);
            }
        };
        while (av_read_frame(fmt, pkt) >= 0) {
            if (pkt->stream_index == a && avcodec_send_packet(dec, pkt) >= 0)
                take();
            av_packet_unref(pkt);
        }
        // A null packet puts the decoder into draining mode; without it the frames it still holds
        // back would be missing from the count.
        avcodec_send_packet(dec, nullptr);
        take();
        // A sine crosses zero twice per period, hence the division by 2. For example, 10560
        // crossings in 288000 samples at 48000 Hz are 5280 periods in 6 s, so 880 Hz.
        if (samples > 0 && rate > 0)
            result = crossings / 2.0 / (double(samples) / rate);
        av_frame_free(&frame);
        av_packet_free(&pkt);
        avcodec_free_context(&dec);
    }
    avformat_close_input(&fmt);
    return result;
}

// Mean difference of two pictures (0 … 255 per channel), both scaled to one small size.
double pictureDistance(const QImage& a, const QImage& b) {
    // A missing picture counts as the greatest possible difference, so a frame that could not be
    // read fails a "close enough" check instead of passing it.
    if (a.isNull() || b.isNull())
        return 255.0;
    // One common size lets pictures of different dimensions be compared pixel by pixel, and the
    // smooth scaling averages out fine coding noise. The aspect ratio is ignored, so bars must be
    // cut off beforehand.
    const QSize size(64, 48);
    const QImage x = a.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage y = b.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double sum = 0.0;
    for (int r = 0; r < size.height(); ++r) {
        for (int c = 0; c < size.width(); ++c) {
            const QRgb p = x.pixel(c, r);
            const QRgb q = y.pixel(c, r);
            sum +=
                qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
        }
    }
    // Divides by three channels times 64 x 48 pixels, 9216 values. Two pictures that differ by 10
    // in every channel thus give 10, whatever their original size.
    return sum / (3.0 * size.width() * size.height());
}

// A picture without the black bars above and below it (a wide picture in a 4:3 view).
QImage withoutBars(const QImage& image) {
    // A row is black only if none of its pixels has a gray value above 24; the margin above 0 lets
    // bars pass that coding has made slightly uneven.
    auto black = [&](int row) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, row)) > 24)
                return false;
        }
        return true;
    };
    // Both loops stop when the edges meet, so an entirely black picture shrinks to its last row
    // rather than to nothing: "top" ends at height - 1 and the copy is one row high.
    int top = 0;
    int bottom = image.height() - 1;
    while (top < bottom && black(top))
        ++top;
    while (bottom > top && black(bottom))
        --bottom;
    return image.copy(0, top, image.width(), bottom - top + 1);
}

} // namespace

// Qt Test runs each private slot as a test, and one with a "_data" partner once per row of its
// table, which it reads back with QFETCH. The tests share only the fixture paths and the output
// folder, so they do not depend on each other's order. Those that damage a disc do so on a copy in
// a temporary folder of their own.
class TstDiscReaders : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void dvdStructure_data();
    void dvdStructure();
    void bluRayStructure_data();
    void bluRayStructure();
    void probeItemPaths_data();
    void probeItemPaths();
    void convertItemPaths_data();
    void convertItemPaths();
    void joinedPartsRunOn_data();
    void joinedPartsRunOn();
    void lateStreamsAreOffered();
    void badDiscsFailReadably_data();
    void badDiscsFailReadably();
    void protectedDvdTitleIsRefused();
    void craftedDiscsAreRefused_data();
    void craftedDiscsAreRefused();
    void readerChildFaultRefusesTheDisc_data();
    void readerChildFaultRefusesTheDisc();
    void reportAnswersAtOnce();

private:
    // Set once in initTestCase and only read afterwards; the folder and the image of each format
    // go through the same checks.
    QString m_dvd, m_dvdIso, m_bd, m_bdIso;
    // Holds the converted files of all tests, so each output name must be unique in the whole run.
    // The folder is removed with the test object.
    QTemporaryDir m_dir;
};

// Qt Test calls this before any other slot, and a failure here keeps the others from running, so
// they need not check the output folder again.
void TstDiscReaders::initTestCase() {
    mvtest::enterTestMode();
    QVERIFY(m_dir.isValid());
    m_dvd = mvtest::fixture(QStringLiteral("discs/dvd"));
    m_dvdIso = mvtest::fixture(QStringLiteral("discs/dvd.iso"));
    m_bd = mvtest::fixture(QStringLiteral("discs/bluray"));
    m_bdIso = mvtest::fixture(QStringLiteral("discs/bluray.iso"));
}

void TstDiscReaders::dvdStructure_data() {
    QTest::addColumn<bool>("image");
    QTest::newRow("folder") << false;
    QTest::newRow("image") << true;
}

// Loads the disc, then one title set after the other. The title getters speak of the set loaded
// last and take an index that starts at 0 within it, while get_title_id gives the number on the
// whole disc: index 0 is title 1 after load_ifo(1) and title 2 after load_ifo(2).
void TstDiscReaders::dvdStructure() {
    QFETCH(bool, image);
    QFFDVDInfoWrapper dvd;
    // The spy has to exist before the disc is loaded, since it counts only signals sent after it
    // was connected.
    QSignalSpy menu(&dvd, &QFFDVDInfoWrapper::displayDVDMenu);
    // The folder is passed with a trailing slash and the image without one, so both spellings of a
    // disc path are covered.
    QVERIFY(dvd.authorizeDVD(image ? m_dvdIso : m_dvd + "/"));
    QVERIFY2(dvd.loadDVD(image ? m_dvdIso : m_dvd + "/"), qPrintable(dvd.lastError()));
    QCOMPARE(menu.size(), 2); // one per title set
    if (image)
        QCOMPARE(dvd.volumeLabel(), QStringLiteral("MYDVD"));
    dvd.set_parse_mode(3);

    QVERIFY(dvd.load_ifo(1));
    QCOMPARE(dvd.get_title_num(), 1);
    QCOMPARE(dvd.get_title_id(0), 1);
    QVERIFY(!dvd.isEncrypted(1));
    QVERIFY2(qAbs(dvd.get_title_time(0) - 6.0) < 0.3,
             qPrintable(QString::number(dvd.get_title_time(0))));
    QCOMPARE(dvd.get_title_parts_num(0), 3);
    // The three chapter times have to add up to the title's time within 0.05 s, so no stretch of
    // the title may be missing from the chapters or counted twice. Each must also last at least a
    // second.
    double parts = 0;
    for (int j = 0; j < 3; ++j) {
        QVERIFY(dvd.get_title_part_time(0, j) >= 1.0);
        parts += dvd.get_title_part_time(0, j);
    }
    QVERIFY(qAbs(parts - dvd.get_title_time(0)) < 0.05);
    dvd_video_info_s video;
    QVERIFY(dvd.get_video_info(&video));
    QVERIFY(video.hasVideo);
    QCOMPARE(video.frameRateNum, 25);

    QCOMPARE(dvd.get_audio_stream_cnt(0), 2);
    dvd_audio_info_s en, de;
    QVERIFY(dvd.get_audio_stream_info(0, 0, &en));
    QVERIFY(dvd.get_audio_stream_info(0, 1, &de));
    QCOMPARE(QByteArray(en.language), QByteArray("en"));
    QCOMPARE(QByteArray(de.language), QByteArray("de"));
    QCOMPARE(QByteArray(en.formatName), QByteArray("AC3"));
    // The ids must be valid and distinct, because an id, not the position in the list, picks the
    // sound when a title is converted.
    QVERIFY(en.id >= 0 && de.id >= 0 && en.id != de.id);
    // Index 2 is one past the last of two streams and must be refused. Reusing "en" is fine here
    // because its values have already been checked.
    QVERIFY(!dvd.get_audio_stream_info(0, 2, &en));

    QVERIFY(dvd.load_ifo(2));
    QCOMPARE(dvd.get_title_num(), 1);
    QCOMPARE(dvd.get_title_id(0), 2);
    QVERIFY(qAbs(dvd.get_title_time(0) - 3.0) < 0.3);
    QCOMPARE(dvd.get_title_parts_num(0), 1);
    QCOMPARE(dvd.get_audio_stream_cnt(0), 1);
    // The disc has two title sets. A failed load must also drop the titles of the set loaded
    // before it, so that no stale title 2 is left to be read.
    QVERIFY(!dvd.load_ifo(3));
    QCOMPARE(dvd.get_title_num(), 0);

    if (image) {
        QCOMPARE(QFFDVDInfoWrapper::ifoFileNames(m_dvdIso),
                 QStringList({"VIDEO_TS.IFO", "VTS_01_0.IFO", "VTS_02_0.IFO"}));
    }
    dvd.releaseSrc();
    QCOMPARE(dvd.get_title_num(), 0);
}

void TstDiscReaders::bluRayStructure_data() {
    QTest::addColumn<bool>("image");
    QTest::newRow("folder") << false;
    QTest::newRow("image") << true;
}

// Walks the disc by playlist first and then by single stream file. Playlists are opened into a
// handle that every query takes, whereas the stream file functions take none and work on the one
// file opened last.
void TstDiscReaders::bluRayStructure() {
    QFETCH(bool, image);
    const QString disc = image ? m_bdIso : m_bd;
    // The cache is static and shared by all wrappers, so it is set up before the first one is made
    // and reset at the end, which keeps one row's disc from reaching the next.
    QFFBDInfoWrapper::initBDCache(true);
    QFFBDInfoWrapper bd;
    QVERIFY(bd.openBDDisc(disc));
    QVERIFY(!bd.isBDEncrypted(disc));
    QCOMPARE(bd.getPlaylistCount(), 3);
    QCOMPARE(bd.getPlaylistID(0), QStringLiteral("00000.mpls"));
    QCOMPARE(bd.getPlaylistID(2), QStringLiteral("00002.mpls"));
    // Expected seconds of playlists 0, 1 and 2, in the order the disc lists them. The tolerance of
    // 0.1 s is tight enough to tell 11.0 from 12.0 and from 9.9.
    const double want[3] = {11.0, 12.0, 9.9};
    for (int i = 0; i < 3; ++i) {
        // Each round opens its own handle and gives it back with closePlaylist before the next
        // playlist is opened.
        void* handle = nullptr;
        QVERIFY(bd.openPlaylist(bd.getPlaylistID(i), handle));
        QVERIFY2(qAbs(bd.getPlaylistDuration(handle) - want[i]) < 0.1,
                 qPrintable(QString::number(bd.getPlaylistDuration(handle))));
        QCOMPARE(bd.getPlaylistVideoStreamCount(handle), 1);
        QCOMPARE(bd.getPlaylistAudioStreamCount(handle), 2);
        QCOMPARE(bd.getPlaylistSubtitleStreamCount(handle), 0);
        if (i == 0) {
            StreamInfo_s eng, deu;
            QVERIFY(bd.getPlaylistAudioStreamInfo(handle, 0, &eng));
            QVERIFY(bd.getPlaylistAudioStreamInfo(handle, 1, &deu));
            QCOMPARE(QByteArray(eng.language), QByteArray("eng"));
            QCOMPARE(QByteArray(deu.language), QByteArray("deu"));
            QCOMPARE(QByteArray(eng.description), QByteArray("AC3"));
            // The functions take the ordinal among the audio streams, 0 and 1, but report ids 1
            // and 2. The two numberings differ by one here, so they must not be swapped.
            QCOMPARE(eng.id, 1);
            QCOMPARE(deu.id, 2);
            QVERIFY(!bd.getPlaylistAudioStreamInfo(handle, 2, &eng));
        }
        bd.closePlaylist(handle);
    }
    void* none = nullptr;
    // A well-formed name that is not on the disc has to fail cleanly; the handle is never used
    // afterwards.
    QVERIFY(!bd.openPlaylist(QStringLiteral("00777.mpls"), none));

    QVERIFY(bd.openBDFile(disc, QStringLiteral("00001.m2ts")));
    QCOMPARE(bd.getBDFileVideoStreamCount(), 1);
    QCOMPARE(bd.getBDFileAudioStreamCount(), 2);
    StreamInfo_s deu;
    QVERIFY(bd.getBDFileAudioStreamInfo(1, &deu));
    QCOMPARE(QByteArray(deu.language), QByteArray("deu"));
    QCOMPARE(deu.id, 2);
    bd.closeBDFile();
    QVERIFY(!bd.openBDFile(disc, QStringLiteral("09999.m2ts")));
    QFFBDInfoWrapper::resetBDCache();
}

// The entry is what follows the disc root in an item path: "/1" is a DVD title, "/1:2" its second
// chapter, "/0" a Blu-ray playlist and "/00002" a stream file.
void TstDiscReaders::probeItemPaths_data() {
    QTest::addColumn<QString>("disc");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<double>("duration");
    QTest::addColumn<int>("audioCount");
    QTest::newRow("dvd title") << "discs/dvd"
                               << "/1" << 6.0 << 2;
    // Root and entry join to "discs/dvd//2", so the path parser has to cope with a doubled slash
    // where the disc ends and the title begins.
    QTest::newRow("dvd title, disc root with slash") << "discs/dvd/"
                                                     << "/2" << 3.0 << 1;
    QTest::newRow("dvd chapter") << "discs/dvd"
                                 << "/1:2" << 2.0 << 2;
    QTest::newRow("dvd image title") << "discs/dvd.iso"
                                     << "/1" << 6.0 << 2;
    QTest::newRow("bd playlist") << "discs/bluray"
                                 << "/0" << 11.0 << 2;
    QTest::newRow("bd image playlist") << "discs/bluray.iso"
                                       << "/1" << 12.0 << 2;
    QTest::newRow("bd stream file") << "discs/bluray"
                                    << "/00002" << 5.0 << 2;
    QTest::newRow("bd image stream file") << "discs/bluray.iso"
                                          << "/00001" << 6.0 << 2;
}

void TstDiscReaders::probeItemPaths() {
    QFETCH(QString, disc);
    QFETCH(QString, entry);
    QFETCH(double, duration);
    QFETCH(int, audioCount);
    const QString root = mvtest::fixturesDir() + "/" + disc;
    // The prefix follows from the row: "udvd:" for a DVD, and on a Blu-ray the entry's length
    // decides. "/00002" has 6 characters and becomes "ubf:", a stream file; "/0" has 2 and becomes
    // "ubd:", a playlist. A playlist entry longer than 3 characters would be taken for a stream
    // file.
    const QString prefix = disc.contains("dvd") ? "udvd:" : (entry.size() > 3 ? "ubf:" : "ubd:");
    const QString path = prefix + root + entry;
    AVFileMediaInfo info;
    QImage thumb;
    bool got = false;
    // The return value covers the information and "got" the thumbnail, so both are checked; a
    // probe may succeed without delivering a picture.
    QVERIFY2(QFFPreviewWrapper::GetFileInfoAndThumbnail(path, &info, QSize(160, 120), thumb, got),
             qPrintable(path));
    QVERIFY(info.hasVideo);
    QCOMPARE(info.audioCount, audioCount);
    QVERIFY2(qAbs(info.duration - duration) < 0.3, qPrintable(QString::number(info.duration)));
    QVERIFY(got);
    QCOMPARE(thumb.size(), QSize(160, 120));
}

// The fixtures carry a different tone per language, 440 Hz for English and 880 Hz for German, so
// the sound itself proves which stream was converted. The ordinal is a position in the probed
// audio list, and %1 stands for the fixtures folder.
void TstDiscReaders::convertItemPaths_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("audioOrdinal");
    QTest::addColumn<double>("tone");
    QTest::newRow("dvd title, German") << "udvd:%1/discs/dvd/1" << 1 << 880.0;
    QTest::newRow("dvd chapter, English") << "udvd:%1/discs/dvd/1:3" << 0 << 440.0;
    QTest::newRow("bd playlist across two clips, German") << "ubd:%1/discs/bluray/0" << 1 << 880.0;
    QTest::newRow("bd stream file, English") << "ubf:%1/discs/bluray/00001" << 0 << 440.0;
}

void TstDiscReaders::convertItemPaths() {
    QFETCH(QString, path);
    QFETCH(int, audioOrdinal);
    QFETCH(double, tone);
    const QString itemPath = path.arg(mvtest::fixturesDir());
    AVFileMediaInfo info;
    QVERIFY(QFFPreviewWrapper::GetFileInfo(itemPath, &info));
    // Guards the access to info.audio[audioOrdinal] further down, which would otherwise read an
    // entry the probe never filled.
    QVERIFY(info.audioCount > audioOrdinal);
    // The row's name becomes part of the file name, with blanks and commas turned into
    // underscores: "dvd title, German" gives "out_dvd_title__German.mp4". Rows therefore need
    // names that still differ after this.
    const QString out = m_dir.filePath(QStringLiteral("out_%1.mp4")
                                           .arg(QTest::currentDataTag())
                                           .replace(' ', '_')
                                           .replace(',', '_'));
    COOutput output = outputFor(out, "mp4", "libx264", "aac", 160, 120);
    output.frameRate = -1;
    const RunResult run =
        convert(output, {inputOfProbed(itemPath, info, info.audio[audioOrdinal].id)});
    QVERIFY2(run.stopped && !run.error, qPrintable(run.log.join('\n')));
    const MediaFacts facts = inspect(out);
    QVERIFY(facts.ok);
    // The length may be off by one frame, 0.04 s at 25 frames per second; the small addend absorbs
    // rounding. 25 is used if no rate was found, which avoids a division by zero.
    const double frame = 1.0 / (facts.frameRate > 0 ? facts.frameRate : 25.0);
    QVERIFY2(qAbs(facts.videoDuration - info.duration) <= frame + 1e-6,
             qPrintable(QStringLiteral("%1 vs %2").arg(facts.videoDuration).arg(info.duration)));
    // The 5 percent margin accepts 836 to 924 Hz for 880 and 418 to 462 Hz for 440, so the wrong
    // language can never pass.
    QVERIFY2(qAbs(toneOf(out) - tone) < tone * 0.05, qPrintable(QString::number(toneOf(out))));
}

void TstDiscReaders::joinedPartsRunOn_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("inSecond"); // a time inside the second part
    QTest::addColumn<QString>("secondPart");
    QTest::addColumn<double>("secondStart"); // where the second part begins in the title
    QTest::addColumn<QString>("otherPart");  // whose pictures must not show there
    // Three VOBs of one program chain, each clock starting at zero.
    QTest::newRow("dvd, clocks restart") << "udvd:%1/discs/dvd-joins/1" << 6.0 << 3.0
                                         << "discs/parts/dvd2.mpg" << 2.0 << "discs/parts/dvd1.mpg";
    // Here the part under test is the third one, from 4 s on, and the second is the one that must
    // not show, so the join at 4 s is covered as well as the one at 2 s.
    QTest::newRow("dvd image, clocks restart")
        << "udvd:%1/discs/dvd-joins.iso/1" << 6.0 << 5.0 << "discs/parts/dvd3.mpg" << 4.0
        << "discs/parts/dvd2.mpg";
    // The second and third parts as the two angles of an interleaved block: the first plays.
    QTest::newRow("dvd, first angle of an interleaved block")
        << "udvd:%1/discs/dvd-angles/1" << 4.0 << 3.0 << "discs/parts/dvd2.mpg" << 2.0
        << "discs/parts/dvd3.mpg";
    QTest::newRow("bd, clock restarts") << "ubd:%1/discs/bluray-joins/0" << 6.0 << 4.4
                                        << "discs/parts/bd2.m2ts" << 3.0 << "discs/parts/bd1.m2ts";
    QTest::newRow("bd, clock jumps ahead")
        << "ubd:%1/discs/bluray-joins/1" << 6.0 << 4.4 << "discs/parts/bd2.m2ts" << 3.0
        << "discs/parts/bd1.m2ts";
}

// Checks a join in three ways: a whole conversion, a seek in the preview and a trimmed conversion.
// Each time the pictures are compared with the separate file the part was made from, at the time
// since that part began, so a wrong offset shows up as a wrong picture even if the lengths are
// right.
void TstDiscReaders::joinedPartsRunOn() {
    QFETCH(QString, path);
    QFETCH(double, length);
    QFETCH(double, inSecond);
    QFETCH(QString, secondPart);
    QFETCH(double, secondStart);
    QFETCH(QString, otherPart);
    const QString itemPath = path.arg(mvtest::fixturesDir());
    AVFileMediaInfo info;
    QVERIFY(QFFPreviewWrapper::GetFileInfo(itemPath, &info));
    QVERIFY2(qAbs(info.duration - length) < 0.1, qPrintable(QString::number(info.duration)));
    QVERIFY(info.audioCount >= 1);
    const QString out = m_dir.filePath(QStringLiteral("joined_%1.mp4")
                                           .arg(QTest::currentDataTag())
                                           .replace(' ', '_')
                                           .replace(',', '_'));
    // At the source's size, so that its pictures compare with the parts' own.
    COOutput output = outputFor(out, "mp4", "libx264", "aac");
    output.frameRate = -1;
    const RunResult run = convert(output, {inputOfProbed(itemPath, info, info.audio[0].id)});
    QVERIFY2(run.stopped && !run.error, qPrintable(run.log.join('\n')));
    const MediaFacts facts = inspect(out);
    QVERIFY(facts.ok);
    const double frame = 1.0 / 25.0;
    // The frame count has to match exactly, for example 150 for 6 s at 25 frames per second. A
    // frame lost or repeated at the join would slip through the duration checks below, which allow
    // one frame.
    QCOMPARE(facts.videoFrames, qRound64(length * 25.0));
    QVERIFY2(qAbs(facts.videoDuration - length) <= frame + 1e-6,
             qPrintable(QString::number(facts.videoDuration)));
    QVERIFY2(qAbs(facts.audioDuration - length) <= frame + 1e-6,
             qPrintable(QString::number(facts.audioDuration)));

    // The pictures across the second part are that part's own, not another part's.
    const QImage other = frameAt(mvtest::fixture(otherPart), 1.0);
    // The times count from the start of the part. The last one comes from the row: 3.0 - 2.0 gives
    // 1.0 in the first row, and 4.4 - 3.0 gives 1.4 for the Blu-ray.
    for (double within : {0.3, 0.9, 1.5, inSecond - secondStart}) {
        const QImage got = frameAt(out, secondStart + within);
        const double near = pictureDistance(got, frameAt(mvtest::fixture(secondPart), within));
        const double far = pictureDistance(got, other);
        // Closeness alone would also pass if the parts looked alike, so the other part must be
        // more than twice as far off: with a distance of 5 to the own part, the other needs more
        // than 10.
        QVERIFY2(near < 12.0 && far > 2 * near,
                 qPrintable(QStringLiteral("at %1 s: own part %2, other part %3")
                                .arg(secondStart + within)
                                .arg(near)
                                .arg(far)));
    }

    // The preview, reading the same source, seeks onto the second part's pictures.
    {
        QFFPreviewWrapper preview;
        QImage shown;
        // The signal only announces a picture; the handler fetches it into "shown", which the code
        // below watches.
        connect(&preview, &QFFPreviewWrapper::gotOutputRender, this,
                [&](double) { preview.retrieveOutputRender(shown); });
        const CIInput in = inputOfProbed(itemPath, info, info.audio[0].id);
        const QSize view(320, 240);
        QVERIFY(preview.Init(true, view, view, view, false, 0, &in));
        // Cleared after Init, so a picture delivered during the start is not mistaken for the
        // result of the seek.
        shown = QImage();
        QVERIFY(preview.SeekPosWithCookie(secondStart + 0.9, nullptr));
        // Keeps the event loop running until the picture arrives or the wait times out; a plain
        // check would run before any queued signal could be delivered.
        QTRY_VERIFY(!shown.isNull());
        // The 320 x 240 view may show a wide picture with bars, which the frame taken straight
        // from the part lacks. They are cut off first, or they would count as a difference.
        const double atSeek =
            pictureDistance(withoutBars(shown), frameAt(mvtest::fixture(secondPart), 0.9));
        QVERIFY2(atSeek < 12.0, qPrintable(QString::number(atSeek)));
        preview.Stop();
    }

    // A trim that starts inside the second part seeks onto that part's pictures.
    CIInput trimmed = inputOfProbed(itemPath, info, info.audio[0].id);
    // Half a second before the row's probe time and 1 s long, which stays inside the part. In the
    // first row the cut starts at 3.0 - 0.5 = 2.5 s, so its first frame must match the part at 2.5
    // - 2.0 = 0.5 s.
    trimmed.trimStart = inSecond - 0.5;
    trimmed.trimLength = 1.0;
    const QString cut = out + QStringLiteral(".trim.mp4");
    const RunResult trimRun = convert(outputFor(cut, "mp4", "libx264", "aac"), {trimmed});
    QVERIFY2(trimRun.stopped && !trimRun.error, qPrintable(trimRun.log.join('\n')));
    QVERIFY(qAbs(inspect(cut).videoDuration - 1.0) <= frame + 1e-6);
    const double atCut = pictureDistance(
        frameAt(cut, 0.0), frameAt(mvtest::fixture(secondPart), trimmed.trimStart - secondStart));
    QVERIFY2(atCut < 12.0, qPrintable(QString::number(atCut)));
}

void TstDiscReaders::lateStreamsAreOffered() {
    // Title 2 of the joined DVD: German sound from 7 s on, a subtitle from 12 s on, both past
    // what a probe of the first seconds sees.
    const QString disc = mvtest::fixture("discs/dvd-joins");
    // The disc's own tables are read first and serve as the reference: the probe further down must
    // offer the same streams under the same ids.
    QFFDVDInfoWrapper dvd;
    QVERIFY(dvd.loadDVD(disc));
    QVERIFY(dvd.load_ifo(2));
    QCOMPARE(dvd.get_audio_stream_cnt(0), 2);
    QCOMPARE(dvd.get_subp_stream_cnt(0), 1);
    dvd_audio_info_s en, de;
    dvd_subtitle_info_s sub;
    QVERIFY(dvd.get_audio_stream_info(0, 0, &en));
    QVERIFY(dvd.get_audio_stream_info(0, 1, &de));
    QVERIFY(dvd.get_subp_stream_info(0, 0, &sub));
    QCOMPARE(QByteArray(de.language), QByteArray("de"));
    QCOMPARE(QByteArray(sub.language), QByteArray("en"));
    QVERIFY(en.id >= 0 && de.id >= 0 && sub.id >= 0);
    QVERIFY(en.id != de.id && de.id != sub.id);

    const QString itemPath = "udvd:" + disc + "/2";
    AVFileMediaInfo info;
    QVERIFY(QFFPreviewWrapper::GetFileInfo(itemPath, &info));
    QCOMPARE(info.audioCount, 2);
    QCOMPARE(info.subtitleCount, 1);
    QCOMPARE(info.audio[1].id, de.id);
    QCOMPARE(info.subtitles[0].id, sub.id);

    // The late sound converts from where it starts, in step with the picture; the subtitle
    // burned in shows from 12 s on.
    const QString plain = m_dir.filePath("late_plain.mp4");
    const QString burned = m_dir.filePath("late_burned.mp4");
    // The same input serves both conversions and only the subtitle stream is added for the second,
    // so a difference between the two outputs can come only from the subtitle, apart from coding
    // noise.
    CIInput in = inputOfProbed(itemPath, info, de.id);
    const RunResult a = convert(outputFor(plain, "mp4", "libx264", "aac"), {in});
    QVERIFY2(a.stopped && !a.error, qPrintable(a.log.join('\n')));
    in.subtitleStream = sub.id;
    const RunResult b = convert(outputFor(burned, "mp4", "libx264", "aac"), {in});
    QVERIFY2(b.stopped && !b.error, qPrintable(b.log.join('\n')));
    const MediaFacts facts = inspect(burned);
    QVERIFY2(qAbs(facts.videoDuration - 14.0) <= 0.04 + 1e-6,
             qPrintable(QString::number(facts.videoDuration)));
    // The German sound begins only at 7 s, yet the output's sound has to last about as long as the
    // 14 s picture, so the silent beginning may not shorten it.
    QVERIFY2(qAbs(facts.audioDuration - 14.0) <= 0.1,
             qPrintable(QString::number(facts.audioDuration)));
    // The comparison is limited to the area where the subtitle appears; over the whole picture its
    // few pixels would be averaged away.
    const QRect box(112, 224, 128, 48);
    auto boxDifference = [&](double at) {
        return pictureDistance(frameAt(plain, at).copy(box), frameAt(burned, at).copy(box));
    };
    // At 6.0 s no subtitle is due and the outputs may differ only by coding noise; at 12.5 s the
    // text must be plainly there. The wide gap between 3 and 30 keeps encoder changes from tipping
    // the result.
    QVERIFY2(boxDifference(6.0) < 3.0, qPrintable(QString::number(boxDifference(6.0))));
    QVERIFY2(boxDifference(12.5) > 30.0, qPrintable(QString::number(boxDifference(12.5))));
}

void TstDiscReaders::badDiscsFailReadably_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << "missing";
    QTest::newRow("folder without VIDEO_TS or BDMV") << "plain";
    QTest::newRow("empty image") << "empty";
    QTest::newRow("truncated image") << "truncated";
    QTest::newRow("damaged IFO and MPLS") << "damaged";
}

// Each kind prepares one path per format, and then both readers and the probe must refuse it with
// an error text rather than just fail.
void TstDiscReaders::badDiscsFailReadably() {
    QFETCH(QString, kind);
    QTemporaryDir dir;
    // The kind "missing" has no branch below: it keeps this path, which is never created.
    QString dvdPath = dir.filePath("nothing-here");
    QString bdPath = dvdPath;
    if (kind == "plain") {
        QDir(dir.path()).mkpath("plain/sub");
        dvdPath = bdPath = dir.filePath("plain");
    } else if (kind == "empty") {
        // Opening for writing is enough to create a file of zero bytes; the temporary object
        // closes it at once.
        QFile(dir.filePath("empty.iso")).open(QIODevice::WriteOnly);
        dvdPath = bdPath = dir.filePath("empty.iso");
    } else if (kind == "truncated") {
        // Keeps the first eighth of each image, so the start of the file is genuine while whatever
        // lies further back is gone.
        for (const auto& [from, to] : {std::pair{m_dvdIso, QStringLiteral("dvd.iso")},
                                       std::pair{m_bdIso, QStringLiteral("bd.iso")}}) {
            QFile in(from);
            QVERIFY(in.open(QIODevice::ReadOnly));
            QFile out(dir.filePath(to));
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(in.read(in.size() / 8));
        }
        dvdPath = dir.filePath("dvd.iso");
        bdPath = dir.filePath("bd.iso");
    } else if (kind == "damaged") {
        // Copies of the folders whose information files are overwritten with noise.
        copyTree(m_dvd, dir.filePath("dvd"));
        copyTree(m_bd, dir.filePath("bd"));
        // The backup copies are overwritten along with the originals, so no intact copy is left to
        // fall back on.
        const QByteArray noise(4096, '\x5a');
        for (const QString& f : {QStringLiteral("dvd/VIDEO_TS/VIDEO_TS.IFO"),
                                 QStringLiteral("dvd/VIDEO_TS/VIDEO_TS.BUP"),
                                 QStringLiteral("bd/BDMV/PLAYLIST/00000.mpls"),
                                 QStringLiteral("bd/BDMV/BACKUP/PLAYLIST/00000.mpls")}) {
            QFile file(dir.filePath(f));
            QVERIFY(file.open(QIODevice::ReadWrite));
            // ReadWrite does not truncate, and at most the file's own size is written from its
            // start. The size therefore stays the same and only the content is wrong; beyond 4096
            // bytes a longer file keeps its old content.
            file.write(noise.left(int(file.size())));
        }
        dvdPath = dir.filePath("dvd");
        bdPath = dir.filePath("bd");
    }

    QFFDVDInfoWrapper dvd;
    QVERIFY(!dvd.loadDVD(dvdPath));
    QVERIFY(!dvd.lastError().isEmpty());
    AVFileMediaInfo info;
    QVERIFY(!QFFPreviewWrapper::GetFileInfo("udvd:" + dvdPath + "/1", &info));

    QFFBDInfoWrapper bd;
    if (kind == "damaged") {
        // The disc opens; the damaged playlist is not among its playlists.
        QVERIFY(bd.openBDDisc(bdPath));
        for (int i = 0; i < bd.getPlaylistCount(); ++i)
            QVERIFY(bd.getPlaylistID(i) != QStringLiteral("00000.mpls"));
        // Being absent from the list is not enough: naming the damaged playlist directly in an
        // item path has to fail too.
        QVERIFY(!QFFPreviewWrapper::GetFileInfo("ubd:" + bdPath + "/0", &info));
    } else {
        QVERIFY(!bd.openBDDisc(bdPath));
        QVERIFY(!bd.lastError().isEmpty());
        QVERIFY(!QFFPreviewWrapper::GetFileInfo("ubd:" + bdPath + "/0", &info));
    }
}

void TstDiscReaders::protectedDvdTitleIsRefused() {
    // A copy of the DVD whose second title's picture and sound packets carry the scrambled
    // mark, as a protected disc read without decryption does.
    QTemporaryDir dir;
    const QString root = dir.filePath("css");
    copyTree(m_dvd, root);
    QFile vob(root + "/VIDEO_TS/VTS_02_1.VOB");
    QVERIFY(vob.open(QIODevice::ReadWrite));
    QByteArray data = vob.readAll();
    // A DVD stream consists of sectors of 2048 bytes, each beginning with a pack header. The
    // condition keeps the loop from touching an incomplete sector at the end.
    for (qsizetype s = 0; s + 2048 <= data.size(); s += 2048) {
        char* p = data.data() + s;
        if (uchar(p[3]) != 0xBA)
            continue;
        // The pack header has 14 bytes plus as many stuffing bytes as the low three bits of byte
        // 13 say: 0xF8 gives 14, 0xFA gives 16. The packet's start code is there, and its fourth
        // byte is the stream id.
        const int pes = 14 + (uchar(p[13]) & 7);
        const int id = uchar(p[pes + 3]);
        // 0xBD carries AC3 sound and subtitles, 0xC0 to 0xEF MPEG sound and video. Only these,
        // with the bits 10 that open an MPEG-2 packet header, have scrambling bits in this byte;
        // setting 0x10 turns 0x80 into 0x90. Other packets, such as navigation data, must stay as
        // they are.
        if ((id == 0xBD || (id >= 0xC0 && id <= 0xEF)) && (uchar(p[pes + 6]) & 0xC0) == 0x80)
            p[pes + 6] = char(uchar(p[pes + 6]) | 0x10);
    }
    // readAll left the position at the end, so without the seek the data would be appended. The
    // close writes out the buffer before the reader opens the file.
    vob.seek(0);
    vob.write(data);
    vob.close();

    QFFDVDInfoWrapper dvd;
    QVERIFY(dvd.loadDVD(root));
    QVERIFY(!dvd.isEncrypted(1));
    QVERIFY(dvd.isEncrypted(2));
    AVFileMediaInfo info;
    QVERIFY(QFFPreviewWrapper::GetFileInfo("udvd:" + root + "/1", &info));

    // Title 2 is described with what the probe found for title 1, so the refusal has to come from
    // the conversion itself. No sound stream is picked.
    CIInput in = inputOfProbed("udvd:" + root + "/2", info, -1);
    const QString out = m_dir.filePath("protected.mp4");
    const RunResult run = convert(outputFor(out, "mp4", "libx264", "aac", 160, 120), {in});
    QVERIFY(run.stopped && run.error);
    QVERIFY2(run.log.join('\n').contains("encrypted"), qPrintable(run.log.join('\n')));
    // A refused conversion must not leave a partial file behind.
    QVERIFY(!QFile::exists(out));
}

// A mutation is "poke" or "cut", the files it applies to, joined by "|", and then a position with
// hex bytes or a length; crafted::make carries it out. The original and its backup are mostly
// changed together, so the intact one cannot stand in for the other.
void TstDiscReaders::craftedDiscsAreRefused_data() {
    QTest::addColumn<QString>("disc");
    QTest::addColumn<QString>("mutation");
    // Non-empty: the whole disc is refused with a reason naming this file.
    QTest::addColumn<QString>("discRefusedFor");
    // Title numbers for a DVD, playlist numbers for a Blu-ray. Both lists are empty where the
    // whole disc is refused, because the test returns before it uses them.
    QTest::addColumn<QList<int>>("readable");
    QTest::addColumn<QList<int>>("refused");
    const QString dvdVmg = "VIDEO_TS/VIDEO_TS.IFO|VIDEO_TS/VIDEO_TS.BUP";
    const QString dvdVts1 = "VIDEO_TS/VTS_01_0.IFO|VIDEO_TS/VTS_01_0.BUP";
    const QString bdClip1 = "BDMV/CLIPINF/00001.clpi|BDMV/BACKUP/CLIPINF/00001.clpi";
    const QString bdList1 = "BDMV/PLAYLIST/00001.mpls|BDMV/BACKUP/PLAYLIST/00001.mpls";
    // The fields follow the order of the table's columns, so a row can be streamed into it once as
    // a folder and once as an image.
    struct Row {
        const char* name;
        QString disc;
        QString mutation;
        QString discRefusedFor;
        QList<int> readable;
        QList<int> refused;
    };
    const Row rows[] = {
        {"dvd title table ending past the file",
         "dvd",
         "poke " + dvdVmg + " 2052 ffffffff",
         "VIDEO_TS.IFO",
         {},
         {}},
        {"dvd title set with 256 program chains",
         "dvd",
         "poke " + dvdVts1 + " 4096 0100",
         "",
         {2},
         {1}},
        {"dvd VIDEO_TS.IFO cut to one sector",
         "dvd",
         "cut VIDEO_TS/VIDEO_TS.IFO 2048",
         "VIDEO_TS.IFO",
         {},
         {}},
        {"bd clip without entry-point map",
         "bluray",
         "poke " + bdClip1 + " @cpi 00000000",
         "",
         {1, 2},
         {0}},
        {"bd clip information cut short", "bluray", "cut " + bdClip1 + " 200", "", {1, 2}, {0}},
        {"bd playlist header offsets damaged",
         "bluray",
         "poke " + bdList1 + " 8 000fffff",
         "",
         {0, 2},
         {1}},
        {"bd playlist without play items",
         "bluray",
         "poke " + bdList1 + " @items 0000",
         "",
         {0, 2},
         {1}},
        // Found by the fuzz target: libbluray reads a mark count past the end of the section
        // and takes the bytes there for marks.
        {"bd playlist mark section too short for its count",
         "bluray",
         "poke " + bdList1 + " @marks 00000000",
         "",
         {0, 2},
         {1}},
        // Found by the fuzz target: libbluray copied "out minus in" bytes.
        {"bd play item ending before it starts",
         "bluray",
         "poke " + bdList1 + " @out 00000000",
         "",
         {0, 2},
         {1}},
    };
    // Every entry yields two rows with the same expectations, for instance "dvd" and "dvd.iso", so
    // folder and image must behave alike.
    for (const Row& row : rows) {
        for (const bool image : {false, true}) {
            QTest::addRow("%s, %s", row.name, image ? "image" : "folder")
                << row.disc + (image ? ".iso" : "") << row.mutation << row.discRefusedFor
                << row.readable << row.refused;
        }
    }
}

void TstDiscReaders::craftedDiscsAreRefused() {
    // Each row runs in a child process of its own: before the mend these crashed inside
    // libdvdread and libbluray, and a crash must fail one row, not end the run.
    if (!crafted::inChild()) {
        // The parent only starts the child and judges its result, showing its output on failure.
        // The return keeps it from running the checks itself; in the child inChild() is true and
        // they run.
        QString output;
        QVERIFY2(crafted::runInChild(&output), qPrintable(output));
        return;
    }
    QFETCH(QString, disc);
    QFETCH(QString, mutation);
    QFETCH(QString, discRefusedFor);
    QFETCH(QList<int>, readable);
    QFETCH(QList<int>, refused);
    QTemporaryDir dir;
    const bool image = disc.endsWith(".iso");
    QString error;
    // The disc is always built from the fixture folder: "dvd.iso" is cut to "dvd" at the dot, and
    // the flag alone asks for an image.
    const QString path = crafted::make(mvtest::fixture("discs/" + disc.section('.', 0, 0)),
                                       mutation, image, dir.path(), &error);
    // An empty path means that the crafted disc could not be made. Without this check such a
    // mistake would look like a correct refusal further down.
    QVERIFY2(!path.isEmpty(), qPrintable(error));
    AVFileMediaInfo info;
    QImage thumbnail;
    bool got = false;

    if (disc.startsWith("dvd")) {
        QFFDVDInfoWrapper dvd;
        const bool loaded = dvd.loadDVD(path);
        if (!discRefusedFor.isEmpty()) {
            QVERIFY(!loaded);
            QVERIFY2(dvd.lastError().contains(discRefusedFor), qPrintable(dvd.lastError()));
            QVERIFY(!QFFPreviewWrapper::GetFileInfo("udvd:" + path + "/1", &info));
            return;
        }
        QVERIFY2(loaded, qPrintable(dvd.lastError()));
        // Both sets are loaded before the unreadable titles are asked for. The results are ignored
        // on purpose, as the damaged set may fail; the list is what counts.
        for (int set = 1; set <= 2; ++set)
            dvd.load_ifo(set);
        QList<int> unreadable;
        for (const auto& [title, why] : dvd.unreadableTitles()) {
            unreadable << title;
            QVERIFY(!why.isEmpty());
        }
        // The lists must be equal, so a healthy title reported as unreadable fails the test just
        // as a missed damaged one does.
        QCOMPARE(unreadable, refused);
        for (const int title : readable) {
            QVERIFY2(QFFPreviewWrapper::GetFileInfoAndThumbnail(
                         "udvd:" + path + "/" + QString::number(title), &info, QSize(160, 120),
                         thumbnail, got),
                     qPrintable(QString::number(title)));
        }
        for (const int title : refused)
            QVERIFY(!QFFPreviewWrapper::GetFileInfo("udvd:" + path + "/" + QString::number(title),
                                                    &info));
        return;
    }

    QFFBDInfoWrapper bd;
    QVERIFY2(bd.openBDDisc(path), qPrintable(bd.lastError()));
    QList<int> listed;
    // Turns a name into the number the rows use: "00001.mpls" becomes "00001" and then 1.
    for (int i = 0; i < bd.getPlaylistCount(); ++i)
        listed << bd.getPlaylistID(i).section('.', 0, 0).toInt();
    QList<int> unreadable;
    for (const auto& [id, why] : bd.unreadablePlaylists()) {
        unreadable << id.section('.', 0, 0).toInt();
        QVERIFY(!why.isEmpty());
    }
    QCOMPARE(unreadable, refused);
    for (const int playlist : readable) {
        QVERIFY(listed.contains(playlist));
        const QString itemPath = "ubd:" + path + "/" + QString::number(playlist);
        QVERIFY2(QFFPreviewWrapper::GetFileInfoAndThumbnail(itemPath, &info, QSize(160, 120),
                                                            thumbnail, got),
                 qPrintable(itemPath));
        QVERIFY(got);
    }
    // A refused playlist must be missing from the list and must also fail when its item path is
    // given directly, so neither way leads to the damaged tables.
    for (const int playlist : refused) {
        QVERIFY(!listed.contains(playlist));
        QVERIFY(!QFFPreviewWrapper::GetFileInfoAndThumbnail(
            "ubd:" + path + "/" + QString::number(playlist), &info, QSize(160, 120), thumbnail,
            got));
    }
}

void TstDiscReaders::readerChildFaultRefusesTheDisc_data() {
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<QString>("disc");
    QTest::newRow("child dies on a DVD") << QByteArray("crash") << "discs/dvd";
    QTest::newRow("child dies on a Blu-ray image") << QByteArray("crash") << "discs/bluray.iso";
    QTest::newRow("child hangs on a DVD image") << QByteArray("hang") << "discs/dvd.iso";
    QTest::newRow("child hangs on a Blu-ray") << QByteArray("hang") << "discs/bluray";
}

void TstDiscReaders::readerChildFaultRefusesTheDisc() {
    // The disc reader helper stands in for a library that still faults on some disc: it dies
    // or stops answering. The disc is refused with the reason; this process carries on.
    QFETCH(QByteArray, fault);
    QFETCH(QString, disc);
    const QString path = mvtest::fixture(disc);
    // Set before any reader is made, as the fault has to be in force when the disc is first
    // opened. Both variables belong to the whole process and would affect later tests if they
    // stayed.
    qputenv("MV_DISC_READER_TEST_FAULT", fault);
    qputenv("MV_DISC_READER_QUIET_MS", "1500");
    // Dying and hanging must give the same message for both formats, so the text is compared in
    // full.
    const QString damaged = QStringLiteral("The disc's tables are damaged and cannot be read.");
    AVFileMediaInfo info;
    if (disc.contains("dvd")) {
        QFFDVDInfoWrapper dvd;
        QVERIFY(!dvd.loadDVD(path));
        QCOMPARE(dvd.lastError(), damaged);
        QVERIFY(!QFFPreviewWrapper::GetFileInfo("udvd:" + path + "/1", &info));
    } else {
        QFFBDInfoWrapper bd;
        QVERIFY(!bd.openBDDisc(path));
        QCOMPARE(bd.lastError(), damaged);
        QVERIFY(!QFFPreviewWrapper::GetFileInfo("ubd:" + path + "/0", &info));
    }
    // Removed before the last check, which proves that the earlier failure came from the child and
    // that nothing of it is remembered for this path.
    qunsetenv("MV_DISC_READER_TEST_FAULT");
    qunsetenv("MV_DISC_READER_QUIET_MS");
    // The same disc reads again once the child behaves.
    QVERIFY(QFFPreviewWrapper::GetFileInfo((disc.contains("dvd") ? "udvd:" : "ubd:") + path +
                                               (disc.contains("dvd") ? "/1" : "/0"),
                                           &info));
}

void TstDiscReaders::reportAnswersAtOnce() {
    // Only the immediate return code is checked; the test waits for no outcome of the report.
    QCOMPARE(QFFBDInfoWrapper::ReportBDDisc(m_bd, QStringLiteral("MYBD"), "x"), 0);
}

// Starts a QCoreApplication, so the tests run without a display. QImage works without a GUI
// application. The moc file is included because the class with Q_OBJECT is defined in this source
// file and not in a header.
QTEST_GUILESS_MAIN(TstDiscReaders)
#include "tst_discreaders.moc"
