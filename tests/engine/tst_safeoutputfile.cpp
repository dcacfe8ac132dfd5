// The temporary output file and its commit: the target is never touched before the commit,
// and the commit replaces nothing the caller did not hand over (a file that appears during
// the run, a source, a file put in the place of the chosen one), taking the next free
// numbered name instead; temporary files of dead runs are removed by the next one.
#include "convert/SafeOutputFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using mvengine::SafeOutputFile;

namespace {

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A pid that belongs to no process: one of a child that has ended.
qint64 deadPid() {
    QProcess child;
    child.start(QStringLiteral("true"));
    child.waitForFinished();
    return child.processId() > 0 ? child.processId() : 999999;
}

} // namespace

class TstSafeOutputFile : public QObject {
    Q_OBJECT
private slots:
    void uncommittedLeavesTargetAlone();
    void commit_data();
    void commit();
    void staleTemporaryFiles();
    void missingFolder();
};

void TstSafeOutputFile::uncommittedLeavesTargetAlone() {
    QTemporaryDir dir;
    const QString target = dir.filePath("movie.mp4");
    QVERIFY(writeFile(target, "old"));
    QString error;
    {
        SafeOutputFile file;
        QVERIFY(file.create(target, true, &error));
        const QFileInfo temp(file.tempPath());
        QVERIFY(temp.fileName().startsWith(QLatin1Char('.')));
        QVERIFY(SafeOutputFile::isTemporaryName(temp.fileName()));
        QCOMPARE(temp.absolutePath(), QFileInfo(target).absolutePath());
        QVERIFY(writeFile(file.tempPath(), "half"));
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"movie.mp4"});
    QCOMPARE(readFile(target), QByteArray("old"));
}

void TstSafeOutputFile::commit_data() {
    // before: files in the folder before create(); replace: the caller chose to overwrite;
    // during: what happens to the target while the output is written; protect: the target
    // is one of the sources. Then the name the output gets and what the target holds.
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<bool>("replace");
    QTest::addColumn<QString>("during");
    QTest::addColumn<bool>("protect");
    QTest::addColumn<QString>("savedAs");
    QTest::addColumn<QByteArray>("targetHolds");

    const QStringList none;
    const QStringList movie{"movie.mp4"};
    QTest::newRow("new name") << "movie.mp4" << none << false << "" << false << "movie.mp4"
                              << QByteArray("new");
    QTest::newRow("existing, not chosen")
        << "movie.mp4" << movie << false << "" << false << "movie(1).mp4" << QByteArray("old");
    QTest::newRow("existing, chosen")
        << "movie.mp4" << movie << true << "" << false << "movie.mp4" << QByteArray("new");
    QTest::newRow("appears during the run") << "movie.mp4" << none << false << "create" << false
                                            << "movie(1).mp4" << QByteArray("user");
    QTest::newRow("appears during the run, overwrite chosen")
        << "movie.mp4" << none << true << "create" << false << "movie(1).mp4" << QByteArray("user");
    QTest::newRow("chosen file swapped for another")
        << "movie.mp4" << movie << true << "swap" << false << "movie(1).mp4" << QByteArray("user");
    QTest::newRow("chosen file removed")
        << "movie.mp4" << movie << true << "remove" << false << "movie.mp4" << QByteArray("new");
    QTest::newRow("chosen but a source")
        << "movie.mp4" << movie << true << "" << true << "movie(1).mp4" << QByteArray("old");
    QTest::newRow("numbered names taken")
        << "movie.mp4" << QStringList{"movie.mp4", "movie(1).mp4"} << false << "" << false
        << "movie(2).mp4" << QByteArray("old");
    QTest::newRow("a numbered name counts on")
        << "movie(3).mp4" << QStringList{"movie(3).mp4"} << false << "" << false << "movie(4).mp4"
        << QByteArray("old");
    QTest::newRow("no suffix") << "movie" << QStringList{"movie"} << false << "" << false
                               << "movie(1)" << QByteArray("old");
    QTest::newRow("percent in the name")
        << "50%1 off%2.mp4" << QStringList{"50%1 off%2.mp4"} << false << "" << false
        << "50%1 off%2(1).mp4" << QByteArray("old");
}

void TstSafeOutputFile::commit() {
    QFETCH(QString, target);
    QFETCH(QStringList, before);
    QFETCH(bool, replace);
    QFETCH(QString, during);
    QFETCH(bool, protect);
    QFETCH(QString, savedAs);
    QFETCH(QByteArray, targetHolds);

    QTemporaryDir dir;
    const QString path = dir.filePath(target);
    for (const QString& name : before)
        QVERIFY(writeFile(dir.filePath(name), "old"));

    SafeOutputFile file;
    QString error;
    QVERIFY2(file.create(path, replace, &error), qPrintable(error));
    QVERIFY(writeFile(file.tempPath(), "new"));
    if (protect)
        file.setProtectedPaths({dir.filePath("other.mp4"), path});

    // Held open so that the swapped-in file cannot get the old file's inode.
    QFile oldFile(path);
    if (during == QLatin1String("create")) {
        QVERIFY(writeFile(path, "user"));
    } else if (during == QLatin1String("swap")) {
        QVERIFY(oldFile.open(QIODevice::ReadOnly));
        QVERIFY(QFile::remove(path));
        QVERIFY(writeFile(path, "user"));
    } else if (during == QLatin1String("remove")) {
        QVERIFY(QFile::remove(path));
    }

    QVERIFY2(file.commit(&error), qPrintable(error));
    QCOMPARE(file.requestedPath(), QFileInfo(path).absoluteFilePath());
    QCOMPARE(file.targetPath(), QFileInfo(dir.filePath(savedAs)).absoluteFilePath());
    QCOMPARE(readFile(dir.filePath(savedAs)), QByteArray("new"));
    if (savedAs != target)
        QCOMPARE(readFile(path), targetHolds);
    // Nothing else came or went: no temporary file is left.
    QStringList expected = before;
    expected << savedAs;
    if (during == QLatin1String("create") || during == QLatin1String("swap"))
        expected << target;
    expected.removeDuplicates();
    expected.sort();
    QStringList seen = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    seen.sort();
    QCOMPARE(seen, expected);
}

void TstSafeOutputFile::staleTemporaryFiles() {
    QTemporaryDir dir;
    const qint64 dead = deadPid();
    QProcess alive;
    alive.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    QVERIFY(alive.waitForStarted());

    const QString staleName = QStringLiteral(".movie.mp4.mvconvert-%1-abcdefgh.part").arg(dead);
    const QString staleLong = QStringLiteral(".mvconvert-%1-zyxwvuts.part").arg(dead);
    const QString liveName =
        QStringLiteral(".movie.mp4.mvconvert-%1-abcdefgh.part").arg(alive.processId());
    const QString lockedName = QStringLiteral(".clip.mp4.mvconvert-%1-lockedab.part").arg(dead);
    const QString foreignName = QStringLiteral(".movie.mp4.abcdefgh.part");
    const QString userName = QStringLiteral("mvconvert-%1-abcdefgh.part").arg(dead);
    for (const QString& name : {staleName, staleLong, liveName, lockedName, foreignName, userName})
        QVERIFY(writeFile(dir.filePath(name), "x"));
    // Another machine's run: the pid means nothing here, the lock it holds does.
    const int lockFd = ::open(QFile::encodeName(dir.filePath(lockedName)).constData(), O_RDONLY);
    QVERIFY(lockFd >= 0);
    QCOMPARE(::flock(lockFd, LOCK_EX | LOCK_NB), 0);
    // A folder with our name pattern is not a file of ours.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral(".x.mvconvert-%1-abcdefgh.part").arg(dead)));

    SafeOutputFile file;
    QString error;
    QVERIFY2(file.create(dir.filePath("movie.mp4"), false, &error), qPrintable(error));
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    left.removeAll(QFileInfo(file.tempPath()).fileName());
    left.sort();
    QStringList expected{liveName, lockedName, foreignName, userName};
    expected.sort();
    QCOMPARE(left, expected);
    QVERIFY(
        QFileInfo(dir.filePath(QStringLiteral(".x.mvconvert-%1-abcdefgh.part").arg(dead))).isDir());

    // The file being written is locked by its writer: another run's clean-up leaves it.
    QCOMPARE(SafeOutputFile::removeStale(dir.path()), 0);
    QVERIFY(QFileInfo::exists(file.tempPath()));
    ::close(lockFd);
    QCOMPARE(SafeOutputFile::removeStale(dir.path()), 1); // the one no longer locked
    alive.kill();
    alive.waitForFinished();
}

void TstSafeOutputFile::missingFolder() {
    QTemporaryDir dir;
    SafeOutputFile nowhere;
    QString error;
    QVERIFY(!nowhere.create(dir.filePath("missing/x.mp4"), false, &error));
    QVERIFY(error.contains(QLatin1String("does not exist")));
    // A name no file system takes is refused before anything is written.
    SafeOutputFile tooLong;
    QVERIFY(!tooLong.create(dir.filePath(QString(252, QLatin1Char('n')) + ".mp4"), false, &error));
    QVERIFY2(error.contains(QLatin1String("255 bytes")), qPrintable(error));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

QTEST_MAIN(TstSafeOutputFile)
#include "tst_safeoutputfile.moc"
