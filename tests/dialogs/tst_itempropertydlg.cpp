// The item property dialog on real probes: the labels as the dialog formats them, the export
// file with its 28 lines, the choice of the audio stream, rows without an input record, and
// texts from the files that must reach the labels and the file unchanged.

#include "LoadingTestSupport.h"
#include "LxModalHook.h"
#include "MvEditorTestSupport.h"
#include "MvFileInputFilter.h"
#include "MvTestSupport.h"
#include "MvTrimItem.h"
#include "MvTrimMediaItem.h"
#include "MvVideoItem.h"
#include "MvVideoItemPropertyDlg.h"
#include "MvVideoModel.h"
#include "MvVideoModelItem.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <memory>

namespace {

// Upper limit for the wait in add(). The wait ends as soon as the count is reached, so a high
// value costs time only when loading hangs.
constexpr int kAddTimeoutMs = 30000;

// The dialog with the save dialog answered by the test.
class PropertyDlg : public MvVideoItemPropertyDlg {
public:
    // Returned unchanged as the chosen path. An empty string plays the part of a cancelled save
    // dialog.
    QString answer;
    int asked = 0;

protected:
    QString askExportFileName() override {
        ++asked;
        return answer;
    }
};

// Looks the label up by object name. A missing one gives a text such as "<no label lblChannels>",
// so the comparison fails with the name in its message and no null pointer is used.
QString labelText(const QDialog& dialog, const char* name) {
    const auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<no label %1>").arg(QLatin1String(name));
}

// The file is opened without text mode, so a carriage return would stay in the line and fail the
// comparison. A file that cannot be opened gives one marker line, which no expected list contains.
QStringList readLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<cannot read>")};
    QString text = QString::fromUtf8(file.readAll());
    // Exactly one closing newline is dropped: 28 lines that each end in a newline would otherwise
    // split into 29 entries, the last one empty. A second newline at the end would still show up
    // as an extra entry.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

} // namespace

class TstItemPropertyDlg : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // The profiles, like the folder and the filter, serve all tests of the run, while the model
    // and its tester are built anew for each one. The model is handed plain pointers to the
    // profiles and the filter, so both are declared before it and are destroyed after it.
    std::unique_ptr<MvProfileModel> m_profiles;
    MvFileInputFilter m_filter;
    std::unique_ptr<MvVideoModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;

    // Adds the files through the model's own add request, as the window does.
    void add(const QStringList& paths) {
        // The log and the driver exist before the request is made, so nothing that the loading
        // triggers comes too early for them. They are locals and serve this one request only.
        loadtest::DialogLog log;
        loadtest::AddDialogDriver driver(log);
        const int before = m_model->rowCount();
        QVERIFY(m_model->appendFiles(paths, false, m_profiles->defaultIndex(), nullptr));
        // The macro keeps the event loop running while it polls, and that lets the loading
        // proceed. The rows are checked only after the progress has closed.
        QTRY_COMPARE_WITH_TIMEOUT(log.progressClosed, 1, kAddTimeoutMs);
        QCOMPARE(log.resultRuns, 0);
        QVERIFY(m_model->rowCount() > before);
    }

    // Top-level rows only; tracks, segments and merged sources are reached through index() with a
    // parent. The index is built at each call because a QModelIndex should not be kept across
    // changes to the model.
    QModelIndex row(int n) const { return m_model->index(n, 0); }

private slots:
    void initTestCase() {
        mvtest::enterTestMode();
        QVERIFY(m_dir.isValid());
        m_profiles = std::make_unique<MvProfileModel>();
    }

    void init() {
        m_model = std::make_unique<MvVideoModel>();
        m_model->setProfileModel(m_profiles.get());
        m_model->setFileInputFilter(&m_filter);
        m_model->setShownColumns(mvtest::itemColumns(false));
        // Attached last, when the model is set up. From then on the tester checks the model's
        // consistency whenever it signals a change, so each test here also covers the model's
        // signals.
        m_tester = mvtest::watchModel(m_model.get());
    }

    void cleanup() {
        // A message handler set by a test captures that test's locals by reference and must not
        // outlive it. Qt Test calls cleanup() after a failed test too, so the handler goes away in
        // that case as well.
        LxModalHook::clear();
        // The tester goes first because it watches the model that is deleted next.
        m_tester.reset();
        m_model.reset();
    }

    // The form: every object name, caption and the "N/A" of a dialog not yet filled.
    void formBeforeInit() {
        MvVideoItemPropertyDlg dialog;
        QCOMPARE(dialog.objectName(), QStringLiteral("MvVideoItemPropertyDlg"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Properties"));
        QVERIFY(dialog.findChild<QFrame*>(QStringLiteral("lxDialogExClient")));
        QVERIFY(dialog.findChild<QFrame*>(QStringLiteral("frmProperty")));
        QVERIFY(dialog.findChild<QFrame*>(QStringLiteral("frmButtonBoxBackGround")));
        const auto* video = dialog.findChild<QGroupBox*>(QStringLiteral("groupBox"));
        const auto* audio = dialog.findChild<QGroupBox*>(QStringLiteral("groupBox_2"));
        QVERIFY(video && audio);
        QCOMPARE(video->title(), QStringLiteral("Video Information"));
        QCOMPARE(audio->title(), QStringLiteral("Audio Information"));
        // One entry for each row of the form: the object name of the caption label, its text, and
        // the object name of the label that holds the value.
        const struct {
            const char* tag;
            const char* caption;
            const char* value;
        } rows[] = {
            {"lblVideoCodecTag", "Encoder:", "lblVideoCodec"},
            {"lblResolutionTag", "Resolution:", "lblResolution"},
            {"lblFrameRateTag", "Frame Rate:", "lblFrameRate"},
            {"lblVideoBitrateTag", "Video Bitrate:", "lblVideoBitrate"},
            {"lblAspectRatioTag", "Aspect Ratio:", "lblAspectRatio"},
            {"lblAudioCodecTag", "Encoder:", "lblAudioCodec"},
            {"lblSampleRateTag", "Sample Rate:", "lblSampleRate"},
            {"lblChannelsTag", "Channels:", "lblChannels"},
            {"lblAudioBitrateTag", "Audio Bitrate:", "lblAudioBitrate"},
        };
        for (const auto& r : rows) {
            QCOMPARE(labelText(dialog, r.tag), QString::fromLatin1(r.caption));
            QCOMPARE(labelText(dialog, r.value), QStringLiteral("N/A"));
        }
        // Both encoder rows share one minimum width, so the two grids line up.
        for (const char* name :
             {"lblVideoCodecTag", "lblVideoCodec", "lblAudioCodecTag", "lblAudioCodec"})
            QVERIFY(dialog.findChild<QLabel*>(QString::fromLatin1(name))->minimumWidth() >= 150);
        QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("btnExport"))->text(),
                 QStringLiteral("Export"));
        QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("btnOK"))->text(),
                 QStringLiteral("OK"));
        // The export list is kept apart from the label texts: before init() the labels read "N/A"
        // while all 28 values are empty strings.
        QCOMPARE(dialog.exportValues(), QStringList(28, QString()));
        // Keys and values are matched by position, so the two lists must have the same length.
        QCOMPARE(MvVideoItemPropertyDlg::exportKeys().size(), 28);
    }

    // Every kind of source, probed for real: the labels as the dialog formats them.
    void labelsFromProbe_data() {
        // The two lists are read by position in labelsFromProbe(), so each row needs exactly four
        // video and three audio texts in the order given here. The bitrates are not in the table;
        // the test takes the video bitrate from the probed record.
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("video"); // codec, resolution, rate, aspect
        QTest::addColumn<QStringList>("audio"); // codec, sample rate, channels

        QTest::newRow("two audio streams and a subtitle")
            << "twoaudio_subs.mkv" << QStringList{"h264", "320*240", "25 fps", "4:3"}
            << QStringList{"aac", "48000 Hz", "stereo"};
        QTest::newRow("audio only") << "audio.mp3" << QStringList{"N/A", "N/A", "N/A", "N/A"}
                                    << QStringList{"mp3", "44100 Hz", "mono"};
        QTest::newRow("5.1") << "surround51.mp4" << QStringList{"h264", "320*240", "25 fps", "4:3"}
                             << QStringList{"ac3", "48000 Hz", "5.1(side)"};
        // 720*576 pixels alone would give 5:4, as in the interlaced row below. The 16:9 expected
        // here shows that the ratio must take the shape of the pixels into account and not only
        // their number.
        QTest::newRow("anamorphic")
            << "anamorphic.mp4" << QStringList{"h264", "720*576", "25 fps", "16:9"}
            << QStringList{"N/A", "N/A", "N/A"};
        // The sides are expected as seen after rotation, 240 wide and 320 high, and the ratio has
        // to follow them: 240/320 is 3:4.
        QTest::newRow("rotated") << "rotated.mp4" << QStringList{"h264", "240*320", "25 fps", "3:4"}
                                 << QStringList{"N/A", "N/A", "N/A"};
        QTest::newRow("interlaced")
            << "interlaced.mpg" << QStringList{"mpeg2video", "720*576", "25 fps", "5:4"}
            << QStringList{"mp2", "48000 Hz", "stereo"};
    }

    void labelsFromProbe() {
        QFETCH(QString, fixture);
        QFETCH(QStringList, video);
        QFETCH(QStringList, audio);
        add({mvtest::fixture(fixture)});

        MvVideoItemPropertyDlg dialog;
        QVERIFY(dialog.init(row(0)));
        QCOMPARE(labelText(dialog, "lblVideoCodec"), video.at(0));
        QCOMPARE(labelText(dialog, "lblResolution"), video.at(1));
        QCOMPARE(labelText(dialog, "lblFrameRate"), video.at(2));
        QCOMPARE(labelText(dialog, "lblAspectRatio"), video.at(3));
        QCOMPARE(labelText(dialog, "lblAudioCodec"), audio.at(0));
        QCOMPARE(labelText(dialog, "lblSampleRate"), audio.at(1));
        QCOMPARE(labelText(dialog, "lblChannels"), audio.at(2));

        const CIInput* input = m_model->itemByModelIndex(row(0))->input();
        const QString videoRate = labelText(dialog, "lblVideoBitrate");
        if (input->mediaInfo.hasVideo)
            QCOMPARE(videoRate,
                     QStringLiteral("%1 kbps").arg(input->mediaInfo.videoBitrate / 1000));
        else
            QCOMPARE(videoRate, QStringLiteral("N/A"));
        // The export holds what the labels show, and nothing for a side the source lacks.
        const QStringList values = dialog.exportValues();
        // The first three export lines are codec, resolution and frame rate. The aspect ratio has
        // a label but no export line, so the fourth text of the row is left out. For an audio file
        // the labels say "N/A" but the export has three empty strings.
        QCOMPARE(values.mid(0, 3),
                 video.at(0) == QLatin1String("N/A") ? QStringList(3, QString()) : video.mid(0, 3));
        // The enumerators are positions in the export list, so they can index it directly.
        QCOMPARE(values.at(MvVideoItemPropertyDlg::AudioEncoder),
                 audio.at(0) == QLatin1String("N/A") ? QString() : audio.at(0));
        QCOMPARE(values.at(MvVideoItemPropertyDlg::InFile), mvtest::fixture(fixture));
    }

    // The second audio stream chosen for conversion is the one shown; a stream id that is
    // not in the file falls back to the first stream.
    void chosenAudioStream() {
        add({mvtest::fixture("twoaudio_subs.mkv")});
        MvVideoModelItem* item = m_model->itemByModelIndex(row(0));
        CIInput* input = item->input();
        QCOMPARE(input->mediaInfo.audioCount, 2);
        // The choice is made by stream id, so the id is taken from the probed record and not
        // assumed to equal the array position. The two streams differ in codec, sample rate and
        // layout, so a label filled from the wrong one is noticed.
        input->audioStream = input->mediaInfo.audio[1].id;
        MvVideoItemPropertyDlg dialog;
        QVERIFY(dialog.init(row(0)));
        QCOMPARE(labelText(dialog, "lblAudioCodec"), QStringLiteral("mp3"));
        QCOMPARE(labelText(dialog, "lblSampleRate"), QStringLiteral("44100 Hz"));
        QCOMPARE(labelText(dialog, "lblChannels"), QStringLiteral("mono"));
        QCOMPARE(labelText(dialog, "lblAudioBitrate"), QStringLiteral("64 kbps"));

        input->audioStream = 4711;
        // The same dialog is filled a second time. init() has to replace every text of the earlier
        // source, here mp3 by aac.
        QVERIFY(dialog.init(row(0)));
        QCOMPARE(labelText(dialog, "lblAudioCodec"), QStringLiteral("aac"));
    }

    // A container that does not store the bitrate (FLAC, AAC in Matroska): "N/A", never
    // "0 kbps".
    void unknownBitrateIsNotZero() {
        add({mvtest::fixture("audio.flac"), mvtest::fixture("twoaudio_subs.mkv")});
        for (int r = 0; r < 2; ++r) {
            const CIInput* input = m_model->itemByModelIndex(row(r))->input();
            // Makes sure that the fixture still has the property under test: a bitrate of 0 in the
            // record means that the probe found none.
            QCOMPARE(input->mediaInfo.audio[0].bitrate, 0);
            MvVideoItemPropertyDlg dialog;
            QVERIFY(dialog.init(row(r)));
            QCOMPARE(labelText(dialog, "lblAudioBitrate"), QStringLiteral("N/A"));
            // An unknown bitrate of an existing stream is exported as "N/A". That differs from a
            // missing stream, whose values are exported as empty strings.
            QCOMPARE(dialog.exportValues().at(MvVideoItemPropertyDlg::AudioBitrate),
                     QStringLiteral("N/A"));
            // Applies only to a source with a picture whose bitrate is unknown as well; the FLAC
            // file has no video side to check.
            if (input->mediaInfo.hasVideo && input->mediaInfo.videoBitrate <= 0)
                QCOMPARE(labelText(dialog, "lblVideoBitrate"), QStringLiteral("N/A"));
        }
    }

    // Sound from a separate audio file: its first stream, and nothing without an entry.
    void extraAudio() {
        add({mvtest::fixture("clip.mp4")});
        CIInput* input = m_model->itemByModelIndex(row(0))->input();
        // The test overwrites the record that the model owns, so a full copy is taken first and
        // written back at the end.
        const CIInput saved = *input;
        input->hasExtraAudio = 1;
        input->extraAudioCount = 2;
        // With extra audio switched on, this number selects the entry of extraAudio: 1 leads to
        // extraAudio[1]. Within that entry the first stream is shown.
        input->audioStream = 1;
        // Clears the whole entry so that only the fields set below can reach the labels. This
        // relies on the structure being plain data.
        std::memset(&input->extraAudio[1].info, 0, sizeof(AVFileMediaInfo));
        input->extraAudio[1].info.audioCount = 1;
        input->extraAudio[1].info.audio[0].sampleRate = 96000;
        // The rate of uncompressed mono sound: 96000 samples of 24 bits make 2304000 bits per
        // second, shown as 2304 kbps.
        input->extraAudio[1].info.audio[0].bitrate = 2304000;
        ffSetRecordText(input->extraAudio[1].info.audio[0].codec, QByteArray("pcm_s24le"));
        ffSetRecordText(input->extraAudio[1].info.audio[0].channelLayout, QByteArray("mono"));
        MvVideoItemPropertyDlg dialog;
        QVERIFY(dialog.init(row(0)));
        QCOMPARE(labelText(dialog, "lblAudioCodec"), QStringLiteral("pcm_s24le"));
        QCOMPARE(labelText(dialog, "lblSampleRate"), QStringLiteral("96000 Hz"));
        QCOMPARE(labelText(dialog, "lblAudioBitrate"), QStringLiteral("2304 kbps"));

        // The source still asks for extra audio, but no entry is left. The dialog must then show
        // no sound at all and must not fall back to the clip's own audio stream.
        input->extraAudioCount = 0;
        QVERIFY(dialog.init(row(0)));
        QCOMPARE(labelText(dialog, "lblAudioCodec"), QStringLiteral("N/A"));
        QCOMPARE(dialog.exportValues().at(MvVideoItemPropertyDlg::AudioEncoder), QString());
        *input = saved;
    }

    void frameRates_data() {
        QTest::addColumn<int>("num");
        QTest::addColumn<int>("den");
        QTest::addColumn<QString>("text");
        // A whole quotient is written without decimals and any other with three. The test is on
        // the quotient and not on the denominator: 50/2 gives "25 fps", while 299/10 gives "29.900
        // fps" with its zeros kept. A zero denominator gives an empty text instead of a division.
        QTest::newRow("25/1") << 25 << 1 << "25 fps";
        QTest::newRow("50/2") << 50 << 2 << "25 fps";
        QTest::newRow("299/10") << 299 << 10 << "29.900 fps";
        QTest::newRow("NTSC") << 30000 << 1001 << "29.970 fps";
        QTest::newRow("film NTSC") << 24000 << 1001 << "23.976 fps";
        QTest::newRow("no denominator") << 25 << 0 << "";
    }

    void frameRates() {
        QFETCH(int, num);
        QFETCH(int, den);
        QFETCH(QString, text);
        QCOMPARE(MvVideoItemPropertyDlg::frameRateText(num, den), text);
    }

    // An edited source: the 28 lines in order, with the edit settings, through the Export
    // button; a second export replaces the first.
    void exportWritesTheEditSettings() {
        add({mvtest::fixture("surround51.mp4")});
        CIInput* input = m_model->itemByModelIndex(row(0))->input();
        input->trimStart = 0.5;
        input->trimLength = 1.25;
        input->timeOffset = 0;
        // In the order of the Effect lines below: brightness, contrast, hue, saturation, volume,
        // deinterlace. The values all differ, so two swapped fields cannot go unnoticed.
        input->effect = {10, -20.5, 0.125, 100, 384, 1};
        // Stored as x, y, width, height, but exported as H, W, X, Y. The crop lines below
        // therefore read 232, 300, 8, 4.
        input->crop = {8, 4, 300, 232};
        input->zoomMode = 1;
        // The record only borrows the characters of this array, so the array has to live at least
        // as long as the pointer is set.
        const QByteArray mark = QDir(m_dir.path()).filePath(QStringLiteral("logo.png")).toUtf8();
        input->watermark.file = mark.constData();
        input->watermark.left = 10;
        input->watermark.top = 12;
        input->watermark.width = 64;
        input->watermark.transparency = 30;

        PropertyDlg dialog;
        QVERIFY(dialog.init(row(0)));
        // Cleared between init() and the export, yet the path is still expected in the "Mark File"
        // line. The dialog must therefore copy the text during init() and not read the record
        // again when exporting.
        input->watermark.file = nullptr;
        // Each line is key, tab, value, and the order is part of the format. Numbers appear in
        // their shortest form, such as 1.25, 0.5 and 0, without padding zeros.
        const QStringList expected = {
            "Video Encoder\th264",
            "Resolution\t320*240",
            "Frame Rate\t25 fps",
            QStringLiteral("Video Bitrate\t%1 kbps").arg(input->mediaInfo.videoBitrate / 1000),
            "Audio Encoder\tac3",
            "Sample Rate\t48000 Hz",
            "Channels\t5.1(side)",
            QStringLiteral("Audio Bitrate\t%1 kbps").arg(input->mediaInfo.audio[0].bitrate / 1000),
            "In File\t" + mvtest::fixture("surround51.mp4"),
            "Trim Length\t1.25",
            "Trim Time Start\t0.5",
            "Trim Time Offset\t0",
            "Effect Brightness\t10",
            "Effect Contrast\t-20.5",
            "Effect Hue\t0.125",
            "Effect Saturation\t100",
            "Effect Volume\t384",
            "Effect Deinterlace\t1",
            "Crop H\t232",
            "Crop W\t300",
            "Crop X\t8",
            "Crop Y\t4",
            "Mark Transparency\t30",
            "Mark W\t64",
            "Mark X\t10",
            "Mark Y\t12",
            "Mark File\t" + QString::fromUtf8(mark),
            "Zoom\t1",
        };
        const QString path = m_dir.filePath(QStringLiteral("property.txt"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // Far longer than the 28 short lines, so an export that did not truncate the old file
        // would leave a tail of x characters and fail the comparison.
        old.write(QByteArray(4000, 'x'));
        old.close();
        dialog.answer = path;
        // The click is handled before the call returns, so the file can be read right after it.
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btnExport")),
                          Qt::LeftButton);
        QCOMPARE(dialog.asked, 1);
        QCOMPARE(readLines(path), expected);

        // The unedited source: whole length, neutral effects, no watermark file.
        input->trimLength = 0;
        input->trimStart = 0;
        // A null file name must give an empty value. The key and its tab remain, so the file keeps
        // its 28 lines and later lines keep their positions.
        input->watermark = AVWaterMark{nullptr, 0, 0, 0, 0, 0};
        QVERIFY(dialog.init(row(0)));
        QVERIFY(dialog.exportTo(path));
        const QStringList lines = readLines(path);
        QCOMPARE(lines.size(), 28);
        QCOMPARE(lines.at(9), QStringLiteral("Trim Length\t0"));
        QCOMPARE(lines.at(26), QStringLiteral("Mark File\t"));
    }

    // A cancelled save dialog writes nothing and says nothing; a file that cannot be written
    // is reported.
    void exportCancelledOrUnwritable() {
        add({mvtest::fixture("clip.mp4")});
        QStringList messages;
        // Answers the message box in place of a user and records title and text. The list is
        // captured by reference, so the handler is valid only during this test.
        LxModalHook::setMessageAnswer([&](const LxModalHook::Message& message) {
            messages.append(message.title + QStringLiteral(": ") + message.text);
            return QDialogButtonBox::Ok;
        });
        PropertyDlg dialog;
        QVERIFY(dialog.init(row(0)));
        auto* button = dialog.findChild<QPushButton*>(QStringLiteral("btnExport"));
        dialog.answer.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(dialog.asked, 1);
        QVERIFY(messages.isEmpty());

        // Opening a file for writing does not create missing folders, so this path fails on every
        // platform without any change of access rights.
        dialog.answer = m_dir.filePath(QStringLiteral("no-such-folder/property.txt"));
        QTest::mouseClick(button, Qt::LeftButton);
        // Counts both clicks together: the cancelled one added nothing and the failed one exactly
        // one message.
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages.at(0).startsWith(QStringLiteral("Save: ")));
        QVERIFY(messages.at(0).contains(dialog.answer));
        QVERIFY(!QFile::exists(dialog.answer));
    }

    // A CUE track, a trimmed segment and the sources of a merged row have input records; the
    // merged row, a trimmed group in separate mode and an invalid index do not, and leave the
    // dialog as it was.
    void rowsWithAndWithoutInput() {
        add({mvtest::fixture("loading/cue/LIVE.CUE"), mvtest::fixture("clip.mp4"),
             mvtest::fixture("audio.mp3")});
        QCOMPARE(m_model->rowCount(), 3);
        const QModelIndex cue = row(0);
        // The tracks are children of the CUE row. At least two are needed because the second one
        // is opened next.
        QVERIFY(m_model->rowCount(cue) >= 2);
        MvVideoItemPropertyDlg dialog;
        QVERIFY(dialog.init(m_model->index(1, 0, cue)));
        QCOMPARE(labelText(dialog, "lblAudioCodec"), QStringLiteral("pcm_s16le"));
        QCOMPARE(labelText(dialog, "lblSampleRate"), QStringLiteral("44100 Hz"));
        QCOMPARE(labelText(dialog, "lblVideoCodec"), QStringLiteral("N/A"));
        // Kept as the reference for the refused calls further down. The file named is the sound
        // file the track plays from, not the CUE sheet, and the track's place in it goes into the
        // offset line.
        const QStringList track = dialog.exportValues();
        QCOMPARE(track.at(MvVideoItemPropertyDlg::InFile),
                 mvtest::fixture("loading/cue/live_take.wav"));
        QCOMPARE(track.at(MvVideoItemPropertyDlg::TrimTimeOffset), QStringLiteral("1"));

        QVERIFY(m_model->appendMergedItem({row(1), row(2)}));
        // The merged row is appended at the end, so it is found through the new row count and not
        // through a fixed number.
        const QModelIndex merged = row(m_model->rowCount() - 1);
        QVERIFY(!dialog.init(merged));
        QVERIFY(!dialog.init(QModelIndex()));
        // Unchanged by the refusals.
        QCOMPARE(dialog.exportValues(), track);
        QCOMPARE(labelText(dialog, "lblAudioCodec"), QStringLiteral("pcm_s16le"));
        // A source of the merged row has its own record.
        QVERIFY(dialog.init(m_model->index(0, 0, merged)));
        QCOMPARE(labelText(dialog, "lblVideoCodec"), QStringLiteral("h264"));
    }

    // A trimmed row shows its source; each segment exports its own range.
    void trimmedRow() {
        add({mvtest::fixture("clip10s.mp4")});
        MvVideoModelItem* source = m_model->itemByModelIndex(row(0));
        const QModelIndex profile = m_profiles->defaultIndex();
        auto* trim = new MvTrimItem(m_model.get(), m_model.get());
        // With true here the trimmed row itself has an input record, which the first init() below
        // depends on.
        QVERIFY(trim->initFromSource(source, true, profile));
        // Each pair is start and end, not start and length. The second segment runs from 4 to
        // 7.25, so its exported length is 7.25 - 4 = 3.25.
        for (const auto& range : {qMakePair(1.0, 2.5), qMakePair(4.0, 7.25)}) {
            auto* segment = new MvTrimMediaItem(m_model.get(), trim);
            segment->initFromSource(source, range.first, range.second, profile);
            trim->appendItem(segment);
        }
        // The group is handed to the model only when both segments are in it. Its index can be
        // asked for only after that.
        QVERIFY(m_model->appendTrimItem(trim));
        const QModelIndex trimmed = m_model->itemIndex(trim);
        MvVideoItemPropertyDlg dialog;
        QVERIFY(dialog.init(trimmed));
        QCOMPARE(labelText(dialog, "lblResolution"), QStringLiteral("640*360"));
        QVERIFY(dialog.init(m_model->index(1, 0, trimmed)));
        QCOMPARE(dialog.exportValues().at(MvVideoItemPropertyDlg::TrimTimeStart),
                 QStringLiteral("4"));
        QCOMPARE(dialog.exportValues().at(MvVideoItemPropertyDlg::TrimLength),
                 QStringLiteral("3.25"));
        QCOMPARE(dialog.exportValues().at(MvVideoItemPropertyDlg::InFile),
                 mvtest::fixture("clip10s.mp4"));
    }

    // A file name with "%1" and non-Latin letters, and codec texts that look like markup,
    // arrive unchanged in the labels and the export.
    void uncontrolledTextsStayAsTheyAre() {
        // A "%1" in the name reveals texts that are built with chained arg() calls: once the name
        // has been inserted, the next arg() would replace the "%1" inside it. The name has to be
        // passed on as data and never as a pattern.
        const QString odd = m_dir.filePath(QStringLiteral("Видео %1 日本 100%.mp4"));
        QVERIFY(loadtest::copyFixture("clip.mp4", odd));
        add({odd});
        CIInput* input = m_model->itemByModelIndex(row(0))->input();
        ffSetRecordText(input->mediaInfo.videoCodec, QByteArray("<b>h264 %1</b>"));
        ffSetRecordText(input->mediaInfo.audio[0].channelLayout, QByteArray("5.1(%2)&amp;"));
        PropertyDlg dialog;
        QVERIFY(dialog.init(row(0)));
        QCOMPARE(labelText(dialog, "lblVideoCodec"), QStringLiteral("<b>h264 %1</b>"));
        // Comparing text() is not enough, because a label returns the raw string even when it
        // draws it as rich text. With the default format QLabel would guess from the tags and show
        // bold text, so plain text must be set explicitly.
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lblVideoCodec"))->textFormat(),
                 Qt::PlainText);
        QCOMPARE(labelText(dialog, "lblChannels"), QStringLiteral("5.1(%2)&amp;"));
        // The name of the target file has a placeholder too, so the path must also reach the file
        // system unaltered.
        dialog.answer = m_dir.filePath(QStringLiteral("odd %1.txt"));
        QVERIFY(dialog.exportTo(dialog.answer));
        const QStringList lines = readLines(dialog.answer);
        QCOMPARE(lines.at(0), QStringLiteral("Video Encoder\t<b>h264 %1</b>"));
        QCOMPARE(lines.at(6), QStringLiteral("Channels\t5.1(%2)&amp;"));
        QCOMPARE(lines.at(8), QStringLiteral("In File\t") + odd);
    }

    // A picture of the filled dialog for review.
    void screenshot() {
        add({mvtest::fixture("twoaudio_subs.mkv")});
        MvVideoItemPropertyDlg dialog;
        QVERIFY(dialog.init(row(0)));
        dialog.show();
        // The window must be on screen and laid out before the picture is taken.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The folder is a string literal set by the build. mkpath() also succeeds when the folder
        // exists, so the test can be repeated.
        QVERIFY(QDir().mkpath(QStringLiteral(MV_SCREENSHOT_DIR)));
        const QString file =
            QDir(QStringLiteral(MV_SCREENSHOT_DIR)).filePath("MvVideoItemPropertyDlg.png");
        // grab() renders the widget itself, so other windows do not cover it. The image format
        // follows from the ".png" suffix.
        QVERIFY(dialog.grab().save(file));
    }
};

// The moc output has to be included below because a class with Q_OBJECT is defined in this source
// file and not in a header.
QTEST_MAIN(TstItemPropertyDlg)
#include "tst_itempropertydlg.moc"
