/*
 * Reconciles the streams a disc lists with those a probe found, then describes the survivors for
 * an input item. narrow() rewrites both the probe record and the disc lists to their common
 * streams, so calling it before fillMaps() makes the maps cover the same ids as the record.
 */
#include "MvDiscStreamLists.h"

#include <QMap>

#include <cstring>

namespace {
constexpr int kMaxStreams = 64;
}

void MvDiscStreamLists::narrow(AVFileMediaInfo& info) {
    // Matches are gathered in a separate array because the disc's order can differ from the
    // probe's, and copying in place could overwrite entries still needed.
    AudioStreamInfo audioEntries[kMaxStreams];
    int audioCount = 0;
    QList<Audio> keptAudio;
    for (const Audio& a : std::as_const(audio)) {
        if (audioCount >= kMaxStreams)
            break;
        for (int i = 0; i < info.audioCount && i < kMaxStreams; ++i) {
            // An id of -1, the default, never matches. With disc ids 3, 1, 7 and probe ids 1, 2, 3
            // the result is 3, 1.
            if (info.audio[i].id == a.id && a.id >= 0) {
                audioEntries[audioCount++] = info.audio[i];
                keptAudio.append(a);
                break;
            }
        }
    }
    // Clearing the whole array first leaves no stale entries behind the new, possibly smaller
    // count.
    std::memset(info.audio, 0, sizeof(info.audio));
    std::memcpy(info.audio, audioEntries, sizeof(AudioStreamInfo) * size_t(audioCount));
    info.audioCount = audioCount;
    // Assigned after the loop, which still iterates over the old list.
    audio = keptAudio;

    SubtitleStreamInfo subEntries[kMaxStreams];
    int subCount = 0;
    QList<Subtitle> keptSubs;
    for (const Subtitle& s : std::as_const(subtitles)) {
        if (subCount >= kMaxStreams)
            break;
        for (int i = 0; i < info.subtitleCount && i < kMaxStreams; ++i) {
            if (info.subtitles[i].id == s.id && s.id >= 0) {
                subEntries[subCount++] = info.subtitles[i];
                keptSubs.append(s);
                break;
            }
        }
    }
    std::memset(info.subtitles, 0, sizeof(info.subtitles));
    std::memcpy(info.subtitles, subEntries, sizeof(SubtitleStreamInfo) * size_t(subCount));
    info.subtitleCount = subCount;
    subtitles = keptSubs;
}

void MvDiscStreamLists::fillMaps(QMap<int, CI_AudioInfo>* audioMap,
                                 QMap<int, CI_Subtitle>* subtitleMap) const {
    // A null map is skipped. Entries already in a map stay unless their id is inserted again,
    // which replaces them.
    if (audioMap) {
        for (const Audio& a : audio) {
            CI_AudioInfo entry;
            std::memset(&entry, 0, sizeof(entry));
            entry.id = a.id;
            ffSetRecordText(entry.description, a.format.toUtf8());
            ffSetRecordText(entry.language, a.language.toUtf8());
            audioMap->insert(a.id, entry);
        }
    }
    if (subtitleMap) {
        for (const Subtitle& s : subtitles) {
            CI_Subtitle entry;
            std::memset(&entry, 0, sizeof(entry));
            entry.id = s.id;
            ffSetRecordText(entry.language, s.language.toUtf8());
            subtitleMap->insert(s.id, entry);
        }
    }
}
