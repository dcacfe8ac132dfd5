/*
 * Serves the bytes of a single stream file on a Blu-ray through the ByteSource interface. open()
 * opens the disc, refuses an encrypted one, finds the file under one of several spellings and
 * measures it. Afterwards read() and seek() pass straight to the library's file handle and keep
 * m_pos in step with it.
 */
#include "bluray/BluRayFileSource.h"

#include <QCoreApplication>

namespace mvengine {

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("BluRayFileSource", text);
}

} // namespace

std::unique_ptr<BluRayFileSource> BluRayFileSource::open(const QString& discPath,
                                                         const QString& name, QString* error) {
    std::unique_ptr<BluRayDisc> disc = BluRayDisc::open(discPath, error);
    if (!disc)
        return {};
    if (disc->isEncrypted()) {
        if (error)
            *error = tr("The Blu-ray is copy-protected (encrypted); this machine has no means "
                        "to decrypt it.");
        return {};
    }
    std::unique_ptr<BluRayFileSource> source(new BluRayFileSource);
    for (const QString& base : bdStreamFileNames(name)) {
        // Each base name is tried with each suffix until one opens, so "1" is looked for as
        // 1.m2ts, 1.M2TS, 1.mts and 1.MTS before 00001.m2ts.
        for (const char* suffix : {".m2ts", ".M2TS", ".mts", ".MTS"}) {
            const QByteArray rel = QByteArrayLiteral("BDMV/STREAM/") + base.toUtf8() + suffix;
            source->m_file = bd_open_file_dec(disc->handle(), rel.constData());
            if (source->m_file)
                break;
        }
        if (source->m_file)
            break;
    }
    if (!source->m_file) {
        if (error)
            *error = tr("The Blu-ray has no stream file %1.").arg(name);
        return {};
    }
    // The size is the position reported at the end of the file; the handle must then go back to 0,
    // where m_pos starts.
    source->m_size = source->m_file->seek(source->m_file, 0, SEEK_END);
    source->m_file->seek(source->m_file, 0, SEEK_SET);
    source->m_disc = std::move(disc);
    return source;
}

BluRayFileSource::~BluRayFileSource() {
    // The destructor body runs before the members are destroyed, so the file is closed while
    // m_disc still holds its disc open.
    if (m_file)
        m_file->close(m_file);
}

int BluRayFileSource::read(uint8_t* buf, int size) {
    if (interrupted())
        return AVERROR_EXIT;
    const int64_t got = m_file->read(m_file, buf, size);
    if (got < 0)
        return AVERROR(EIO);
    // Advances by what was really read, which may be less than size; a failed read leaves the
    // position alone.
    m_pos += got;
    return static_cast<int>(got);
}

int64_t BluRayFileSource::seek(int64_t pos) {
    if (pos < 0)
        return AVERROR(EINVAL);
    const int64_t at = m_file->seek(m_file, pos, SEEK_SET);
    if (at < 0)
        return AVERROR(EIO);
    m_pos = at;
    return at;
}

} // namespace mvengine
