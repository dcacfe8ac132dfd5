#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <QtGlobal>

namespace mvengine {

// The temporary file an output is written to: hidden, in the target's folder, locked while
// this object holds it, and moved to the target only by commit(). Until then the target is
// untouched; the destructor removes an uncommitted temporary file.
//
// commit() never replaces a file the caller did not hand over: the target is taken only
// while its name is free (no-replace rename), else the output gets the next free numbered
// name ("clip(1).mp4"). Only with replaceExisting is the file found at the target by
// create() replaced, atomically, and only while it is still that same file and not one of
// the protected paths (the sources).
class SafeOutputFile {
    Q_DECLARE_TR_FUNCTIONS(SafeOutputFile)

public:
    SafeOutputFile() = default;
    ~SafeOutputFile();
    SafeOutputFile(const SafeOutputFile&) = delete;
    SafeOutputFile& operator=(const SafeOutputFile&) = delete;

    // Removes the temporary files of dead runs in the target's folder, then reserves a new,
    // empty temporary file beside target. replaceExisting: the caller chose to overwrite the
    // file now at target. False with the reason when the folder is missing or cannot be
    // written.
    bool create(const QString& target, bool replaceExisting, QString* error);
    // Files commit() must never replace, whatever the caller chose (the task's sources).
    void setProtectedPaths(const QStringList& paths) { m_protected = paths; }

    const QString& tempPath() const { return m_temp; }
    // The file the output goes to; after a commit, the file it went to.
    const QString& targetPath() const { return m_target; }
    // The target asked for at create().
    const QString& requestedPath() const { return m_requested; }

    // Moves the complete temporary file to the target (or a numbered name beside it).
    bool commit(QString* error);
    // Removes the temporary file (nothing when committed or never created).
    void discard();

    // Removes the temporary files in folder that belong to no live process: their writer
    // was killed or lost its terminal. Returns how many were removed.
    static int removeStale(const QString& folder);
    // Whether a file name is one of our temporary files.
    static bool isTemporaryName(const QString& fileName);

private:
    // A file's identity: device and inode, and its birth time where the file system keeps
    // one, so that a new file that got a freed inode number is not taken for the old one.
    struct FileId {
        bool valid = false;
        quint64 dev = 0;
        quint64 ino = 0;
        bool hasBirth = false;
        qint64 birthSec = 0;
        quint32 birthNsec = 0;
        bool operator==(const FileId& o) const {
            return valid && o.valid && dev == o.dev && ino == o.ino &&
                   (!hasBirth || !o.hasBirth ||
                    (birthSec == o.birthSec && birthNsec == o.birthNsec));
        }
    };
    static FileId idOf(const QString& path);

    bool replaceChosenTarget(bool* done, QString* error);
    bool commitToFreeName(QString* error);
    bool isProtected(const FileId& id) const;
    void release();

    QString m_requested;
    QString m_target;
    QString m_temp;
    QStringList m_protected;
    FileId m_existing; // the target as it was at create(), when it existed
    int m_lockFd = -1;
    bool m_committed = false;
};

} // namespace mvengine
