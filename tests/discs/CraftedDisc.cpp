/*
 * Makes damaged copies of a disc folder and runs a test row again in a process of its own. make()
 * copies the fixture, lets mutate() change the copy and packs it with genisoimage if an image is
 * wanted, so the damage lands in the copy and not in the fixture. runInChild() marks its child
 * through an environment variable that inChild() looks for; a row has to ask inChild() first, or
 * the child would start a child of its own.
 */
#include "CraftedDisc.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

namespace crafted {

namespace {

const char kChildVariable[] = "MV_CRAFTED_DISC_CHILD";

// QFile::copy does not overwrite, so a target that already has a file keeps the old one.
void copyTree(const QString& from, const QString& to) {
    QDir().mkpath(to);
    for (const QFileInfo& fi : QDir(from).entryInfoList(QDir::NoDotAndDotDot | QDir::AllEntries)) {
        if (fi.isDir())
            copyTree(fi.filePath(), to + "/" + fi.fileName());
        else
            QFile::copy(fi.filePath(), to + "/" + fi.fileName());
    }
}

// A field that does not fit in the data reads as 0. The uchar casts keep bytes from 0x80 up from
// being sign-extended.
quint32 bigEndian32(const QByteArray& data, qint64 at) {
    if (at < 0 || at + 4 > data.size())
        return 0;
    return (quint32(uchar(data[at])) << 24) | (quint32(uchar(data[at + 1])) << 16) |
           (quint32(uchar(data[at + 2])) << 8) | quint32(uchar(data[at + 3]));
}

qint64 offsetIn(const QByteArray& data, const QString& where) {
    if (where == "@cpi")
        return bigEndian32(data, 16);
    if (where == "@items")
        return qint64(bigEndian32(data, 8)) + 6;
    // Bytes 8 to 11 hold the start of the playlist section. Its first play item begins 10 bytes
    // in, and the out time 18 bytes after that: a section at 58 gives 86.
    if (where == "@out")
        return qint64(bigEndian32(data, 8)) + 28;
    if (where == "@marks")
        return bigEndian32(data, 12);
    bool ok = false;
    const qint64 at = where.toLongLong(&ok);
    return ok ? at : -1;
}

} // namespace

bool mutate(const QString& root, const QString& mutation, QString* error) {
    const QStringList parts = mutation.split(' ', Qt::SkipEmptyParts);
    const bool poke = parts.value(0) == "poke" && parts.size() == 4;
    const bool cut = parts.value(0) == "cut" && parts.size() == 3;
    if (!poke && !cut) {
        *error = "malformed mutation: " + mutation;
        return false;
    }
    // Files are changed one after another; when one fails, those before it stay changed.
    for (const QString& name : parts[1].split('|')) {
        QFile file(root + "/" + name);
        if (!file.open(QIODevice::ReadWrite)) {
            *error = "cannot open " + file.fileName();
            return false;
        }
        if (cut) {
            file.resize(parts[2].toLongLong());
            continue;
        }
        const QByteArray data = file.readAll();
        const qint64 at = offsetIn(data, parts[2]);
        const QByteArray bytes = QByteArray::fromHex(parts[3].toLatin1());
        // Bytes are replaced, not added: a poke that would run past the end, or an offset that is
        // no number (-1), is refused.
        if (at < 0 || at + bytes.size() > data.size()) {
            *error = QString("offset %1 outside %2").arg(parts[2], file.fileName());
            return false;
        }
        file.seek(at);
        file.write(bytes);
    }
    return true;
}

QString make(const QString& fixtureFolder, const QString& mutation, bool image, const QString& dir,
             QString* error) {
    const QString folder = dir + "/" + QFileInfo(fixtureFolder).fileName();
    copyTree(fixtureFolder, folder);
    if (!mutate(folder, mutation, error))
        return {};
    if (!image)
        return folder;
    const QString iso = folder + ".iso";
    QProcess genisoimage;
    genisoimage.setProcessChannelMode(QProcess::MergedChannels);
    genisoimage.start("genisoimage", {"-quiet", "-udf", "-V", "CRAFTED", "-o", iso, folder});
    if (!genisoimage.waitForFinished(60000) || genisoimage.exitCode() != 0) {
        *error = "genisoimage failed: " + QString::fromLocal8Bit(genisoimage.readAll());
        return {};
    }
    return iso;
}

bool inChild() {
    return qEnvironmentVariableIsSet(kChildVariable);
}

bool runInChild(QString* output) {
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kChildVariable, "1");
    child.setProcessEnvironment(env);
    // The argument function:tag makes Qt Test run just this row.
    child.start(QCoreApplication::applicationFilePath(),
                {QString("%1:%2").arg(QTest::currentTestFunction(), QTest::currentDataTag())});
    const bool finished = child.waitForFinished(60000);
    *output = QString::fromLocal8Bit(child.readAll());
    if (!finished) {
        child.kill();
        child.waitForFinished();
        output->prepend("the child run did not finish\n");
        return false;
    }
    if (child.exitStatus() != QProcess::NormalExit) {
        output->prepend("the child run crashed\n");
        return false;
    }
    return child.exitCode() == 0;
}

} // namespace crafted
