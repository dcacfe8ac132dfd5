#pragma once

#include "common/AvPtr.h"
#include "convert/SourceReader.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace mvengine {

// Runs a SourceReader's demuxing and decoding on a thread of its own and hands the frames
// over through a small bounded queue, so that decoding goes on while the caller filters and
// encodes. The frames come out in exactly the order the reader produced them, with a mark
// after every packet read, so the caller sees the same sequence as when it steps the reader
// itself. Memory stays flat: the reader waits while the queue is full.
class DecodeStage {
public:
    enum class Item {
        Frame,   // kind, track and frame are set; a null frame is the end mark of that stream
        Packet,  // track (the kept subtitle's index) and packet are set
        StepEnd, // the frames of one packet have all been handed over
        End,     // every wanted stream has ended
        Failed,  // reading failed; error says why
    };

    // reader must be seeked and its unwanted streams dropped before; it is used only by the
    // stage's thread until the stage is destroyed. stop ends waiting at once.
    DecodeStage(SourceReader& reader, const std::atomic<bool>& stop, int capacity = 16);
    // Stops the thread and waits for it; the reader can be used again afterwards.
    ~DecodeStage();
    DecodeStage(const DecodeStage&) = delete;
    DecodeStage& operator=(const DecodeStage&) = delete;

    // The next item as handed over.
    struct Output {
        Item item = Item::End;
        SourceReader::Kind kind = SourceReader::Kind::Video;
        int track = 0;
        AvFramePtr frame;
        AvPacketPtr packet;
        QString error;
    };

    // Waits for the next item. Frames of a dropped stream are skipped. Returns false only
    // when stop was set while waiting.
    bool next(Output& out);

    // No more frames of kind (for Audio: of sound track track) are wanted: the reader stops
    // decoding that stream, and frames of it still queued are skipped.
    void drop(SourceReader::Kind kind, int track = 0);

private:
    using Entry = Output;

    void threadMain();
    bool push(Entry entry);
    size_t slot(SourceReader::Kind kind, int track) const {
        return kind == SourceReader::Kind::Video ? 0 : 1 + static_cast<size_t>(track);
    }

    SourceReader& m_reader;
    const std::atomic<bool>& m_stop;
    const size_t m_capacity;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Entry> m_queue;
    bool m_quit = false; // guarded by m_mutex

    const size_t m_slots; // the video and every sound track
    std::unique_ptr<std::atomic<bool>[]> m_dropped;
    std::unique_ptr<bool[]> m_dropApplied; // the reader's side, used on its thread only
    std::thread m_thread;
};

} // namespace mvengine
