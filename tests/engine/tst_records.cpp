/*
 * Checks the fixed-size text fields and layout of the records, and the prefixed item paths that
 * name media sources. Qt Test runs the private slots one by one; a slot whose name has a `_data`
 * twin runs once per row of that table, fetching its columns by name. The text tests write through
 * `ffSetRecordText` and compare the raw bytes as well as the answer of `ffRecordTextFits`, so
 * storing and predicting truncation must agree. The path tests cover both directions, classifying
 * given strings and building new ones.
 */
#include "FFRecords.h"
#include "MvItemPath.h"

#include <QTest>

#include <cstring>

class TstRecords : public QObject {
    Q_OBJECT
private slots:
    void layout();
    void setText_data();
    void setText();
    void setTextClearsOldContent();
    void readTextWithoutTerminator();
    void itemPaths_data();
    void itemPaths();
    void itemPathBuilders();
};

// The pointer-free records are asserted in the header; these are the offsets the editor
// and the engine both address directly.
void TstRecords::layout() {
    QCOMPARE(offsetof(AVFileMediaInfo, videoStreamId), size_t(16));
    QCOMPARE(offsetof(AVFileMediaInfo, frameRateNum), size_t(48));
    QCOMPARE(offsetof(AVFileMediaInfo, videoCodec), size_t(56));
    QCOMPARE(offsetof(AVFileMediaInfo, interlaced), size_t(92));
    QCOMPARE(offsetof(AudioStreamInfo, channelLayout), size_t(16));
    QCOMPARE(offsetof(AudioStreamInfo, codec), size_t(48));
    QCOMPARE(offsetof(AudioStreamInfo, bitrate), size_t(80));
    QCOMPARE(offsetof(COOutput, videoCodec), size_t(548));
    QCOMPARE(offsetof(COOutput, audioCodec), size_t(604));
    QCOMPARE(offsetof(CIEffect, volume), size_t(32));
    QCOMPARE(offsetof(AVVideo3D, type), size_t(12));
    QCOMPARE(offsetof(CI_AudioInfo, language), size_t(36));
    // The input record keeps its order; the probe and extra audio sit where the engine
    // expects them relative to each other.
    QVERIFY(offsetof(CIInput, effect) < offsetof(CIInput, timeOffset));
    QVERIFY(offsetof(CIInput, watermark) < offsetof(CIInput, video3D));
    // `extraAudio` has to start exactly 12 bytes after the end of `mediaInfo`, the room of three
    // 32-bit integers. The check is relative, so a field added ahead of `mediaInfo` does not trip
    // it, but one added between the two does.
    QCOMPARE(offsetof(CIInput, extraAudio) - offsetof(CIInput, mediaInfo),
             sizeof(AVFileMediaInfo) + 3 * sizeof(int32_t));
    QCOMPARE(sizeof(CIInput::extraAudio) / sizeof(ExtraAudioInput), size_t(8));
}

// `fieldSize` counts the terminating zero, so a field of 512 holds at most 511 bytes of text.
// `stored` is what must be readable afterwards, and `fits` is true only when nothing had to be
// cut.
void TstRecords::setText_data() {
    QTest::addColumn<int>("fieldSize");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("fits");

    const QByteArray path600 = QByteArray(600, 'p');
    QTest::newRow("600-byte path cut to 511") << 512 << path600 << path600.left(511) << false;
    QTest::newRow("511 bytes fit whole") << 512 << path600.left(511) << path600.left(511) << true;
    QTest::newRow("512 bytes do not fit") << 512 << path600.left(512) << path600.left(511) << false;

    // "é" is 2 bytes, "€" 3, U+1F600 4: a sequence crossing byte 511 is dropped whole.
    const QByteArray e2 = QByteArray("\xC3\xA9");
    const QByteArray e3 = QByteArray("\xE2\x82\xAC");
    const QByteArray e4 = QByteArray("\xF0\x9F\x98\x80");
    QTest::newRow("2-byte sequence at the boundary")
        << 512 << QByteArray(510, 'a') + e2 + "tail" << QByteArray(510, 'a') << false;
    // Here 509 + 2 = 511, so the sequence just fits and only the "x" is lost. Together with the
    // row before, this catches a cut that drops a complete last character.
    QTest::newRow("2-byte sequence ending at 511")
        << 512 << QByteArray(509, 'a') + e2 + "x" << QByteArray(509, 'a') + e2 << false;
    QTest::newRow("3-byte sequence at the boundary")
        << 512 << QByteArray(509, 'a') + e3 << QByteArray(509, 'a') << false;
    QTest::newRow("4-byte sequence at the boundary")
        << 512 << QByteArray(508, 'a') + e4 << QByteArray(508, 'a') << false;
    // Nine bytes go into a field with room for seven. Two whole sequences take six, and the
    // seventh byte stays zero instead of holding the start of the third.
    QTest::newRow("multibyte only") << 8 << e3 + e3 + e3 << e3 + e3 << false;

    const QByteArray codec40 = QByteArray("a_very_long_codec_name_that_exceeds_32b");
    QTest::newRow("codec name cut to 31") << 32 << codec40 << codec40.left(31) << false;
    QTest::newRow("short codec name") << 32 << QByteArray("h264") << QByteArray("h264") << true;
    QTest::newRow("empty") << 32 << QByteArray() << QByteArray() << true;
    // With no room for text the result is an empty string, yet `fits` is false because the "x" was
    // lost. Empty input, in the row before, does fit.
    QTest::newRow("one-byte field holds only the zero")
        << 1 << QByteArray("x") << QByteArray() << false;
}

void TstRecords::setText() {
    QFETCH(int, fieldSize);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, stored);
    QFETCH(bool, fits);

    // Guard bytes around the field catch any write beyond it.
    QByteArray buffer(fieldSize + 2, '\x5A');
    // The field starts one byte into the buffer, which leaves one guard byte before it and one
    // after it, at index `fieldSize + 1`.
    char* field = buffer.data() + 1;
    ffSetRecordText(field, static_cast<size_t>(fieldSize), text);

    QCOMPARE(QByteArray(field), stored);
    QCOMPARE(ffRecordTextFits(static_cast<size_t>(fieldSize), text), fits);
    // The whole rest of the field must be zero, not just the byte after the text. For "h264" in 32
    // bytes that is indexes 4 to 31.
    for (int i = stored.size(); i < fieldSize; ++i)
        QCOMPARE(field[i], '\0');
    QCOMPARE(buffer.at(0), '\x5A');
    QCOMPARE(buffer.at(fieldSize + 1), '\x5A');
}

void TstRecords::setTextClearsOldContent() {
    COOutput out;
    // Filling the record with a non-zero byte makes leftovers visible: in a zeroed record, a
    // setter that wrote only the text and one terminator would pass as well.
    std::memset(&out, 'x', sizeof(out));
    ffSetRecordText(out.format, QByteArray("mp4"));
    QCOMPARE(QByteArray(out.format), QByteArray("mp4"));
    // Reading by explicit length looks past the first zero: 3 bytes of text plus 29 zeros make up
    // the 32-byte field.
    QCOMPARE(QByteArray(out.format, sizeof(out.format)), QByteArray("mp4") + QByteArray(29, '\0'));
    // Four bytes of 'x' (0x78) read as one integer give this value, so a write running past
    // `format` into `audioOnly` would change it.
    QCOMPARE(out.audioOnly, 0x78787878); // the neighbour is untouched
    QVERIFY(ffRecordTextFits(out.path, QByteArray(511, 'p')));
    QVERIFY(!ffRecordTextFits(out.path, QByteArray(512, 'p')));
}

void TstRecords::readTextWithoutTerminator() {
    CI_Subtitle sub;
    std::memset(&sub, 0, sizeof(sub));
    // The ten digits fill the field, so reading must stop at the field's size and not search for a
    // zero. Storing "eng" afterwards must also clear the old digits, or "eng3456789" would come
    // back.
    std::memcpy(sub.language, "0123456789", 10); // full field, no zero byte
    QCOMPARE(ffRecordText(sub.language), QByteArray("0123456789"));
    ffSetRecordText(sub.language, QByteArray("eng"));
    QCOMPARE(ffRecordText(sub.language), QByteArray("eng"));
}

void TstRecords::itemPaths_data() {
    QTest::addColumn<QString>("itemPath");
    QTest::addColumn<QString>("filePath");
    QTest::addColumn<QString>("kind");
    QTest::newRow("file") << "ufile:/v/a.mp4"
                          << "/v/a.mp4"
                          << "file";
    // Removing every occurrence of the prefix would damage a file name that happens to contain it.
    QTest::newRow("only the leading prefix goes") << "ufile:/v/ufile:b.mp4"
                                                  << "/v/ufile:b.mp4"
                                                  << "file";
    QTest::newRow("DVD title") << "udvd:/d/DISC/3"
                               << "udvd:/d/DISC/3"
                               << "dvd";
    QTest::newRow("DVD chapter") << "udvd:/d/DISC/3:7"
                                 << "udvd:/d/DISC/3:7"
                                 << "dvd";
    QTest::newRow("playlist") << "ubd:/b/MOVIE/5"
                              << "ubd:/b/MOVIE/5"
                              << "bd";
    QTest::newRow("stream file") << "ubf:/b/MOVIE/00012"
                                 << "ubf:/b/MOVIE/00012"
                                 << "bd";
    QTest::newRow("apple") << "Apple:clip.mov"
                           << "Apple:clip.mov"
                           << "apple";
    // A path without a prefix passes through `toFilePath` unchanged, but its empty kind means that
    // none of the four checks may accept it.
    QTest::newRow("plain path") << "/v/a.mp4"
                                << "/v/a.mp4"
                                << "";
}

void TstRecords::itemPaths() {
    QFETCH(QString, itemPath);
    QFETCH(QString, filePath);
    QFETCH(QString, kind);
    QCOMPARE(MvItemPath::toFilePath(itemPath), filePath);
    QCOMPARE(MvItemPath::isFile(itemPath), kind == "file");
    QCOMPARE(MvItemPath::isDvd(itemPath), kind == "dvd");
    QCOMPARE(MvItemPath::isBd(itemPath), kind == "bd");
    QCOMPARE(MvItemPath::isApple(itemPath), kind == "apple");
    // This one takes the UTF-8 bytes kept in a record and is stricter than `toFilePath`: anything
    // without the file prefix, even a plain path, gives an empty string.
    QCOMPARE(MvItemPath::filePathOfRecord(itemPath.toUtf8()),
             kind == "file" ? filePath : QString());
}

void TstRecords::itemPathBuilders() {
    QCOMPARE(MvItemPath::fromFilePath("/v/ä.mp4"), QStringLiteral("ufile:/v/ä.mp4"));
    // The record form is the same item path as UTF-8 bytes; the "ä" takes two bytes there, so a
    // Latin-1 conversion would fail.
    QCOMPARE(MvItemPath::recordFromFilePath("/v/ä.mp4"), QStringLiteral("ufile:/v/ä.mp4").toUtf8());
    QCOMPARE(MvItemPath::dvdTitle("/d/DISC", 3), QStringLiteral("udvd:/d/DISC/3"));
    QCOMPARE(MvItemPath::dvdChapter("/d/DISC", 3, 12), QStringLiteral("udvd:/d/DISC/3:12"));
    QCOMPARE(MvItemPath::bdPlaylist("/b/MOVIE", 5), QStringLiteral("ubd:/b/MOVIE/5"));
    // The stream file is passed as text, unlike the playlist number, so its leading zeros survive.
    QCOMPARE(MvItemPath::bdStreamFile("/b/MOVIE", "00012"), QStringLiteral("ubf:/b/MOVIE/00012"));
    // Case: the engine and the items accept stream-file and DVD prefixes in any case.
    QVERIFY(!MvItemPath::isDvd("UDVD:/d/1"));
    QVERIFY(MvItemPath::isDvd("UDVD:/d/1", Qt::CaseInsensitive));
    QVERIFY(MvItemPath::isBdStreamFile("UBF:/b/1", Qt::CaseInsensitive));
}

// Nothing here needs a window system, so the tests run with a core application only. The moc
// include below is required because the `Q_OBJECT` class is defined in this source file.
QTEST_GUILESS_MAIN(TstRecords)
#include "tst_records.moc"
