#pragma once

extern "C" {
#include <libbluray/bluray.h>
}

#include <QString>

#include <vector>

namespace mvengine {

// The playlist and clip information files of an open Blu-ray (folder or image), read through
// libbluray's file access and checked by our own code before libbluray parses them.

// The numbers of the playlists in BDMV/PLAYLIST, ascending.
std::vector<int> bdPlaylistNumbers(BLURAY* bd);

// Empty when the playlist, its backup and the clip information (with backups) of every clip
// it plays hold; otherwise why not, for the user.
QString bdPlaylistProblem(BLURAY* bd, int number);

} // namespace mvengine
