// Coverage-guided fuzzing of our DVD information file check (IfoCheck): any bytes, as the
// disc's VIDEO_TS.IFO or as title set 1's VTS_01_0.IFO, must be answered without a fault;
// and what the check lets through is then read by the DVD reader itself (libdvdread's
// parser behind it) on a copy of the DVD fixture, where it must not fault either.
#include "FuzzDiscTemplate.h"
#include "dvd/DvdDisc.h"
#include "dvd/IfoCheck.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzDiscTemplate disc("DVD");
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
    const bool vts = file.startsWith("DVDVIDEO-VTS");
    const QString name = vts ? QStringLiteral("VTS_01_0.IFO") : QStringLiteral("VIDEO_TS.IFO");
    if (!mvengine::ifoProblem(file, name).isEmpty() || !disc.isValid())
        return 0;
    const QString path = QStringLiteral("VIDEO_TS/") + name;
    disc.write(path, file);
    if (std::unique_ptr<mvengine::DvdDisc> dvd = mvengine::DvdDisc::open(disc.root(), nullptr)) {
        for (int title = 1; title <= dvd->titleCount(); ++title) {
            std::vector<mvengine::DvdDisc::Cell> cells;
            dvd->cells(title, 0, cells, nullptr);
            dvd->audioStreams(title);
            dvd->subpictureStreams(title);
            for (int chapter = 1; chapter <= dvd->chapterCount(title) && chapter < 8; ++chapter)
                dvd->seconds(title, chapter);
        }
    }
    disc.restore(path);
    return 0;
}
