/*
 * Rewrites source metadata for a new file: tags are filtered and renamed to generic keys, and
 * chapters are cut, shifted to the output's timeline and handed to the muxer. keptTags builds a
 * fresh dictionary from a source's, and mergeTags fills the gaps of an existing one.
 * appendChapters adds one source's chapters to a list that several sources can share, and
 * setChapters turns that list into the muxer's own structures. ChapterMark, in seconds, is the
 * form between the two.
 */
#include "convert/KeptTags.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cmath>

namespace mvengine {

namespace {

// Names sources use for the common tags, and the generic name muxers know.
struct Alias {
    const char* name;
    const char* generic;
};
constexpr Alias kAliases[] = {
    {"title", "title"},
    {"artist", "artist"},
    {"album", "album"},
    {"album_artist", "album_artist"},
    {"albumartist", "album_artist"},
    {"album artist", "album_artist"},
    {"track", "track"},
    {"tracknumber", "track"},
    {"part_number", "track"},
    {"date", "date"},
    {"year", "date"},
    {"date_released", "date"},
    {"date_recorded", "date"},
    {"comment", "comment"},
    {"description", "comment"},
    {"genre", "genre"},
    {"composer", "composer"},
    {"language", "language"},
    {"copyright", "copyright"},
    {"disc", "disc"},
    {"discnumber", "disc"},
};

// Entries that describe the source file itself, not its content.
bool technical(const QByteArray& key) {
    static const char* const names[] = {"encoder",           "major_brand",      "minor_version",
                                        "compatible_brands", "duration",         "bps",
                                        "number_of_frames",  "number_of_bytes",  "handler_name",
                                        "vendor_id",         "encoding_settings"};
    for (const char* n : names) {
        if (key == n)
            return true;
    }
    // Statistics entries can carry a language suffix: "BPS-eng", lowered to "bps-eng", is caught
    // here and not by the list.
    return key.startsWith("_statistics") || key.startsWith("bps-") || key.startsWith("duration-") ||
           key.startsWith("number_of_");
}

// The ISO 639-2 code that containers store for a two-letter code (as disc tables give
// them); the code itself when it is not known.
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
    // Three-letter codes come through here too, trimmed and in lower case: "DEU" gives "deu",
    // while "de" gives "ger" above.
    return code;
}

} // namespace

// The result holds null when nothing is kept, since the first entry set creates the dictionary.
// FFmpeg compares dictionary keys without regard to case, so "Title" and "title" are one entry.
AvDictionaryPtr keptTags(const AVDictionary* source) {
    AVDictionary* out = nullptr;
    const AVDictionaryEntry* e = nullptr;
    // Generic names first, so that "title" wins over a second spelling of it.
    std::vector<std::pair<std::string, std::string>> later;
    while ((e = av_dict_get(source, "", e, AV_DICT_IGNORE_SUFFIX))) {
        if (!e->value || !*e->value)
            continue;
        const QByteArray lower = QByteArray(e->key).toLower();
        if (technical(lower))
            continue;
        const char* generic = nullptr;
        for (const Alias& a : kAliases) {
            if (lower == a.name)
                generic = a.generic;
        }
        if (lower == "language") {
            const QByteArray code = isoLanguage3(QString::fromUtf8(e->value)).toLatin1();
            av_dict_set(&out, "language", code.constData(), 0);
        } else if (generic && lower == generic)
            av_dict_set(&out, generic, e->value, 0);
        else if (generic)
            later.emplace_back(generic, e->value);
        else
            later.emplace_back(e->key, e->value);
    }
    // These do not replace an entry, so the generic spelling wins, then the first alternative in
    // source order: TRACKNUMBER=3 followed by PART_NUMBER=5 gives track 3.
    for (const auto& [key, value] : later)
        av_dict_set(&out, key.c_str(), value.c_str(), AV_DICT_DONT_OVERWRITE);
    return AvDictionaryPtr(out);
}

void mergeTags(const AVDictionary* source, AvDictionaryPtr* target) {
    // av_dict_set may create the dictionary or change the pointer to it, so ownership is taken out
    // of target and given back after the loop.
    AVDictionary* dict = target->release();
    const AVDictionaryEntry* e = nullptr;
    while ((e = av_dict_get(source, "", e, AV_DICT_IGNORE_SUFFIX)))
        av_dict_set(&dict, e->key, e->value, AV_DICT_DONT_OVERWRITE);
    target->reset(dict);
}

void appendChapters(const AVFormatContext* source, int64_t fileStart, const SourceSpan& span,
                    double length, double offset, std::vector<ChapterMark>* chapters) {
    if (!source)
        return;
    const double from = span.start;
    const double to = span.start + (span.length > 0.0 ? span.length : length);
    // Chapter times count on the container's clock, while the span counts from the file's start,
    // so the start time is taken off.
    const double start0 = static_cast<double>(fileStart) / AV_TIME_BASE;
    for (unsigned i = 0; i < source->nb_chapters; ++i) {
        const AVChapter* c = source->chapters[i];
        const double tb = av_q2d(c->time_base);
        const double start = c->start * tb - start0;
        double end = c->end * tb - start0;
        // A chapter without a usable end runs to the end of the part.
        if (end <= start)
            end = to;
        // A chapter that begins in the last moments of the part would be an empty mark.
        if (end <= from || start >= to - 0.01)
            continue;
        ChapterMark mark;
        // Example: a part of 30 seconds from 60, placed at offset 10, and a chapter from 50 to 70
        // give a mark from 10 to 20.
        mark.start = std::max(start, from) - from + offset;
        mark.end = std::min(end, to) - from + offset;
        if (const AVDictionaryEntry* t = av_dict_get(c->metadata, "title", nullptr, 0))
            mark.title = t->value;
        chapters->push_back(std::move(mark));
    }
}

// Expects a muxer without chapters: the array has room for this list only, and filling starts at
// nb_chapters.
bool setChapters(AVFormatContext* muxer, const std::vector<ChapterMark>& chapters) {
    if (chapters.empty())
        return true;
    auto** list = static_cast<AVChapter**>(av_calloc(chapters.size(), sizeof(AVChapter*)));
    if (!list)
        return false;
    // Attached before it is filled, and counted entry by entry, so after a failed allocation the
    // muxer still owns what was made and frees it with its context.
    muxer->chapters = list;
    for (const ChapterMark& mark : chapters) {
        auto* c = static_cast<AVChapter*>(av_mallocz(sizeof(AVChapter)));
        if (!c)
            return false;
        c->id = static_cast<int64_t>(muxer->nb_chapters) + 1;
        c->time_base = AVRational{1, 1000};
        c->start = std::llround(mark.start * 1000.0);
        // A mark is at least one millisecond long even if both times round alike: 1.0001 to 1.0004
        // becomes 1000 to 1001.
        c->end = std::max<int64_t>(c->start + 1, std::llround(mark.end * 1000.0));
        if (!mark.title.empty())
            av_dict_set(&c->metadata, "title", mark.title.c_str(), 0);
        list[muxer->nb_chapters++] = c;
    }
    return true;
}

} // namespace mvengine
