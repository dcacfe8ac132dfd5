/*
 * Fills in the chapter list of an opened demuxer from the lengths in the disc's tables. Chapters
 * are laid end to end from the stream's start time, and a list the demuxer already has is left
 * alone.
 */
#include "dvd/DvdTitleFacts.h"

#include "dvd/DvdDisc.h"

#include <memory>

namespace mvengine {

namespace {

void addChapter(AVFormatContext* fmt, int64_t start, int64_t end) {
    auto** list = static_cast<AVChapter**>(
        av_realloc_array(fmt->chapters, fmt->nb_chapters + 1, sizeof(AVChapter*)));
    if (!list)
        return;
    // Stored at once, since the old array may have moved, even if the next allocation fails.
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
        // Lengths of 60 and 90 seconds give chapters from 0 to 60 and from 60 to 150, each moved
        // by origin.
        for (int c = 1; c <= chapters; ++c) {
            const double length = disc->seconds(title, c);
            addChapter(fmt, origin + static_cast<int64_t>(at * AV_TIME_BASE),
                       origin + static_cast<int64_t>((at + length) * AV_TIME_BASE));
            at += length;
        }
    }
}

} // namespace mvengine
