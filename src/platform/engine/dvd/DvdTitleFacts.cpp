#include "dvd/DvdTitleFacts.h"

#include "dvd/DvdDisc.h"

#include <QByteArray>

#include <memory>

namespace mvengine {

namespace {

void addChapter(AVFormatContext* fmt, int64_t start, int64_t end) {
    auto** list = static_cast<AVChapter**>(
        av_realloc_array(fmt->chapters, fmt->nb_chapters + 1, sizeof(AVChapter*)));
    if (!list)
        return;
    fmt->chapters = list;
    auto* c = static_cast<AVChapter*>(av_mallocz(sizeof(AVChapter)));
    if (!c)
        return;
    c->id = fmt->nb_chapters + 1;
    c->time_base = AV_TIME_BASE_Q;
    c->start = start;
    c->end = end;
    list[fmt->nb_chapters++] = c;
}

} // namespace

QString isoLanguage3(const QString& twoLetters) {
    // The bibliographic codes, as Matroska and MP4 store them.
    static const char* const table[][2] = {
        {"en", "eng"}, {"de", "ger"}, {"fr", "fre"}, {"es", "spa"}, {"it", "ita"}, {"pt", "por"},
        {"nl", "dut"}, {"sv", "swe"}, {"da", "dan"}, {"no", "nor"}, {"fi", "fin"}, {"pl", "pol"},
        {"cs", "cze"}, {"sk", "slo"}, {"hu", "hun"}, {"ro", "rum"}, {"el", "gre"}, {"tr", "tur"},
        {"ru", "rus"}, {"uk", "ukr"}, {"bg", "bul"}, {"hr", "hrv"}, {"sr", "srp"}, {"sl", "slv"},
        {"ja", "jpn"}, {"zh", "chi"}, {"ko", "kor"}, {"th", "tha"}, {"vi", "vie"}, {"ar", "ara"},
        {"he", "heb"}, {"hi", "hin"}, {"is", "ice"}, {"et", "est"}, {"lv", "lav"}, {"lt", "lit"},
        {"ca", "cat"}, {"eu", "baq"}, {"ga", "gle"}, {"la", "lat"}};
    const QString code = twoLetters.trimmed().toLower();
    for (const auto& row : table) {
        if (code == QLatin1String(row[0]))
            return QString::fromLatin1(row[1]);
    }
    return code;
}

void describeDvdTitle(const QString& itemPath, AVFormatContext* fmt) {
    QString path;
    int title = 0;
    int chapter = 0;
    if (!fmt || !parseDvdItemPath(itemPath, path, title, chapter))
        return;
    std::unique_ptr<DvdDisc> disc = DvdDisc::open(path, nullptr);
    if (!disc)
        return;
    const int64_t origin = fmt->start_time != AV_NOPTS_VALUE ? fmt->start_time : 0;
    const int chapters = chapter == 0 ? disc->chapterCount(title) : 0;
    if (fmt->nb_chapters == 0 && chapters > 1) {
        double at = 0.0;
        for (int c = 1; c <= chapters; ++c) {
            const double length = disc->seconds(title, c);
            addChapter(fmt, origin + static_cast<int64_t>(at * AV_TIME_BASE),
                       origin + static_cast<int64_t>((at + length) * AV_TIME_BASE));
            at += length;
        }
    }
    for (const DvdDisc::AudioStream& audio : disc->audioStreams(title)) {
        if (audio.language.isEmpty())
            continue;
        const QByteArray language = isoLanguage3(audio.language).toLatin1();
        for (unsigned i = 0; i < fmt->nb_streams; ++i) {
            AVStream* st = fmt->streams[i];
            if (st->codecpar->codec_type == AVMEDIA_TYPE_AUDIO && st->id == audio.startCode)
                av_dict_set(&st->metadata, "language", language.constData(),
                            AV_DICT_DONT_OVERWRITE);
        }
    }
}

} // namespace mvengine
