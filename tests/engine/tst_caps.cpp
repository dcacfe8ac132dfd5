/*
 * Asks FfmpegWrapper's static queries what the FFmpeg build in use can do: whether GPU encoders
 * work, whether a codec name can be encoded to, and which file suffixes count as input. No session
 * or media file is set up, so the slots do not depend on one another.
 */
#include "FfmpegWrapper.h"

#include <QFileInfo>
#include <QTest>

class TstCaps : public QObject {
    Q_OBJECT
private slots:
    void hardwareEncoders();
    void codecExists_data();
    void codecExists();
    void inputExtensions();
};

// No GPU encoder works on the build machines: both tests really try to encode and fail.
void TstCaps::hardwareEncoders() {
    // Either node may let a GPU encoder open, so the false answers below can be demanded only when
    // both are missing.
    if (QFileInfo::exists("/dev/nvidia0") || QFileInfo::exists("/dev/dri/renderD128"))
        QSKIP("this machine has a GPU device node; the answer depends on its driver");
    QVERIFY(!FfmpegWrapper::isCUDASystemSupported());
    QVERIFY(!FfmpegWrapper::isATISystemSupported());
    // The answer is kept: asking again gives the same.
    QVERIFY(!FfmpegWrapper::isCUDASystemSupported());
    QVERIFY(!FfmpegWrapper::isATISystemSupported());
}

void TstCaps::codecExists_data() {
    QTest::addColumn<QString>("codec");
    QTest::addColumn<bool>("exists");
    QTest::newRow("encoder name") << "libx264" << true;
    QTest::newRow("codec name with an encoder") << "h264" << true;
    QTest::newRow("upper case") << "MPEG4" << true;
    QTest::newRow("codec served by another encoder") << "prores" << true;
    QTest::newRow("QuickTime code avc1") << "avc1" << true;
    QTest::newRow("QuickTime code mp4v") << "mp4v" << true;
    // FFmpeg can decode wmv3 but has no encoder for it, so a lookup that also accepted decoders
    // would fail this row.
    QTest::newRow("decoder only") << "wmv3" << false;
    QTest::newRow("unknown") << "no_such_codec" << false;
    QTest::newRow("unknown four letters") << "zzzz" << false;
    QTest::newRow("empty") << "" << false;
}

void TstCaps::codecExists() {
    QFETCH(QString, codec);
    QFETCH(bool, exists);
    QCOMPARE(FfmpegWrapper::isCPVideoCodecExist(codec), exists);
}

void TstCaps::inputExtensions() {
    const QStringList ext = FfmpegWrapper::supportedInputExtensions();
    for (const char* e : {"mp4", "mkv", "avi", "mpg", "mov", "mxf", "m2ts", "mp3", "wav", "flac"})
        QVERIFY2(ext.contains(QLatin1String(e)), e);
    for (const QString& e : ext) {
        QVERIFY(!e.isEmpty());
        QCOMPARE(e, e.toLower());
        QVERIFY(!e.contains(QLatin1Char('.')));
    }
    // A set drops duplicates, so equal sizes prove that no suffix is listed twice.
    QCOMPARE(ext.size(), int(QSet<QString>(ext.begin(), ext.end()).size()));
    QVERIFY(!ext.contains(QStringLiteral("txt")));
}

QTEST_GUILESS_MAIN(TstCaps)
#include "tst_caps.moc"
