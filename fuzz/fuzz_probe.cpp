// Coverage-guided fuzzing of the media probe over an in-memory file (a memfd, opened by its
// /proc path as any file is): any bytes must be probed or refused without a fault.
#include "probe/MediaProbe.h"

#include <QCoreApplication>

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int fd = memfd_create("probe", 0);
    if (fd < 0)
        return 0;
    size_t written = 0;
    while (written < size) {
        const ssize_t n = write(fd, data + written, size - written);
        if (n <= 0)
            break;
        written += size_t(n);
    }
    AVFileMediaInfo info;
    QImage thumbnail;
    mvengine::MediaProbe::probe(QStringLiteral("/proc/self/fd/%1").arg(fd), &info, QSize(32, 24),
                                &thumbnail);
    close(fd);
    return 0;
}
