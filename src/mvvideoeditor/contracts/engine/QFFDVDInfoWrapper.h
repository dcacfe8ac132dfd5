#pragma once

#include "FFRecords.h"
#include "MvPlatformExport.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>

// Reader of a DVD's structure (a folder holding VIDEO_TS, the VIDEO_TS folder, an image
// file or a drive): title sets, titles, chapters, times and streams. Used from the thread
// that created it; setUserCanceled may be called from any thread.
//
// Titles are addressed two ways: by index t within the title set loaded with load_ifo
// (0 … get_title_num() - 1) and by their number on the whole disc (get_title_id(t), from
// 1), which is what "udvd:<disc>/<title>" item paths carry. Times are seconds.
class FF_WRAPPER_EXPORT QFFDVDInfoWrapper : public QObject {
    Q_OBJECT
public:
    explicit QFFDVDInfoWrapper(QObject* parent = nullptr);
    ~QFFDVDInfoWrapper() override;

    // Prepares access to a protected disc. There is no decryption on this machine, so this
    // only checks that the path exists; protected titles are reported by isEncrypted.
    bool authorizeDVD(const QString& path);
    // Opens the disc and reads its title table and every title set's information file,
    // emitting displayDVDMenu for each. False when it is no readable DVD (lastError says why)
    // or when cancelled.
    bool loadDVD(const QString& path);
    // 1 navigator (the disc's own title table), 2 parser (the same titles, every one),
    // 3 deep (only titles whose cells can all be read). Other values count as 1.
    void set_parse_mode(int mode);
    int parseMode() const;
    // Selects the title set whose titles the per-title calls address. False when the set
    // does not exist or its information file is damaged.
    bool load_ifo(int titleSet);
    int get_title_num();
    int get_title_id(int t);
    // True when the title's sectors are scrambled and cannot be read here.
    bool isEncrypted(int titleId);
    double get_title_time(int t);
    int get_title_parts_num(int t);
    // Length of chapter part (from 0) of title t.
    double get_title_part_time(int t, int part);
    // The loaded title set's picture.
    bool get_video_info(dvd_video_info_s* info);
    int get_audio_stream_cnt(int t);
    bool get_audio_stream_info(int t, int i, dvd_audio_info_s* info);
    int get_subp_stream_cnt(int t);
    bool get_subp_stream_info(int t, int i, dvd_subtitle_info_s* info);
    // Asks a running loadDVD (or stream lookup) to give up.
    void setUserCanceled(bool canceled);
    // Closes the disc (its image or drive is no longer held open).
    void releaseSrc();

    QString volumeLabel();
    QString lastError() const;
    // The titles of the loaded disc that cannot be read (their title set or cells are
    // damaged, their video files cut short, or in deep mode a cell cannot be read), each with
    // the reason, in title order. Titles of sets load_ifo has not selected yet count too,
    // except for the deep mode's read check.
    QList<QPair<int, QString>> unreadableTitles() const;

    // The information file names of the disc at path ("VIDEO_TS.IFO", "VTS_01_0.IFO", …),
    // for a disc that is not a folder (an image); empty when it is no readable DVD.
    static QStringList ifoFileNames(const QString& path);

signals:
    // Progress of reading the disc's menus and title sets.
    void displayDVDMenu(int current, int total);

private:
    struct Private;
    std::unique_ptr<Private> d;
};
