/*
 * Turns a graph description into a running libavfilter graph and moves frames through it. build
 * creates and starts the filters in node order, links them, configures the graph and only then
 * publishes the end points that push, pushPicture and pull use. The filter contexts belong to the
 * graph, so the raw pointers are valid just as long as it is.
 */
#include "pipeline/FilterGraph.h"

#include "common/AvError.h"
#include "common/CNumericLocale.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/opt.h>
}

namespace mvengine {

bool FilterGraph::build(const FilterGraphDesc& desc, QString* error) {
    // Option values and filter expressions are parsed with '.' as the decimal point.
    const CNumericLocale numbers;
    m_graph.reset(avfilter_graph_alloc());
    // These pointed into the graph that was just replaced.
    m_source = m_picture = m_sink = nullptr;
    // Puts the object back to the unbuilt state on an error, so a half-made graph is never used.
    auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        m_graph.reset();
        m_source = m_picture = m_sink = nullptr;
        return false;
    };
    if (!m_graph)
        return fail(FilterGraph::tr("out of memory for the filter graph"));
    // libavfilter needs the thread count before the first filter is added to the graph.
    if (m_threads > 0)
        m_graph->nb_threads = m_threads;

    // Filled in node order, so a node's index in the description is also its index here; links and
    // end points depend on that.
    std::vector<AVFilterContext*> contexts;
    contexts.reserve(desc.nodes.size());
    for (size_t i = 0; i < desc.nodes.size(); ++i) {
        const FilterNode& node = desc.nodes[i];
        const AVFilter* filter = avfilter_get_by_name(node.filter.c_str());
        if (!filter)
            return fail(FilterGraph::tr("the filter \"%1\" is not available")
                            .arg(QString::fromStdString(node.filter)));
        // The index keeps names apart when a filter occurs twice, as in f4_scale and f7_scale.
        const std::string name = "f" + std::to_string(i) + "_" + node.filter;
        AVFilterContext* ctx = avfilter_graph_alloc_filter(m_graph.get(), filter, name.c_str());
        if (!ctx)
            return fail(FilterGraph::tr("out of memory for the filter \"%1\"")
                            .arg(QString::fromStdString(node.filter)));
        for (const auto& [key, value] : node.options) {
            // Options must be set between allocation and init, because init reads them. The child
            // search reaches the filter's own options, which lie in its private data.
            const int ret = av_opt_set(ctx, key.c_str(), value.c_str(), AV_OPT_SEARCH_CHILDREN);
            if (ret < 0)
                return fail(FilterGraph::tr("the filter \"%1\" refused %2=%3: %4")
                                .arg(QString::fromStdString(node.filter),
                                     QString::fromStdString(key), QString::fromStdString(value),
                                     avErrorText(ret)));
        }
        const int ret = avfilter_init_str(ctx, nullptr);
        if (ret < 0)
            return fail(FilterGraph::tr("the filter \"%1\" could not start: %2")
                            .arg(QString::fromStdString(node.filter), avErrorText(ret)));
        contexts.push_back(ctx);
    }
    const int count = static_cast<int>(contexts.size());
    for (const FilterLink& l : desc.links) {
        if (l.from < 0 || l.from >= count || l.to < 0 || l.to >= count)
            return fail(FilterGraph::tr("broken filter graph description"));
        const int ret =
            avfilter_link(contexts[static_cast<size_t>(l.from)], static_cast<unsigned>(l.fromPad),
                          contexts[static_cast<size_t>(l.to)], static_cast<unsigned>(l.toPad));
        if (ret < 0)
            return fail(FilterGraph::tr("filters could not be linked: %1").arg(avErrorText(ret)));
    }
    // A graph must have a sink, while source and picture may be absent and then stay null.
    if (desc.sink < 0 || desc.sink >= count)
        return fail(FilterGraph::tr("the filter graph has no output"));
    // Checks the links and settles formats and sizes between the filters, so it has to come after
    // the last link.
    const int ret = avfilter_graph_config(m_graph.get(), nullptr);
    if (ret < 0)
        return fail(
            FilterGraph::tr("the filter graph could not be configured: %1").arg(avErrorText(ret)));
    if (desc.source >= 0 && desc.source < count)
        m_source = contexts[static_cast<size_t>(desc.source)];
    if (desc.picture >= 0 && desc.picture < count)
        m_picture = contexts[static_cast<size_t>(desc.picture)];
    m_sink = contexts[static_cast<size_t>(desc.sink)];
    return true;
}

int FilterGraph::push(AVFrame* frame) {
    if (!m_source)
        return AVERROR(EINVAL);
    return av_buffersrc_add_frame_flags(m_source, frame, 0);
}

int FilterGraph::close(int64_t pts) {
    if (!m_source)
        return AVERROR(EINVAL);
    // The push flag sends the end through the graph at once instead of leaving it for the next
    // request.
    return av_buffersrc_close(m_source, pts, AV_BUFFERSRC_FLAG_PUSH);
}

int FilterGraph::pushPicture(AVFrame* picture) {
    if (!m_picture)
        return AVERROR(EINVAL);
    int ret = av_buffersrc_add_frame_flags(m_picture, picture, 0);
    // The end follows directly, since no second picture will come. The overlay made by
    // buildVideoPipeline repeats the last picture after that.
    if (ret >= 0)
        ret = av_buffersrc_add_frame_flags(m_picture, nullptr, 0);
    return ret;
}

int FilterGraph::pull(AVFrame* frame) {
    // Without a graph the answer is the end of the stream, so a loop that pulls until the end
    // stops.
    if (!m_sink)
        return AVERROR_EOF;
    return av_buffersink_get_frame_flags(m_sink, frame, 0);
}

AVRational FilterGraph::sinkTimeBase() const {
    return m_sink ? av_buffersink_get_time_base(m_sink) : AVRational{1, 1};
}

} // namespace mvengine
