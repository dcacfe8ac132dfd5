#include "cue/CueSheetParser.h"

#include "common/AvLog.h"

extern "C" {
#include <libavutil/log.h>
#include <libcue.h>
}

#include <QFile>
#include <QStringDecoder>

#include <memory>
#include <mutex>

namespace mvengine {

namespace {

// Larger files are not CUE sheets; refusing them keeps a stray file from being read whole.
constexpr qint64 kMaxSheetBytes = 1024 * 1024;
constexpr double kFramesPerSecond = 75.0;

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

    std::lock_guard<std::mutex> lock(parserMutex());
    std::unique_ptr<Cd, CdDeleter> cd(cue_parse_string(text.constData()));
    if (!cd)
        return sheet;
    sheet.title = cdText(cd_get_cdtext(cd.get()), PTI_TITLE);
    sheet.performer = cdText(cd_get_cdtext(cd.get()), PTI_PERFORMER);
    const int count = cd_get_ntrack(cd.get());
    for (int i = 1; i <= count; ++i) {
        const Track* track = cd_get_track(cd.get(), i);
        if (!track || track_get_start(track) < 0 || !track_get_filename(track)) {
            engineLog(AV_LOG_WARNING,
                      QStringLiteral("CUE sheet track %1 has no file or start").arg(i));
            return CueSheet();
        }
        CueSheet::Track entry;
        entry.fileName = QString::fromUtf8(track_get_filename(track));
        entry.start = track_get_start(track) / kFramesPerSecond;
        const long length = track_get_length(track);
        entry.length = length >= 0 ? length / kFramesPerSecond : -1.0;
        entry.title = cdText(track_get_cdtext(track), PTI_TITLE);
        entry.performer = cdText(track_get_cdtext(track), PTI_PERFORMER);
        sheet.tracks.append(entry);
    }
    return sheet;
}

CueSheet CueSheetParser::parseFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxSheetBytes) {
        engineLog(AV_LOG_WARNING, QStringLiteral("cannot read CUE sheet %1").arg(path));
        return CueSheet();
    }
    return parse(file.read(kMaxSheetBytes));
}

} // namespace mvengine
