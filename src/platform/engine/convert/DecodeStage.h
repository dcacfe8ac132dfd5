#pragma once

#include "common/AvPtr.h"
#include "convert/SourceReader.h"

#include <QString>

#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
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
        Frame,   // kind and frame are set; a null frame is the end mark of that stream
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

    // Waits for the next item. Frames of a dropped kind are skipped. Returns false only when
    // stop was set while waiting.
    bool next(Item& item, SourceReader::Kind& kind, AvFramePtr& frame, QString& error);

    // No more frames of kind are wanted: the reader stops decoding that stream, and frames
    // of it still queued are skipped.
    void drop(SourceReader::Kind kind);

private:
    struct Entry {
        Item item = Item::Frame;
        SourceReader::Kind kind = SourceReader::Kind::Video;
        AvFramePtr frame;
        QString error;
    };

    void threadMain();
    bool push(Entry entry);
    static size_t slot(SourceReader::Kind kind) {
        return kind == SourceReader::Kind::Video ? 0 : 1;
    }

    SourceReader& m_reader;
    const std::atomic<bool>& m_stop;
    const size_t m_capacity;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Entry> m_queue;
    bool m_quit = false; // guarded by m_mutex

    std::array<std::atomic<bool>, 2> m_dropped{};
    std::array<bool, 2> m_dropApplied{}; // the reader's side, used on its thread only
    std::thread m_thread;
};

} // namespace mvengine
