#pragma once

#include <QCoreApplication>
#include <QString>

namespace mvengine {

// The temporary file an output is written to: hidden, in the target's folder, renamed over
// the target only by commit(). Until then the target is untouched; the destructor removes
// an uncommitted temporary file.
class SafeOutputFile {
    Q_DECLARE_TR_FUNCTIONS(SafeOutputFile)

public:
    SafeOutputFile() = default;
    ~SafeOutputFile();
    SafeOutputFile(const SafeOutputFile&) = delete;
    SafeOutputFile& operator=(const SafeOutputFile&) = delete;

    // Reserves a new, empty temporary file beside target. False with the reason when the
    // folder is missing or cannot be written.
    bool create(const QString& target, QString* error);

    const QString& tempPath() const { return m_temp; }
    const QString& targetPath() const { return m_target; }

    // Atomically replaces the target by the temporary file.
    bool commit(QString* error);
    // Removes the temporary file (nothing when committed or never created).
    void discard();

private:
    QString m_target;
    QString m_temp;
    bool m_committed = false;
};

} // namespace mvengine
