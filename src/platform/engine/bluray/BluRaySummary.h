#pragma once

#include "bluray/BluRayDisc.h"

#include <QJsonObject>
#include <QString>

#include <vector>

namespace mvengine {

// What a load reads of a Blu-ray's tables, as plain values: its playlists (those that can be
// read and those refused, with why), its label and whether it is protected. Read in the disc
// reader helper (see DiscChild) and handed over as JSON, so that libbluray parses the tables
// there and not in the program.
struct BluRaySummary {
    std::vector<BluRayPlaylist> playlists;
    std::vector<BluRayRefusal> refused;
    QString label;
    bool encrypted = false;

    // Reads the disc at path (in the helper unless DiscChild::inProcess); false with the
    // reason when it cannot be read or the helper failed.
    static bool read(const QString& path, BluRaySummary& out, QString* error);
    // The same in this process, from the disc itself: what the helper runs.
    static bool readHere(const QString& path, BluRaySummary& out, QString* error);

    QJsonObject toJson() const;
    static BluRaySummary fromJson(const QJsonObject& json);
};

} // namespace mvengine
