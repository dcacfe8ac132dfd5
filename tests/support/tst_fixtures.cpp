#include "MvTestSupport.h"

#include <QFileInfo>
#include <QTest>

// The generated media exist and are not empty: every media test builds on them.
class TstFixtures : public QObject {
    Q_OBJECT
private slots:
    void exists_data() {
        QTest::addColumn<QString>("name");
        for (const char* n : {"clip.mp4", "audio.mp3", "silent.mp4", "twoaudio_subs.mkv",
                              "surround51.mp4", "mxf/clip.mxf", "mxf/AUDIO/clip.wav"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    void exists() {
        QFETCH(QString, name);
        QVERIFY(QFileInfo(mvtest::fixture(name)).size() > 0);
    }
};

QTEST_GUILESS_MAIN(TstFixtures)
#include "tst_fixtures.moc"
