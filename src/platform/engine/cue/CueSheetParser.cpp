#include "cue/CueSheetParser.h"

#include "common/AvLog.h"

extern "C" {
#include <libavutil/log.h>
#include <libcue.h>
}

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <memory>
#include <mutex>

namespace mvengine {

namespace {

// Larger files are not CUE sheets; refusing them keeps a stray file from being read whole.
constexpr qint64 kMaxSheetBytes = 1024 * 1024;
constexpr double kFramesPerSecond = 75.0;
// What a CUE sheet may number; the parser underneath drops further tracks on its own.
constexpr int kMaxTracks = 99;

// Looks at the TRACK and INDEX lines the parser underneath would cut or misread without a
// word: more tracks than a sheet holds, an INDEX that is no mm:ss:ff time.
QString checkLines(const QByteArray& text) {
    static const QRegularExpression trackLine(QStringLiteral("^\\s*TRACK\\s"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression indexLine(QStringLiteral("^\\s*INDEX\\s+(\\S+)\\s*(\\S*)"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression time(
        QStringLiteral("^([0-9]{1,3}):([0-5]?[0-9]):([0-9]{1,2})$"));
    int tracks = 0;
    for (const QByteArray& raw : text.split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (trackLine.match(line).hasMatch()) {
            ++tracks;
            continue;
        }
        const QRegularExpressionMatch index = indexLine.match(line);
        if (!index.hasMatch())
            continue;
        const QRegularExpressionMatch at = time.match(index.captured(2));
        if (!at.hasMatch() || at.captured(3).toInt() >= 75)
            return CueSheetParser::tr("track %1 has an INDEX that is no time: \"%2\"")
                .arg(QString::number(std::max(tracks, 1)), line.trimmed());
    }
    if (tracks > kMaxTracks)
        return CueSheetParser::tr("the sheet has %1 tracks; a CUE sheet holds at most %2")
            .arg(QString::number(tracks), QString::number(kMaxTracks));
    return QString();
}

std::mutex& parserMutex() {
    static std::mutex mutex;
    return mutex;
}

struct CdDeleter {
    void operator()(Cd* cd) const { cd_delete(cd); }
};

QString cdText(Cdtext* text, Pti pti) {
    if (!text)
        return {};
    const char* value = cdtext_get(pti, text);
    return value ? QString::fromUtf8(value).trimmed() : QString();
}

bool decodes(QStringConverter::Encoding encoding, const QByteArray& bytes, QString& out) {
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    out = decoder.decode(bytes);
    return !decoder.hasError();
}

} // namespace

QByteArray CueSheetParser::toUtf8(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return bytes.mid(3);
    QString text;
    if (bytes.startsWith("\xFF\xFE") && decodes(QStringConverter::Utf16LE, bytes.mid(2), text))
        return text.toUtf8();
    if (bytes.startsWith("\xFE\xFF") && decodes(QStringConverter::Utf16BE, bytes.mid(2), text))
        return text.toUtf8();
    if (decodes(QStringConverter::Utf8, bytes, text))
        return bytes;
    return QString::fromLatin1(bytes).toUtf8();
}

CueSheet CueSheetParser::parse(const QByteArray& bytes) {
    CueSheet sheet;
    QByteArray text = toUtf8(bytes);
    // libcue stops at a zero byte and rejects a last line without its line end.
    const qsizetype zero = text.indexOf('\0');
    if (zero >= 0)
        text.truncate(zero);
    text.append('\n');

    sheet.error = checkLines(text);
    if (!sheet.error.isEmpty())
        return sheet;

    std::lock_guard<std::mutex> lock(parserMutex());
    std::unique_ptr<Cd, CdDeleter> cd(cue_parse_string(text.constData()));
    if (!cd) {
        sheet.error = CueSheetParser::tr("the text is no CUE sheet");
        return sheet;
    }
    sheet.title = cdText(cd_get_cdtext(cd.get()), PTI_TITLE);
    sheet.performer = cdText(cd_get_cdtext(cd.get()), PTI_PERFORMER);
    const int count = cd_get_ntrack(cd.get());
    QList<CueSheet::Track> all;
    QList<long> frames; // the parser's own length of each track, -1 for none
    for (int i = 1; i <= count; ++i) {
        const Track* track = cd_get_track(cd.get(), i);
        if (!track || track_get_start(track) < 0 || !track_get_filename(track)) {
            CueSheet failed;
            failed.error = CueSheetParser::tr("track %1 has no file or no start (INDEX 01)")
                               .arg(QString::number(i));
            engineLog(AV_LOG_WARNING, failed.error);
            return failed;
        }
        CueSheet::Track entry;
        entry.fileName = QString::fromUtf8(track_get_filename(track));
        entry.start = track_get_start(track) / kFramesPerSecond;
        entry.title = cdText(track_get_cdtext(track), PTI_TITLE);
        entry.performer = cdText(track_get_cdtext(track), PTI_PERFORMER);
        all.append(entry);
        frames.append(track_get_length(track));
    }
    // A track ends where the next one of its file begins (at its pregap, when it has one);
    // only the last track of a file runs to the file's end. A track that would last no time
    // is left out and said so, never stretched to the end of the file.
    for (int i = 0; i < all.size(); ++i) {
        CueSheet::Track entry = all.at(i);
        const bool nextInFile = i + 1 < all.size() && all.at(i + 1).fileName == entry.fileName;
        if (nextInFile) {
            const double gap = all.at(i + 1).start - entry.start;
            const double length = frames.at(i) >= 0 ? frames.at(i) / kFramesPerSecond : gap;
            if (gap <= 0.0 || length <= 0.0) {
                sheet.skipped << CueSheetParser::tr(
                                     "Track %1 lasts no time (its INDEX is not before the "
                                     "next track's); it is left out.")
                                     .arg(QString::number(i + 1));
                continue;
            }
            entry.length = std::min(length, gap);
        } else {
            entry.length = -1.0;
        }
        sheet.tracks.append(entry);
    }
    for (const QString& note : std::as_const(sheet.skipped))
        engineLog(AV_LOG_WARNING, note);
    if (sheet.tracks.isEmpty())
        sheet.error = sheet.skipped.isEmpty() ? CueSheetParser::tr("the sheet names no track")
                                              : sheet.skipped.join(QLatin1Char(' '));
    return sheet;
}

CueSheet CueSheetParser::parseFile(const QString& path) {
    QFile file(path);
    CueSheet failed;
    if (!file.open(QIODevice::ReadOnly)) {
        failed.error = CueSheetParser::tr("the sheet cannot be read: %1").arg(file.errorString());
    } else if (file.size() > kMaxSheetBytes) {
        failed.error = CueSheetParser::tr("the file is too large to be a CUE sheet");
    } else {
        return parse(file.read(kMaxSheetBytes));
    }
    engineLog(AV_LOG_WARNING, QStringLiteral("CUE sheet %1: %2").arg(path, failed.error));
    return failed;
}

} // namespace mvengine
