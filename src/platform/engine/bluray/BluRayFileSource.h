#pragma once

#include "bluray/BluRayDisc.h"
#include "common/ByteSource.h"

extern "C" {
#include <libbluray/filesystem.h>
}

#include <memory>

namespace mvengine {

// One stream file (BDMV/STREAM/<name>.m2ts) of a Blu-ray image, read through libbluray's
// own file access (a disc folder's stream files are read as plain files instead).
class BluRayFileSource : public ByteSource {
public:
    // name is the file's base name without extension ("00001"). Null with a reason when
    // the image holds no such readable file or the disc is protected.
    static std::unique_ptr<BluRayFileSource> open(const QString& discPath, const QString& name,
                                                  QString* error);
    ~BluRayFileSource() override;

    int read(uint8_t* buf, int size) override;
    int64_t seek(int64_t pos) override;
    int64_t size() const override { return m_size; }
    int64_t position() const override { return m_pos; }
    int bufferSize() const override { return 6144 * 10; }

private:
    BluRayFileSource() = default;
    std::unique_ptr<BluRayDisc> m_disc;
    BD_FILE_H* m_file = nullptr;
    int64_t m_size = -1;
    int64_t m_pos = 0;
};

} // namespace mvengine
