/*
 * A worker thread steps the reader and pushes what it yields into a bounded queue, which next()
 * empties on the caller's side. One mutex and one condition variable serve both directions, while
 * drop requests cross over as atomic flags that the worker passes to the reader between two steps.
 * An End or Failed entry is the last one: the worker finishes after it, so a further next() would
 * wait until the stop flag is set.
 */
#include "convert/DecodeStage.h"

#include "common/AvError.h"
#include "common/AvLog.h"

#include <chrono>
#include <memory>

namespace mvengine {

namespace {
// How often a waiting side looks at the stop flag, which is set without notifying.
constexpr std::chrono::milliseconds kStopPoll{20};
} // namespace

DecodeStage::DecodeStage(SourceReader& reader, const std::atomic<bool>& stop, int capacity)
    : m_reader(reader)
    , m_stop(stop)
    , m_capacity(static_cast<size_t>(std::max(capacity, 2)))
    , m_slots(1 + static_cast<size_t>(std::max(1, reader.audioTrackCount())))
    , m_dropped(new std::atomic<bool>[m_slots]())
    , m_dropApplied(new bool[m_slots]()) {
    // The reader's messages and FFmpeg's lines go where the caller's go.
    const AvLogSinkScope* scope = AvLogSinkScope::current();
    // Sink and level are copied out here and captured by value, so the worker doesn't depend on
    // the caller's scope object staying alive.
    AvLogSink sink = scope ? scope->sink() : AvLogSink();
    const int level = scope ? scope->maxLevel() : 0;
    m_thread = std::thread([this, sink = std::move(sink), level] {
        std::unique_ptr<AvLogSinkScope> log;
        if (sink)
            log = std::make_unique<AvLogSinkScope>(sink, level);
        threadMain();
    });
}

DecodeStage::~DecodeStage() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A worker blocked on a full queue wakes and gives up; one in the middle of a step
        // finishes that step up to its next push.
        m_quit = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void DecodeStage::drop(SourceReader::Kind kind, int track) {
    const size_t i = slot(kind, track);
    if (i < m_slots)
        m_dropped[i].store(true);
}

bool DecodeStage::push(Entry entry) {
    std::unique_lock<std::mutex> lock(m_mutex);
    // The stop flag matters only while the queue is full; with room left, the entry is still
    // queued. On false the entry is destroyed together with its frame or packet.
    while (!m_quit && m_queue.size() >= m_capacity) {
        if (m_stop.load())
            return false;
        m_changed.wait_for(lock, kStopPoll);
    }
    if (m_quit)
        return false;
    m_queue.push_back(std::move(entry));
    lock.unlock();
    m_changed.notify_all();
    return true;
}

void DecodeStage::threadMain() {
    bool aborted = false;
    auto handler = [this, &aborted](SourceReader::Kind kind, int track, AVFrame* frame) -> int {
        const size_t i = slot(kind, track);
        // Answering 0 lets the reader carry on; the frame is not taken over.
        if (i >= m_slots || m_dropped[i].load())
            return 0;
        Entry entry;
        entry.item = Item::Frame;
        entry.kind = kind;
        entry.track = track;
        if (frame) {
            entry.frame = makeFrame();
            if (!entry.frame)
                return AVERROR(ENOMEM);
            // Moving the reference hands over the picture or sound data without copying it and
            // leaves the reader's frame blank.
            av_frame_move_ref(entry.frame.get(), frame);
        }
        if (!push(std::move(entry))) {
            aborted = true;
            // The error unwinds stepTracks(), and the flag tells this exit from a real read
            // failure, so no Failed entry is queued for it.
            return AVERROR_EXIT;
        }
        return 0;
    };
    auto packets = [this, &aborted](int subtitle, AVPacket* packet) -> int {
        Entry entry;
        entry.item = Item::Packet;
        entry.track = subtitle;
        entry.packet = makePacket();
        if (!entry.packet)
            return AVERROR(ENOMEM);
        av_packet_move_ref(entry.packet.get(), packet);
        if (!push(std::move(entry))) {
            aborted = true;
            return AVERROR_EXIT;
        }
        return 0;
    };

    while (!m_stop.load()) {
        // Applied here because only this thread may touch the reader. Slot 0 is the video and slot
        // 3 is sound track 2; m_dropApplied keeps each drop to one call.
        for (size_t i = 0; i < m_slots; ++i) {
            if (m_dropped[i].load() && !m_dropApplied[i]) {
                if (i == 0)
                    m_reader.drop(SourceReader::Kind::Video);
                else
                    m_reader.dropTrack(static_cast<int>(i) - 1);
                m_dropApplied[i] = true;
            }
        }
        QString why;
        const int ret = m_reader.stepTracks(handler, packets, &why);
        if (aborted)
            return;
        Entry entry;
        if (ret == AVERROR_EOF) {
            entry.item = Item::End;
        } else if (ret < 0) {
            entry.item = Item::Failed;
            entry.error = why;
            if (entry.error.isEmpty())
                entry.error = avErrorText(ret);
        } else {
            entry.item = Item::StepEnd;
        }
        const bool last = entry.item != Item::StepEnd;
        if (!push(std::move(entry)) || last)
            return;
    }
}

bool DecodeStage::next(Output& out) {
    std::unique_lock<std::mutex> lock(m_mutex);
    while (true) {
        // Entries already queued are still handed out after a stop; the flag is looked at only
        // when nothing is left.
        while (m_queue.empty()) {
            if (m_stop.load())
                return false;
            m_changed.wait_for(lock, kStopPoll);
        }
        Entry entry = std::move(m_queue.front());
        m_queue.pop_front();
        // The null end mark of a dropped stream is skipped as well. Removing the entry made room,
        // so the worker is woken.
        if (entry.item == Item::Frame && m_dropped[slot(entry.kind, entry.track)].load()) {
            m_changed.notify_all();
            continue;
        }
        lock.unlock();
        m_changed.notify_all();
        out = std::move(entry);
        return true;
    }
}

} // namespace mvengine
