#include "convert/SafeOutputFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mvengine {

namespace {

constexpr int kMaxNumberedNames = 9999;
// Longer target names get a temporary name of their own, so that it stays within the
// 255 bytes a file name may have.
constexpr int kLongName = 200;
constexpr int kMaxNameBytes = 255;

QString systemError(int err) {
    return QString::fromLocal8Bit(std::strerror(err));
}

QString randomTag() {
    static const char chars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString tag;
    for (int i = 0; i < 8; ++i)
        tag += QLatin1Char(chars[QRandomGenerator::global()->bounded(36)]);
    return tag;
}

// ".<target name>.mvconvert-<pid>-<tag>.part", or ".mvconvert-<pid>-<tag>.part" for a long
// target name. The pid tells a later run whether the writer still lives.
const QRegularExpression& temporaryPattern() {
    static const QRegularExpression pattern(
        QStringLiteral("^\\.(?:.*\\.)?mvconvert-([0-9]{1,10})-[a-z0-9]{8}\\.part$"),
        QRegularExpression::DotMatchesEverythingOption);
    return pattern;
}

QString temporaryName(const QString& targetName) {
    const QString tail =
        QStringLiteral("mvconvert-%1-%2.part").arg(QString::number(::getpid()), randomTag());
    if (targetName.toUtf8().size() > kLongName)
        return QLatin1Char('.') + tail;
    return QLatin1Char('.') + targetName + QLatin1Char('.') + tail;
}

bool processLives(qint64 pid) {
    if (pid <= 0 || pid > INT32_MAX)
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// rename without replacing: the kernel's no-replace rename, else a hard link and removing
// the old name, else (file systems without links) reserving the name and renaming over our
// own reservation. EEXIST in errno when the name is taken.
bool renameNoReplace(const QByteArray& from, const QByteArray& to) {
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return false;
    if (::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
        return true;
    }
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP && errno != EMLINK)
        return false;
    const int fd = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    ::close(fd);
    if (std::rename(from.constData(), to.constData()) == 0)
        return true;
    const int err = errno;
    ::unlink(to.constData());
    errno = err;
    return false;
}

// "clip(3).mp4" for "clip.mp4" and 3; a name already numbered counts on from its number.
QString numberedName(const QString& fileName, int number) {
    const QFileInfo info(fileName);
    QString base = info.completeBaseName();
    const QString suffix = info.suffix();
    static const QRegularExpression counted(QStringLiteral("\\(([0-9]{1,6})\\)$"));
    const QRegularExpressionMatch m = counted.match(base);
    if (m.hasMatch()) {
        number += m.captured(1).toInt();
        base.chop(m.capturedLength(0));
    }
    QString name = base + QLatin1Char('(') + QString::number(number) + QLatin1Char(')');
    if (!suffix.isEmpty() || fileName.endsWith(QLatin1Char('.')))
        name += QLatin1Char('.') + suffix;
    return name;
}

} // namespace

SafeOutputFile::~SafeOutputFile() {
    discard();
}

SafeOutputFile::FileId SafeOutputFile::idOf(const QString& path) {
    FileId id;
    struct statx st = {};
    if (path.isEmpty() || ::statx(AT_FDCWD, QFile::encodeName(path).constData(), 0,
                                  STATX_INO | STATX_BTIME, &st) != 0)
        return id;
    id.valid = true;
    id.dev = (quint64(st.stx_dev_major) << 32) | st.stx_dev_minor;
    id.ino = st.stx_ino;
    id.hasBirth = (st.stx_mask & STATX_BTIME) != 0;
    id.birthSec = st.stx_btime.tv_sec;
    id.birthNsec = st.stx_btime.tv_nsec;
    return id;
}

bool SafeOutputFile::isTemporaryName(const QString& fileName) {
    return temporaryPattern().match(fileName).hasMatch();
}

int SafeOutputFile::removeStale(const QString& folder) {
    int removed = 0;
    const QStringList names =
        QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QRegularExpressionMatch m = temporaryPattern().match(name);
        if (!m.hasMatch())
            continue;
        const qint64 pid = m.captured(1).toLongLong();
        if (pid == ::getpid() || processLives(pid))
            continue;
        // The pid may belong to another machine or container sharing the folder: the lock
        // its writer holds tells the truth there.
        const QByteArray path = QFile::encodeName(QDir(folder).filePath(name));
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat opened = {};
        struct stat named = {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 &&
            S_ISREG(opened.st_mode) && ::lstat(path.constData(), &named) == 0 &&
            named.st_dev == opened.st_dev && named.st_ino == opened.st_ino &&
            ::unlink(path.constData()) == 0)
            ++removed;
        ::close(fd);
    }
    return removed;
}

bool SafeOutputFile::create(const QString& target, bool replaceExisting, QString* error) {
    discard();
    m_committed = false;
    const QFileInfo info(target);
    m_target = info.absoluteFilePath();
    m_requested = m_target;
    const QString folder = info.absolutePath();
    const QFileInfo folderInfo(folder);
    if (target.isEmpty() || info.fileName().isEmpty()) {
        *error = SafeOutputFile::tr("no output file name is given");
        return false;
    }
    if (!folderInfo.exists() || !folderInfo.isDir()) {
        *error = SafeOutputFile::tr("the output folder \"%1\" does not exist").arg(folder);
        return false;
    }
    if (info.isDir()) {
        *error = SafeOutputFile::tr("the output \"%1\" is a folder").arg(m_target);
        return false;
    }
    // Said now, not when the finished file is to be renamed.
    if (info.fileName().toUtf8().size() > kMaxNameBytes) {
        *error = SafeOutputFile::tr("the output file name \"%1\" is longer than %2 bytes")
                     .arg(info.fileName(), QString::number(kMaxNameBytes));
        return false;
    }
    m_existing = replaceExisting ? idOf(m_target) : FileId();

    removeStale(folder);
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString candidate = QDir(folder).filePath(temporaryName(info.fileName()));
        const QByteArray native = QFile::encodeName(candidate);
        // O_EXCL: never take over a file that exists; 0666 lets the umask decide, as for any
        // file the user creates.
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            // Held until the file is committed or removed: while it is, no other run takes
            // the file for a stale one.
            ::flock(fd, LOCK_EX | LOCK_NB);
            m_lockFd = fd;
            m_temp = candidate;
            return true;
        }
        if (errno != EEXIST) {
            *error = SafeOutputFile::tr("cannot write in the output folder \"%1\": %2")
                         .arg(folder, systemError(errno));
            return false;
        }
    }
    *error = SafeOutputFile::tr("cannot find a free temporary name in \"%1\"").arg(folder);
    return false;
}

bool SafeOutputFile::isProtected(const FileId& id) const {
    for (const QString& path : m_protected) {
        if (idOf(path) == id)
            return true;
    }
    return false;
}

bool SafeOutputFile::replaceChosenTarget(bool* done, QString* error) {
    *done = false;
    const QByteArray from = QFile::encodeName(m_temp);
    const QByteArray to = QFile::encodeName(m_target);
    // Swap the two names in one step, then look at what came out: the file the caller chose
    // to replace is removed; anything else (a file put there meanwhile) is swapped back and
    // kept, and the output takes a free name instead.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0) {
        if (idOf(m_temp) == m_existing && !isProtected(m_existing)) {
            ::unlink(from.constData());
            *done = true;
            return true;
        }
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) !=
            0) {
            *error = SafeOutputFile::tr("cannot put \"%1\" back in place: %2")
                         .arg(m_target, systemError(errno));
            return false;
        }
        return true;
    }
    if (errno == ENOENT && !QFileInfo::exists(m_target))
        return true; // the file went away: the name is free again
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
        *error = SafeOutputFile::tr("cannot replace \"%1\": %2").arg(m_target, systemError(errno));
        return false;
    }
    // No exchange on this file system: replace only while the target is still the chosen file.
    if (idOf(m_target) == m_existing && !isProtected(m_existing)) {
        if (std::rename(from.constData(), to.constData()) != 0) {
            *error =
                SafeOutputFile::tr("cannot replace \"%1\": %2").arg(m_target, systemError(errno));
            return false;
        }
        *done = true;
    }
    return true;
}

bool SafeOutputFile::commitToFreeName(QString* error) {
    const QByteArray from = QFile::encodeName(m_temp);
    const QString folder = QFileInfo(m_requested).absolutePath();
    const QString name = QFileInfo(m_requested).fileName();
    for (int number = 0; number <= kMaxNumberedNames; ++number) {
        const QString candidate =
            number == 0 ? m_requested : QDir(folder).filePath(numberedName(name, number));
        if (renameNoReplace(from, QFile::encodeName(candidate))) {
            m_target = candidate;
            return true;
        }
        if (errno == ENAMETOOLONG && number > 0) {
            *error = SafeOutputFile::tr("\"%1\" exists and no numbered name fits beside it")
                         .arg(m_requested);
            return false;
        }
        if (errno != EEXIST) {
            *error = SafeOutputFile::tr("cannot rename the finished output to \"%1\": %2")
                         .arg(candidate, systemError(errno));
            return false;
        }
    }
    *error = SafeOutputFile::tr("\"%1\" exists and no free numbered name is left beside it")
                 .arg(m_requested);
    return false;
}

bool SafeOutputFile::commit(QString* error) {
    if (m_temp.isEmpty() || m_committed) {
        *error = SafeOutputFile::tr("no output to finish");
        return false;
    }
    bool done = false;
    if (m_existing.valid && !isProtected(m_existing) && !replaceChosenTarget(&done, error))
        return false;
    if (!done && !commitToFreeName(error))
        return false;
    m_committed = true;
    release();
    return true;
}

void SafeOutputFile::release() {
    if (m_lockFd >= 0)
        ::close(m_lockFd);
    m_lockFd = -1;
}

void SafeOutputFile::discard() {
    if (!m_temp.isEmpty() && !m_committed)
        ::unlink(QFile::encodeName(m_temp).constData());
    release();
    m_temp.clear();
}

} // namespace mvengine
