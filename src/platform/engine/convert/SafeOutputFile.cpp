#include "convert/SafeOutputFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace mvengine {

namespace {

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

} // namespace

SafeOutputFile::~SafeOutputFile() {
    discard();
}

bool SafeOutputFile::create(const QString& target, QString* error) {
    discard();
    m_committed = false;
    const QFileInfo info(target);
    m_target = info.absoluteFilePath();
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

    // Hidden name beside the target; a shorter one when the target's name is long.
    const QByteArray baseName = info.fileName().toUtf8();
    for (int attempt = 0; attempt < 16; ++attempt) {
        QString name = QLatin1Char('.') + info.fileName() + QLatin1Char('.') + randomTag() +
                       QStringLiteral(".part");
        if (baseName.size() > 200)
            name = QStringLiteral(".mvconvert-") + randomTag() + QStringLiteral(".part");
        const QString candidate = QDir(folder).filePath(name);
        const QByteArray native = QFile::encodeName(candidate);
        // O_EXCL: never take over a file that exists; 0666 lets the umask decide, as for any
        // file the user creates.
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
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

bool SafeOutputFile::commit(QString* error) {
    if (m_temp.isEmpty() || m_committed) {
        *error = SafeOutputFile::tr("no output to finish");
        return false;
    }
    const QByteArray from = QFile::encodeName(m_temp);
    const QByteArray to = QFile::encodeName(m_target);
    if (std::rename(from.constData(), to.constData()) != 0) {
        *error = SafeOutputFile::tr("cannot rename the finished output to \"%1\": %2")
                     .arg(m_target, systemError(errno));
        return false;
    }
    m_committed = true;
    return true;
}

void SafeOutputFile::discard() {
    if (!m_temp.isEmpty() && !m_committed)
        ::unlink(QFile::encodeName(m_temp).constData());
    m_temp.clear();
}

} // namespace mvengine
