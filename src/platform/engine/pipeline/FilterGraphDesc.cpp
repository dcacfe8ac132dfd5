/*
 * Builds and searches a filter graph held as plain data. Nodes are only appended by these methods,
 * so an index returned by add or chain stays valid for later links.
 */
#include "pipeline/FilterGraphDesc.h"

namespace mvengine {

int FilterGraphDesc::add(std::string filter,
                         std::vector<std::pair<std::string, std::string>> options) {
    nodes.push_back(FilterNode{std::move(filter), std::move(options)});
    return static_cast<int>(nodes.size()) - 1;
}

void FilterGraphDesc::link(int from, int to, int fromPad, int toPad) {
    links.push_back(FilterLink{from, fromPad, to, toPad});
}

// A negative after gives an unlinked node, which lets a chain start here. For other pads, use add
// and link, as the eye views of a 3D pair do.
int FilterGraphDesc::chain(int after, std::string filter,
                           std::vector<std::pair<std::string, std::string>> options) {
    const int node = add(std::move(filter), std::move(options));
    if (after >= 0)
        link(after, node);
    return node;
}

int FilterGraphDesc::find(const std::string& filter) const {
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].filter == filter)
            return static_cast<int>(i);
    }
    return -1;
}

// An unknown node index also gives an empty text, so the result of find can be passed on untested.
std::string FilterGraphDesc::option(int node, const std::string& key) const {
    if (node < 0 || node >= static_cast<int>(nodes.size()))
        return {};
    for (const auto& [name, value] : nodes[static_cast<size_t>(node)].options) {
        if (name == key)
            return value;
    }
    return {};
}

std::string FilterGraphDesc::describe() const {
    std::string text;
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (!text.empty())
            text += "; ";
        text += "[" + std::to_string(i) + "]" + nodes[i].filter;
        char sep = '=';
        for (const auto& [name, value] : nodes[i].options) {
            text += sep;
            text += name + "=" + value;
            sep = ':';
        }
        // A scale node 1 linked to node 2 reads "[1]scale=w=640:h=360 ->[2]". Pad numbers are not
        // shown.
        for (const FilterLink& l : links) {
            if (l.from == static_cast<int>(i))
                text += " ->[" + std::to_string(l.to) + "]";
        }
    }
    return text;
}

} // namespace mvengine
