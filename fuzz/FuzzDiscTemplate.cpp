/*
 * Copies the template tree once at construction; after that write() replaces single files in the
 * copy, and restore() brings them back from the template, which is only read.
 */
#include "FuzzDiscTemplate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

void copyTree(const QString& from, const QString& to) {
    QDir().mkpath(to);
    for (const QFileInfo& fi : QDir(from).entryInfoList(QDir::NoDotAndDotDot | QDir::AllEntries)) {
        if (fi.isDir())
            copyTree(fi.filePath(), to + "/" + fi.fileName());
        else
            QFile::copy(fi.filePath(), to + "/" + fi.fileName());
    }
}

} // namespace

FuzzDiscTemplate::FuzzDiscTemplate(const char* kind) {
    m_template = qEnvironmentVariable(QByteArray("MV_FUZZ_DISC_TEMPLATE_") + kind);
    // Returning here leaves m_root empty, which is what isValid() tests.
    if (m_template.isEmpty() || !QFileInfo(m_template).isDir())
        return;
    // Static, so the folder outlives the constructor and is removed at normal program exit.
    static QTemporaryDir dir(QDir::tempPath() + "/mvfuzz-XXXXXX");
    m_root = dir.path() + "/" + kind;
    copyTree(m_template, m_root);
}

void FuzzDiscTemplate::write(const QString& relativePath, const QByteArray& bytes) const {
    QFile file(m_root + "/" + relativePath);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

void FuzzDiscTemplate::restore(const QString& relativePath) const {
    // QFile::copy does not overwrite, so the written file must go first.
    QFile::remove(m_root + "/" + relativePath);
    QFile::copy(m_template + "/" + relativePath, m_root + "/" + relativePath);
}
