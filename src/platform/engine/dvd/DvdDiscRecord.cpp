/*
 * Turns a DVD's tables into plain values and answers questions from them without going back to the
 * disc. read() either calls readHere() in this process or has the helper do the work and rebuilds
 * the record from its JSON, so toJson() and fromJson() have to agree on each key and on array
 * order. readHere() goes through the title sets first and the titles after them, storing number n
 * at index n - 1. The lookups take numbers from 1 and give a neutral value for one out of range.
 * dvdInfoFileNames() stands apart from the record and only asks which files exist.
 */
#include "dvd/DvdDiscRecord.h"

#include "common/DiscChild.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

namespace mvengine {

namespace {

// Looked up in the DiscChild translation context, not in one of this class.
QString cancelledText() {
    return QCoreApplication::translate("DiscChild", "Cancelled.");
}

// True when the first and last sector of every cell of the title can be read.
bool cellsReadable(DvdDisc& disc, int title, const std::vector<DvdDisc::Cell>& cells) {
    // The cells count their sectors within the title set's title VOBs, so those must be the files
    // opened here.
    dvd_file_t* file = DVDOpenFile(disc.reader(), disc.titleSetOf(title), DVD_READ_TITLE_VOBS);
    if (!file)
        return false;
    // Each read overwrites this one sector; only the returned block count matters, not the bytes.
    std::vector<unsigned char> sector(DvdDisc::kSectorSize);
    bool ok = true;
    for (const DvdDisc::Cell& cell : cells) {
        // A cell of sectors 100 to 5000 costs two reads, 100 and 5000. Damage between them goes
        // unnoticed, which keeps the check short even for a long title.
        if (DVDReadBlocks(file, static_cast<int>(cell.first), 1, sector.data()) != 1 ||
            DVDReadBlocks(file, static_cast<int>(cell.last), 1, sector.data()) != 1) {
            ok = false;
            break;
        }
    }
    // Reached on failure too, since the loop breaks instead of returning: the file has to be
    // closed before the disc's reader is.
    DVDCloseFile(file);
    return ok;
}

// Keeps the order of the list, because the position in "seconds" is the chapter number.
QJsonArray numbers(const std::vector<double>& list) {
    QJsonArray array;
    for (const double v : list)
        array.append(v);
    return array;
}

} // namespace

std::unique_ptr<DvdDiscRecord> DvdDiscRecord::read(const QString& path, bool checkReadable,
                                                   const std::atomic<bool>* cancel,
                                                   const Progress& progress, QString* error) {
    if (DiscChild::inProcess())
        return readHere(path, checkReadable, cancel, progress, error);
    // The helper gets the kind of disc, the path and the depth of the check as words; "deep"
    // stands for checkReadable.
    QJsonObject json;
    if (!DiscChild::run({QStringLiteral("dvd"), path,
                         checkReadable ? QStringLiteral("deep") : QStringLiteral("quick")},
                        json, error, cancel, progress))
        return {};
    // A helper that ran well can still report a disc it could not read. A missing "ok" counts as
    // false, so an empty object is a failure as well.
    if (!json.value(QLatin1String("ok")).toBool()) {
        if (error)
            *error = json.value(QLatin1String("error")).toString();
        return {};
    }
    return fromJson(json);
}

std::unique_ptr<DvdDiscRecord> DvdDiscRecord::readHere(const QString& path, bool checkReadable,
                                                       const std::atomic<bool>* cancel,
                                                       const Progress& progress, QString* error) {
    std::unique_ptr<DvdDisc> disc = DvdDisc::open(path, error);
    if (!disc)
        return {};
    // Filled step by step and handed out only at the end; a cancel on the way drops what was
    // gathered.
    std::unique_ptr<DvdDiscRecord> record(new DvdDiscRecord);
    record->m_label = disc->volumeLabel();
    const int sets = disc->titleSetCount();
    for (int i = 1; i <= sets; ++i) {
        // Asked once per title set, so a cancel takes effect when the set being read is done. A
        // null cancel means the read cannot be stopped.
        if (cancel && cancel->load()) {
            if (error)
                *error = cancelledText();
            return {};
        }
        if (progress)
            progress(i, sets);
        TitleSet set;
        // titleSet() opens the set's IFO and the disc keeps it, so the title loop below finds it
        // open already. An unreadable set is not asked for its video and keeps the default values.
        set.readable = disc->titleSet(i) != nullptr;
        Video& v = set.video;
        set.hasVideo = set.readable && disc->video(i, v.mpeg2, v.width, v.height, v.aspectNum,
                                                   v.aspectDen, v.rateNum, v.rateDen);
        // Unreadable sets are stored too, otherwise the sets after them would move to a wrong
        // index.
        record->m_sets.push_back(set);
    }
    // Progress is not reported for the titles, only for the sets above.
    for (int t = 1; t <= disc->titleCount(); ++t) {
        if (cancel && cancel->load()) {
            if (error)
                *error = cancelledText();
            return {};
        }
        Title title;
        title.titleSet = disc->titleSetOf(t);
        std::vector<DvdDisc::Cell> cells;
        QString why;
        // An empty problem marks a playable title, so a failure without a reason must be given a
        // text here.
        if (!disc->cells(t, 0, cells, &why))
            title.problem = why.isEmpty() ? DvdDisc::nothingToPlay(t) : why;
        // Entry 0 is the whole title and entry c is chapter c. A title with a problem gets zeros
        // instead of being left short, so a title of 3 chapters has 4 entries either way and
        // chapterCount() still gives 3.
        title.seconds.push_back(title.problem.isEmpty() ? disc->seconds(t, 0) : 0.0);
        for (int c = 1; c <= disc->chapterCount(t); ++c)
            title.seconds.push_back(title.problem.isEmpty() ? disc->seconds(t, c) : 0.0);
        // Streams and protection are looked up only for a title that plays; one with a problem
        // keeps empty lists and the default flags.
        if (title.problem.isEmpty()) {
            title.audio = disc->audioStreams(t);
            title.subpictures = disc->subpictureStreams(t);
            title.scrambled = disc->isScrambled(t);
            // Without checkReadable the right side is not evaluated: no sector is read and the
            // title counts as readable.
            title.readable = !checkReadable || cellsReadable(*disc, t, cells);
        }
        record->m_titles.push_back(std::move(title));
    }
    return record;
}

// Writes a number pair such as the aspect as a two-element array, numerator first. A field added
// here needs its counterpart in fromJson().
QJsonObject DvdDiscRecord::toJson() const {
    QJsonArray sets;
    for (const TitleSet& s : m_sets) {
        const Video& v = s.video;
        sets.append(QJsonObject{{"readable", s.readable},
                                {"hasVideo", s.hasVideo},
                                {"mpeg2", v.mpeg2},
                                {"width", v.width},
                                {"height", v.height},
                                {"aspect", QJsonArray{v.aspectNum, v.aspectDen}},
                                {"rate", QJsonArray{v.rateNum, v.rateDen}}});
    }
    QJsonArray titles;
    for (const Title& t : m_titles) {
        QJsonArray audio;
        for (const DvdDisc::AudioStream& a : t.audio)
            audio.append(QJsonObject{{"number", a.number},
                                     {"format", a.format},
                                     {"startCode", a.startCode},
                                     {"language", a.language},
                                     {"channels", a.channels},
                                     {"sampleRate", a.sampleRate}});
        QJsonArray subpictures;
        for (const DvdDisc::SubpictureStream& s : t.subpictures)
            subpictures.append(QJsonObject{
                {"number", s.number}, {"startCode", s.startCode}, {"language", s.language}});
        titles.append(QJsonObject{{"titleSet", t.titleSet},
                                  {"problem", t.problem},
                                  {"readable", t.readable},
                                  {"scrambled", t.scrambled},
                                  {"seconds", numbers(t.seconds)},
                                  {"audio", audio},
                                  {"subpictures", subpictures}});
    }
    // read() takes the record only when "ok" is true; a failure is expected to carry "error"
    // instead.
    return QJsonObject{{"ok", true}, {"label", m_label}, {"titleSets", sets}, {"titles", titles}};
}

// Does not reject incomplete input: Qt gives false, 0 or an empty string or array for a missing
// key, and an array index out of range also ends up as 0.
std::unique_ptr<DvdDiscRecord> DvdDiscRecord::fromJson(const QJsonObject& json) {
    std::unique_ptr<DvdDiscRecord> record(new DvdDiscRecord);
    record->m_label = json.value("label").toString();
    for (const QJsonValue& value : json.value("titleSets").toArray()) {
        const QJsonObject o = value.toObject();
        TitleSet s;
        s.readable = o.value("readable").toBool();
        s.hasVideo = o.value("hasVideo").toBool();
        s.video.mpeg2 = o.value("mpeg2").toBool();
        s.video.width = o.value("width").toInt();
        s.video.height = o.value("height").toInt();
        s.video.aspectNum = o.value("aspect").toArray().at(0).toInt();
        s.video.aspectDen = o.value("aspect").toArray().at(1).toInt();
        s.video.rateNum = o.value("rate").toArray().at(0).toInt();
        s.video.rateDen = o.value("rate").toArray().at(1).toInt();
        record->m_sets.push_back(s);
    }
    for (const QJsonValue& value : json.value("titles").toArray()) {
        const QJsonObject o = value.toObject();
        Title t;
        t.titleSet = o.value("titleSet").toInt();
        t.problem = o.value("problem").toString();
        t.readable = o.value("readable").toBool();
        t.scrambled = o.value("scrambled").toBool();
        // The order must stay as it was written: the first value is the whole title's length.
        for (const QJsonValue& s : o.value("seconds").toArray())
            t.seconds.push_back(s.toDouble());
        for (const QJsonValue& a : o.value("audio").toArray()) {
            const QJsonObject ao = a.toObject();
            DvdDisc::AudioStream stream;
            stream.number = ao.value("number").toInt();
            stream.format = ao.value("format").toInt();
            stream.startCode = ao.value("startCode").toInt();
            stream.language = ao.value("language").toString();
            stream.channels = ao.value("channels").toInt();
            stream.sampleRate = ao.value("sampleRate").toInt();
            t.audio.push_back(stream);
        }
        for (const QJsonValue& s : o.value("subpictures").toArray()) {
            const QJsonObject so = s.toObject();
            DvdDisc::SubpictureStream stream;
            stream.number = so.value("number").toInt();
            stream.startCode = so.value("startCode").toInt();
            stream.language = so.value("language").toString();
            t.subpictures.push_back(stream);
        }
        record->m_titles.push_back(std::move(t));
    }
    return record;
}

// The range check behind the title lookups below. The pointer leads into m_titles, so it is good
// only while the record lives.
const DvdDiscRecord::Title* DvdDiscRecord::title(int number) const {
    if (number < 1 || number > titleCount())
        return nullptr;
    return &m_titles[static_cast<size_t>(number - 1)];
}

int DvdDiscRecord::titleSetOf(int number) const {
    const Title* t = title(number);
    return t ? t->titleSet : 0;
}

// One less than the number of lengths, because the first belongs to the whole title. An empty
// list, possible after fromJson(), gives 0 and not -1.
int DvdDiscRecord::chapterCount(int number) const {
    const Title* t = title(number);
    return t && !t->seconds.empty() ? static_cast<int>(t->seconds.size()) - 1 : 0;
}

// The range is tested before the index is used, so 0 or a number past the last set gives false.
bool DvdDiscRecord::titleSetReadable(int set) const {
    return set >= 1 && set <= titleSetCount() && m_sets[static_cast<size_t>(set - 1)].readable;
}

// A title that does not exist gets a text of its own, so an empty answer means that the title
// exists and can be played.
QString DvdDiscRecord::titleProblem(int number) const {
    const Title* t = title(number);
    if (!t)
        return QCoreApplication::translate("DvdDisc", "The DVD has no title %1.").arg(number);
    return t->problem;
}

// The problem has to be tested as well, since a title that cannot be played keeps its readable
// flag at the default, true.
bool DvdDiscRecord::readable(int number) const {
    const Title* t = title(number);
    return t && t->problem.isEmpty() && t->readable;
}

// The chapter is the index itself: with 4 lengths stored, 0 to 3 are valid and 4 gives 0.0.
double DvdDiscRecord::seconds(int number, int chapter) const {
    const Title* t = title(number);
    if (!t || chapter < 0 || chapter >= static_cast<int>(t->seconds.size()))
        return 0.0;
    return t->seconds[static_cast<size_t>(chapter)];
}

std::vector<DvdDisc::AudioStream> DvdDiscRecord::audioStreams(int number) const {
    const Title* t = title(number);
    return t ? t->audio : std::vector<DvdDisc::AudioStream>();
}

std::vector<DvdDisc::SubpictureStream> DvdDiscRecord::subpictureStreams(int number) const {
    const Title* t = title(number);
    return t ? t->subpictures : std::vector<DvdDisc::SubpictureStream>();
}

// The output values are left untouched when this gives false. titleSetReadable() also checks the
// range, which keeps both index uses in bounds.
bool DvdDiscRecord::video(int set, bool& mpeg2, int& width, int& height, int& aspectNum,
                          int& aspectDen, int& rateNum, int& rateDen) const {
    if (!titleSetReadable(set) || !m_sets[static_cast<size_t>(set - 1)].hasVideo)
        return false;
    const Video& v = m_sets[static_cast<size_t>(set - 1)].video;
    mpeg2 = v.mpeg2;
    width = v.width;
    height = v.height;
    aspectNum = v.aspectNum;
    aspectDen = v.aspectDen;
    rateNum = v.rateNum;
    rateDen = v.rateDen;
    return true;
}

bool DvdDiscRecord::isScrambled(int number) const {
    const Title* t = title(number);
    return t && t->scrambled;
}

QStringList dvdInfoFileNames(const QString& path) {
    QString where = path;
    // "/media/dvd//" becomes "/media/dvd", while a lone "/" is kept.
    while (where.size() > 1 && where.endsWith(QLatin1Char('/')))
        where.chop(1);
    if (!QFileInfo::exists(where))
        return {};
    dvd_reader_t* dvd = DVDOpen(QFile::encodeName(where).constData());
    if (!dvd)
        return {};
    QStringList names;
    dvd_stat_t stat;
    // Title set 0 stands for VIDEO_TS.IFO, and DVDFileStat gives 0 on success. Without that file
    // no VTS name is looked for.
    if (DVDFileStat(dvd, 0, DVD_READ_INFO_FILE, &stat) == 0) {
        names << QStringLiteral("VIDEO_TS.IFO");
        // A DVD has at most 99 title sets, numbered without gaps, so the first missing one ends
        // the search.
        for (int set = 1; set <= 99; ++set) {
            if (DVDFileStat(dvd, set, DVD_READ_INFO_FILE, &stat) != 0)
                break;
            // Padded to two digits: set 3 gives VTS_03_0.IFO.
            names << QStringLiteral("VTS_%1_0.IFO").arg(set, 2, 10, QLatin1Char('0'));
        }
    }
    DVDClose(dvd);
    return names;
}

} // namespace mvengine
