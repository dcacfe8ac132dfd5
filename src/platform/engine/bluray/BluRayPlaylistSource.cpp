#include "bluray/BluRayPlaylistSource.h"

#include <QCoreApplication>

#include <algorithm>

namespace mvengine {

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("BluRayPlaylistSource", text);
}

} // namespace

std::unique_ptr<BluRayPlaylistSource> BluRayPlaylistSource::open(const QString& discPath,
                                                                 int playlist, QString* error) {
    std::unique_ptr<BluRayDisc> disc = BluRayDisc::open(discPath, error);
    if (!disc)
        return {};
    if (disc->isEncrypted()) {
        if (error)
            *error = tr("The Blu-ray is copy-protected (encrypted); this machine has no means "
                        "to decrypt it.");
        return {};
    }
    BluRayPlaylist info;
    QString why;
    if (!disc->playlist(playlist, info, &why) ||
        bd_select_playlist(disc->handle(), static_cast<uint32_t>(playlist)) <= 0) {
        if (error)
            *error =
                why.isEmpty() ? tr("The Blu-ray has no readable playlist %1.").arg(playlist) : why;
        return {};
    }
    std::unique_ptr<BluRayPlaylistSource> source(new BluRayPlaylistSource);
    source->m_size = static_cast<int64_t>(bd_get_title_size(disc->handle()));
    if (info.seconds > 0.0)
        source->m_durationUs = static_cast<int64_t>(info.seconds * AV_TIME_BASE + 0.5);
    source->m_disc = std::move(disc);
    if (source->m_size <= 0) {
        if (error)
            *error = tr("Playlist %1 of the Blu-ray is empty.").arg(playlist);
        return {};
    }
    return source;
}

int BluRayPlaylistSource::read(uint8_t* buf, int size) {
    if (interrupted())
        return AVERROR_EXIT;
    const int got = bd_read(m_disc->handle(), buf, size);
    if (got < 0)
        return AVERROR(EIO);
    m_pos += got;
    return got;
}

int64_t BluRayPlaylistSource::seek(int64_t pos) {
    if (pos < 0)
        return AVERROR(EINVAL);
    if (m_size >= 0 && pos > m_size)
        pos = m_size;
    int64_t at = bd_seek(m_disc->handle(), static_cast<uint64_t>(pos));
    if (at < 0)
        return AVERROR(EIO);
    // libbluray lands on a packet boundary at or before pos; FFmpeg counts on the exact
    // position, so the bytes up to it are read and dropped.
    unsigned char scratch[6144];
    while (at < pos) {
        const int want = static_cast<int>(std::min<int64_t>(pos - at, sizeof(scratch)));
        const int got = bd_read(m_disc->handle(), scratch, want);
        if (got <= 0)
            break;
        at += got;
    }
    m_pos = at;
    return at;
}

} // namespace mvengine
