#pragma once

#include "common/AvPtr.h"
#include "pipeline/FilterGraphDesc.h"

#include <QCoreApplication>
#include <QString>

#include <vector>

namespace mvengine {

// A configured libavfilter graph made from a FilterGraphDesc: frames are pushed into its
// source node and pulled from its sink node. Not thread-safe; one thread drives it.
class FilterGraph {
    Q_DECLARE_TR_FUNCTIONS(FilterGraph)

public:
    // False with a readable reason in *error when a filter is missing, refuses an option or
    // the graph cannot be configured.
    bool build(const FilterGraphDesc& desc, QString* error);
    // Threads the filters of the next build may use, 0 = as many as the library likes.
    void setThreads(int threads) { m_threads = threads; }

    bool hasSource() const { return m_source != nullptr; }

    // Pushes a frame (taking its references; the frame is reset) or, with null, the end.
    int push(AVFrame* frame);
    // Ends the input at pts (in the source's time base): the end of the last frame, so that
    // a frame-rate filter keeps the last frame its full time.
    int close(int64_t pts);
    // Pushes the single picture of the picture node, then its end.
    int pushPicture(AVFrame* picture);
    // A filtered frame, or AVERROR(EAGAIN) when more input is needed, AVERROR_EOF at the end.
    int pull(AVFrame* frame);

    AVRational sinkTimeBase() const;
    bool built() const { return m_graph != nullptr; }

private:
    AvFilterGraphPtr m_graph;
    int m_threads = 0;
    AVFilterContext* m_source = nullptr;
    AVFilterContext* m_picture = nullptr;
    AVFilterContext* m_sink = nullptr;
};

} // namespace mvengine
