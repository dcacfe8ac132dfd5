/*
 * Loads a title set's information file or its backup whole into memory through libdvdread and has
 * ifoProblem() check the bytes. The .IFO is checked before the .BUP, and the first problem found
 * is the answer.
 */
#include "dvd/DvdInfoFiles.h"

#include "dvd/IfoCheck.h"

#include <QCoreApplication>

namespace mvengine {

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("IfoCheck", text);
}

// Far beyond any real information file (a few hundred KB at most).
constexpr qint64 kMaxInfoFileBytes = 64 * 1024 * 1024;

// Only used in messages: set 2 with backup gives VTS_02_0.BUP.
QString infoFileName(int titleSet, bool backup) {
    const QString suffix = backup ? QStringLiteral("BUP") : QStringLiteral("IFO");
    if (titleSet == 0)
        return QStringLiteral("VIDEO_TS.") + suffix;
    return QStringLiteral("VTS_%1_0.").arg(titleSet, 2, 10, QLatin1Char('0')) + suffix;
}

} // namespace

bool readDvdInfoFile(dvd_reader_t* dvd, int titleSet, bool backup, QByteArray& out, bool* present) {
    out.clear();
    dvd_file_t* file =
        DVDOpenFile(dvd, titleSet, backup ? DVD_READ_INFO_BACKUP_FILE : DVD_READ_INFO_FILE);
    if (present)
        *present = file != nullptr;
    if (!file)
        return false;
    // DVDFileSize counts blocks and gives -1 on failure, which turns negative here and is refused
    // below.
    const qint64 bytes = qint64(DVDFileSize(file)) * DVD_VIDEO_LB_LEN;
    bool ok = bytes >= 0 && bytes <= kMaxInfoFileBytes && DVDFileSeek(file, 0) == 0;
    if (ok) {
        // Allocated only after the size has passed the limit.
        out.resize(bytes);
        ok = bytes == 0 || DVDReadBytes(file, out.data(), size_t(bytes)) == bytes;
    }
    DVDCloseFile(file);
    if (!ok)
        out.clear();
    return ok;
}

QString dvdInfoFilesProblem(dvd_reader_t* dvd, int titleSet) {
    for (const bool backup : {false, true}) {
        QByteArray bytes;
        bool present = false;
        if (!readDvdInfoFile(dvd, titleSet, backup, bytes, &present)) {
            if (present)
                return tr("The DVD's information file %1 cannot be read.")
                    .arg(infoFileName(titleSet, backup));
            // An absent file is no problem by itself; with both absent the result is empty.
            continue;
        }
        const QString problem = ifoProblem(bytes, infoFileName(titleSet, backup));
        if (!problem.isEmpty())
            return problem;
    }
    return {};
}

} // namespace mvengine
