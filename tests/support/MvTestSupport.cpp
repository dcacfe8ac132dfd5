/*
 * Resolves test media names to absolute paths, the MV_FIXTURES_DIR environment variable overriding
 * the built-in folder; a missing file is recorded as a test failure, but the path is still
 * returned because qFail does not leave the function.
 */
#include "MvTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

namespace mvtest {

QString fixturesDir() {
    const QByteArray env = qgetenv("MV_FIXTURES_DIR");
    return env.isEmpty() ? QStringLiteral(MV_FIXTURES_DEFAULT_DIR) : QString::fromLocal8Bit(env);
}

QString fixture(const QString& name) {
    const QString path = QDir(fixturesDir()).absoluteFilePath(name);
    if (!QFileInfo::exists(path)) {
        QTest::qFail(qPrintable(QStringLiteral("missing fixture %1").arg(path)), __FILE__,
                     __LINE__);
    }
    return path;
}

void enterTestMode() {
    QStandardPaths::setTestModeEnabled(true);
}

} // namespace mvtest
