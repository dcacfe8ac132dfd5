#pragma once

extern "C" {
#include <libbluray/bluray.h>
}

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace mvengine {

// A stream of a Blu-ray playlist as its clip information describes it.
struct BluRayStream {
    int pid = 0;
    int codingType = 0;
    QString language; // ISO 639-2, empty when none is given
    QString description() const;
};

// A playlist (an .mpls file) of a Blu-ray: its number, length and the streams of its first
// clip.
struct BluRayPlaylist {
    int number = 0;
    double seconds = 0.0;
    int clips = 0;
    std::vector<QString> clipIds; // the stream file of each clip, e.g. "00001"
    std::vector<BluRayStream> video;
    std::vector<BluRayStream> audio;
    std::vector<BluRayStream> subtitles;
};

// A playlist of a disc that cannot be read, and why.
struct BluRayRefusal {
    int number = 0;
    QString reason;
};

// One open Blu-ray (a folder holding BDMV, an image file or a device) read through
// libbluray. Not thread-safe: one thread at a time.
class BluRayDisc {
public:
    // Null with a readable reason when path holds no readable Blu-ray.
    static std::unique_ptr<BluRayDisc> open(const QString& path, QString* error);
    ~BluRayDisc();
    BluRayDisc(const BluRayDisc&) = delete;
    BluRayDisc& operator=(const BluRayDisc&) = delete;

    BLURAY* handle() const { return m_bd; }
    // The disc uses a protection (AACS, BD+) that this machine cannot lift.
    bool isEncrypted() const;
    QString volumeLabel() const;

    // Every readable playlist of the disc, in the order of their numbers; those that cannot
    // be read go to refused (when given) with the reason.
    std::vector<BluRayPlaylist> playlists(std::vector<BluRayRefusal>* refused = nullptr);
    // The playlist, its tables checked first; false with the reason (when why is given).
    bool playlist(int number, BluRayPlaylist& out, QString* why = nullptr);

private:
    BluRayDisc() = default;
    BLURAY* m_bd = nullptr;
};

// The disc path and the playlist number of a "ubd:<disc>/<number>" item path.
bool parseBluRayItemPath(const QString& itemPath, QString& disc, int& playlist);

// The base names a stream file's item path may stand for: the name itself, and for a number
// its five-digit form ("1" → "00001").
QStringList bdStreamFileNames(const QString& name);

// Trims the trailing slashes of a disc path.
QString trimmedDiscPath(const QString& path);

} // namespace mvengine
