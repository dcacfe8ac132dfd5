/*
 * Lists a disc's playlists and checks a playlist together with the clip information it depends on,
 * reading through libbluray's file functions. The playlist goes first, because its check also
 * collects the clip names that decide which further files are read. Each name is looked up in the
 * main folder and in the backup folder, and the first problem found ends the check.
 */
#include "bluray/BdPlaylistFiles.h"

#include "bluray/BdTableCheck.h"

extern "C" {
#include <libbluray/filesystem.h>
}

#include <QByteArray>
#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cstdlib>

namespace mvengine {

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("BdTableCheck", text);
}

// Far beyond any real playlist or clip information file.
constexpr int64_t kMaxTableBytes = 16 * 1024 * 1024;

// Copies the file into out and frees libbluray's buffer on both paths. An empty file counts as
// read and is left for the table check to refuse; one above the size limit counts as unreadable.
bool readFile(BLURAY* bd, const QString& path, QByteArray& out) {
    out.clear();
    void* data = nullptr;
    int64_t size = 0;
    if (!bd_read_file(bd, path.toLatin1().constData(), &data, &size) || !data) {
        std::free(data);
        return false;
    }
    const bool ok = size >= 0 && size <= kMaxTableBytes;
    if (ok)
        out = QByteArray(static_cast<const char*>(data), static_cast<qsizetype>(size));
    std::free(data);
    return ok;
}

using Check = QString (*)(const QByteArray&, const QString&, QStringList*);

// Gives clpiProblem the signature of Check; clip information names no further clips, so the list
// is ignored.
QString checkClpi(const QByteArray& file, const QString& name, QStringList*) {
    return clpiProblem(file, name);
}

// A table and its backup (libbluray reads the backup when the first fails it): every copy
// present must hold, and one must be there.
QString checkBoth(BLURAY* bd, const QString& folder, const QString& name, Check check,
                  QStringList* clips) {
    bool found = false;
    for (const QString& prefix : {QStringLiteral("BDMV/"), QStringLiteral("BDMV/BACKUP/")}) {
        QByteArray bytes;
        if (!readFile(bd, prefix + folder + QLatin1Char('/') + name, bytes))
            continue;
        found = true;
        const QString problem = check(bytes, name, clips);
        if (!problem.isEmpty())
            return problem;
    }
    // One readable copy is enough: a missing backup is no problem, but a damaged one is.
    if (!found)
        return tr("The Blu-ray file %1 is missing or cannot be read.").arg(name);
    return {};
}

} // namespace

std::vector<int> bdPlaylistNumbers(BLURAY* bd) {
    std::vector<int> numbers;
    BD_DIR_H* dir = bd_open_dir(bd, "BDMV/PLAYLIST");
    // A disc whose playlist folder cannot be opened gives an empty list, not an error.
    if (!dir)
        return numbers;
    BD_DIRENT entry;
    while (dir->read(dir, &entry) == 0) {
        // Ends the name inside its buffer before it is read as a C string.
        entry.d_name[sizeof(entry.d_name) - 1] = '\0';
        const QString name = QString::fromLatin1(entry.d_name);
        bool ok = false;
        // "00800.mpls" gives 800. The length of 10 demands five characters before the extension,
        // and a number already in the list is not added again.
        const int number = name.left(5).toInt(&ok);
        if (name.size() == 10 && ok && number >= 0 &&
            name.endsWith(QLatin1String(".mpls"), Qt::CaseInsensitive) &&
            std::find(numbers.begin(), numbers.end(), number) == numbers.end())
            numbers.push_back(number);
    }
    dir->close(dir);
    // Directory entries come in no promised order.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

QString bdPlaylistProblem(BLURAY* bd, int number) {
    QStringList clips;
    // Pads the number back to five digits: 800 becomes 00800.mpls.
    const QString name = QStringLiteral("%1.mpls").arg(number, 5, 10, QLatin1Char('0'));
    QString problem = checkBoth(bd, QStringLiteral("PLAYLIST"), name, &mplsProblem, &clips);
    // A problem with the playlist itself stops this loop at its first turn, so clips gathered from
    // a damaged table are not read.
    for (const QString& clip : std::as_const(clips)) {
        if (!problem.isEmpty())
            break;
        problem = checkBoth(bd, QStringLiteral("CLIPINF"), clip + QStringLiteral(".clpi"),
                            &checkClpi, nullptr);
    }
    return problem;
}

} // namespace mvengine
