// Coverage-guided fuzzing of our Blu-ray playlist and clip information checks
// (BdTableCheck): any bytes, as an .mpls and as a .clpi, must be answered without a fault;
// and what the checks let through is then read by the Blu-ray reader itself (libbluray
// behind it) on a copy of the Blu-ray fixture, as playlist 00001 or as the clip information
// of the clip it plays, opened and sought in, where it must not fault either.
#include "FuzzDiscTemplate.h"
#include "bluray/BdTableCheck.h"
#include "bluray/BluRayDisc.h"
#include "bluray/BluRayPlaylistSource.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

namespace {

void readPlaylist(const FuzzDiscTemplate& disc) {
    std::unique_ptr<mvengine::BluRayDisc> bd = mvengine::BluRayDisc::open(disc.root(), nullptr);
    if (!bd)
        return;
    bd->playlists(nullptr);
    std::unique_ptr<mvengine::BluRayPlaylistSource> source =
        mvengine::BluRayPlaylistSource::open(disc.root(), 1, nullptr);
    if (!source)
        return;
    uint8_t buffer[6144];
    source->read(buffer, sizeof(buffer));
    source->seek(source->size() / 2);
    source->read(buffer, sizeof(buffer));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzDiscTemplate disc("BLURAY");
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
    QStringList clips;
    const bool playlist =
        mvengine::mplsProblem(file, QStringLiteral("00001.mpls"), &clips).isEmpty();
    const bool clip = mvengine::clpiProblem(file, QStringLiteral("00003.clpi")).isEmpty();
    if (!disc.isValid())
        return 0;
    for (const auto& [ok, path] : {std::pair{playlist, QStringLiteral("BDMV/PLAYLIST/00001.mpls")},
                                   std::pair{clip, QStringLiteral("BDMV/CLIPINF/00003.clpi")}}) {
        if (!ok)
            continue;
        disc.write(path, file);
        readPlaylist(disc);
        disc.restore(path);
    }
    return 0;
}
