/*
 * Lists the streams of a source by opening it and copying what the demuxer found into plain
 * entries. A disc item is handed to the helper process, and the inProcess test lets the helper
 * itself go on to the direct way.
 */
#include "common/StreamList.h"

#include "common/AvInterrupt.h"
#include "common/DiscChild.h"
#include "common/DiscItemChild.h"
#include "common/InputOpener.h"

namespace mvengine {

bool listStreams(const QString& itemPath, const std::atomic<bool>* stop,
                 std::vector<StreamEntry>& out) {
    // Opening a disc's title parses its tables: that happens in the disc reader helper.
    if (isDiscItemPath(itemPath) && !DiscChild::inProcess())
        return listStreamsInChild(itemPath, stop, out);
    // Cleared before the open, so a failure leaves an empty list and not the entries of an earlier
    // call.
    out.clear();
    AvInterrupt interrupt(std::chrono::milliseconds(20000), stop);
    AvInputFormatContextPtr fmt;
    if (!InputOpener::open(itemPath, interrupt, fmt, nullptr))
        return false;
    for (unsigned i = 0; i < fmt->nb_streams; ++i) {
        const AVStream* st = fmt->streams[i];
        StreamEntry e;
        e.index = static_cast<int>(i);
        e.containerId = st->id;
        e.type = st->codecpar->codec_type;
        e.codec = QString::fromUtf8(avcodec_get_name(st->codecpar->codec_id));
        if (const AVDictionaryEntry* lang = av_dict_get(st->metadata, "language", nullptr, 0))
            e.language = QString::fromUtf8(lang->value);
        out.push_back(e);
    }
    return true;
}

// When two streams share a container id, the first in the list wins.
int indexOfContainerId(const std::vector<StreamEntry>& list, int containerId) {
    for (const StreamEntry& e : list) {
        if (e.containerId == containerId)
            return e.index;
    }
    return -1;
}

} // namespace mvengine
