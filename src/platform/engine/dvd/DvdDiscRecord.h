#pragma once

#include "dvd/DvdDisc.h"

#include <QJsonObject>
#include <QString>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace mvengine {

// What the load asks of a DVD's tables, read once and kept as plain values: its titles,
// their title sets, chapters, lengths, streams, protection and readability, the title sets'
// pictures. Read in the disc reader helper (see DiscChild) and handed over as JSON, so that
// libdvdread parses the tables there and not in the program.
class DvdDiscRecord {
public:
    using Progress = std::function<void(int current, int total)>;

    // Reads the disc at path (in the helper unless DiscChild::inProcess). With checkReadable
    // the first and last sector of every cell are read as well (the deep load mode).
    // progress is told of every title set read. Null with the reason when the disc cannot be
    // read, the helper failed or cancel was set.
    static std::unique_ptr<DvdDiscRecord> read(const QString& path, bool checkReadable,
                                               const std::atomic<bool>* cancel,
                                               const Progress& progress, QString* error);
    // The same in this process, from the disc itself: what the helper runs.
    static std::unique_ptr<DvdDiscRecord> readHere(const QString& path, bool checkReadable,
                                                   const std::atomic<bool>* cancel,
                                                   const Progress& progress, QString* error);

    QJsonObject toJson() const;
    static std::unique_ptr<DvdDiscRecord> fromJson(const QJsonObject& json);

    int titleCount() const { return static_cast<int>(m_titles.size()); }
    int titleSetCount() const { return static_cast<int>(m_sets.size()); }
    // 0 when the title does not exist.
    int titleSetOf(int title) const;
    int chapterCount(int title) const;
    // False when the set's information file is damaged or unreadable.
    bool titleSetReadable(int set) const;
    // Why the title's cells cannot be played, empty when they can (DvdDisc::cells' reason).
    QString titleProblem(int title) const;
    // The deep mode's check: every cell's first and last sector read (true when unchecked).
    bool readable(int title) const;
    // The title's length (chapter 0) or its chapter's (from 1); 0 when it cannot be played.
    double seconds(int title, int chapter) const;
    std::vector<DvdDisc::AudioStream> audioStreams(int title) const;
    std::vector<DvdDisc::SubpictureStream> subpictureStreams(int title) const;
    bool video(int set, bool& mpeg2, int& width, int& height, int& aspectNum, int& aspectDen,
               int& rateNum, int& rateDen) const;
    bool isScrambled(int title) const;
    QString volumeLabel() const { return m_label; }

private:
    struct Video {
        bool mpeg2 = true;
        int width = 0, height = 0, aspectNum = 0, aspectDen = 0, rateNum = 0, rateDen = 0;
    };
    struct TitleSet {
        bool readable = false;
        bool hasVideo = false;
        Video video;
    };
    struct Title {
        int titleSet = 0;
        QString problem;
        bool readable = true;
        bool scrambled = false;
        std::vector<double> seconds; // [0] the whole title, then each chapter
        std::vector<DvdDisc::AudioStream> audio;
        std::vector<DvdDisc::SubpictureStream> subpictures;
    };
    const Title* title(int number) const;

    QString m_label;
    std::vector<TitleSet> m_sets; // title set n at n - 1
    std::vector<Title> m_titles;  // title n at n - 1
};

// The information file names of the DVD at path ("VIDEO_TS.IFO", "VTS_01_0.IFO", …), found
// by name without parsing a table (quick enough for the GUI thread); empty when there is no
// VIDEO_TS.IFO.
QStringList dvdInfoFileNames(const QString& path);

} // namespace mvengine
