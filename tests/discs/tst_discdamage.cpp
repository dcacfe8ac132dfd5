// A DVD title read from a disc whose sectors in the middle of the title cannot be read (the
// sector reader's fault hook stands in for the drive): the conversion goes on over them,
// says what it skipped, and everything else comes out intact.
#include "MvTestSupport.h"
#include "QFFPreviewWrapper.h"
#include "dvd/DvdSectorReader.h"
#include "tst_convertsupport.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

using namespace convtest;
using mvengine::DvdSectorReader;

class TstDiscDamage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup() { DvdSectorReader::setFaultHookForTesting({}); }
    void damagedSectorsAreSkipped_data();
    void damagedSectorsAreSkipped();

private:
    QTemporaryDir m_dir;
};

void TstDiscDamage::initTestCase() {
    mvtest::enterTestMode();
    QVERIFY(m_dir.isValid());
}

void TstDiscDamage::damagedSectorsAreSkipped_data() {
    QTest::addColumn<QString>("disc");
    QTest::addColumn<uint>("first");
    QTest::addColumn<uint>("count");
    QTest::addColumn<int>("skipped"); // up to the end of the error-correction block
    // Title 1 of the joined DVD: 278 sectors, its second part from sector 113 on.
    QTest::newRow("one block, folder") << "discs/dvd-joins" << 128u << 16u << 16;
    QTest::newRow("three sectors, image") << "discs/dvd-joins.iso" << 120u << 3u << 8;
}

void TstDiscDamage::damagedSectorsAreSkipped() {
    QFETCH(QString, disc);
    QFETCH(uint, first);
    QFETCH(uint, count);
    QFETCH(int, skipped);
    const QString itemPath = "udvd:" + mvtest::fixture(disc) + "/1";
    AVFileMediaInfo info;
    QVERIFY(QFFPreviewWrapper::GetFileInfo(itemPath, &info));

    int asked = 0;
    DvdSectorReader::setFaultHookForTesting([&asked, first, count](uint32_t sector) {
        // Title set 1's VOB starts at the same sector in the folder and in the image:
        // libdvdread counts sectors within the title set's files.
        const bool bad = sector >= first && sector < first + count;
        asked += bad;
        return bad;
    });
    const CIInput in = inputOfProbed(itemPath, info, info.audio[0].id);
    const QString out = m_dir.filePath(QStringLiteral("damaged_%1.mp4").arg(first));
    COOutput output = outputFor(out, "mp4", "libx264", "aac");
    output.frameRate = -1;
    const RunResult run = convert(output, {in});
    const QString log = run.log.join('\n');
    QVERIFY2(run.stopped && !run.error, qPrintable(log));
    QVERIFY(asked > 0);
    // Where in the title, to the second or so.
    const QRegularExpression skippedLine(
        QStringLiteral("cannot be read \\(at about 0:00:0[0-3]\\); they are skipped \\(%1 "
                       "sectors so far\\)")
            .arg(skipped));
    QVERIFY2(log.contains(skippedLine), qPrintable(log));

    const MediaFacts facts = inspect(out);
    QVERIFY(facts.ok);
    QVERIFY2(qAbs(facts.videoDuration - 6.0) <= 0.04 + 1e-6,
             qPrintable(QString::number(facts.videoDuration)));
    QVERIFY2(qAbs(facts.audioDuration - 6.0) <= 0.25,
             qPrintable(QString::number(facts.audioDuration)));
    // The third part, after the damage, is as it was authored.
    const QImage got = frameAt(out, 5.0);
    const QImage own = frameAt(mvtest::fixture("discs/parts/dvd3.mpg"), 1.0);
    QVERIFY(!got.isNull() && !own.isNull());
    QVERIFY(near(meanColor(got, got.rect()), meanColor(own, own.rect()), 12));
}

QTEST_GUILESS_MAIN(TstDiscDamage)
#include "tst_discdamage.moc"
