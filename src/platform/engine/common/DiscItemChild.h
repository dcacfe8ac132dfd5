#pragma once

#include "FFRecords.h"
#include "common/StreamList.h"

#include <QImage>
#include <QJsonObject>
#include <QSize>
#include <QString>

#include <atomic>
#include <vector>

namespace mvengine {

// Probes of a disc's item paths (a DVD title or chapter, a Blu-ray playlist or stream file)
// run in the disc reader helper (see DiscChild): opening them parses the disc's tables.

bool isDiscItemPath(const QString& path);

// MediaProbe::probe and listStreams of a disc item path, answered by the helper.
bool probeInChild(const QString& path, AVFileMediaInfo* info, QSize thumbSize, QImage* thumbnail);
bool listStreamsInChild(const QString& path, const std::atomic<bool>* stop,
                        std::vector<StreamEntry>& out);

// The helper's side: the records those two read.
QJsonObject probeRecord(const QString& path, QSize thumbSize);
QJsonObject streamsRecord(const QString& path);

} // namespace mvengine
