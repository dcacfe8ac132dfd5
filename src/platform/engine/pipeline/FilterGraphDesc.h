#pragma once

#include <string>
#include <utility>
#include <vector>

namespace mvengine {

// A libavfilter graph described as data: filter instances with their options, and the links
// between their pads. Options are set one by one on the created filters (never parsed from
// a graph text), so a value such as a file path cannot change the graph's shape.
struct FilterNode {
    std::string filter; // libavfilter name, e.g. "scale"
    std::vector<std::pair<std::string, std::string>> options;
};

struct FilterLink {
    int from = 0;
    int fromPad = 0;
    int to = 0;
    int toPad = 0;
};

struct FilterGraphDesc {
    std::vector<FilterNode> nodes;
    std::vector<FilterLink> links;
    int source = -1;  // the "buffer"/"abuffer" node frames are pushed into, -1 = generated
    int picture = -1; // a "buffer" node taking the watermark picture, -1 = none
    int sink = -1;    // the "buffersink"/"abuffersink" node frames are pulled from

    // Adds a node and returns its index.
    int add(std::string filter, std::vector<std::pair<std::string, std::string>> options = {});
    void link(int from, int to, int fromPad = 0, int toPad = 0);
    // Adds a node linked from pad 0 of after to its pad 0; returns its index.
    int chain(int after, std::string filter,
              std::vector<std::pair<std::string, std::string>> options = {});

    // Index of the first node of that filter, -1 when there is none.
    int find(const std::string& filter) const;
    // The value of an option of a node, empty when it is not set.
    std::string option(int node, const std::string& key) const;

    // Readable text in filter-graph notation, for logs and tests.
    std::string describe() const;
};

} // namespace mvengine
