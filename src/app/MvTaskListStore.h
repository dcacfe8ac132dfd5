#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>

class MvTaskListRestore;
class MvVideoModel;
class QTimer;
class QWidget;

// Keeps the window's task list across runs: writes it (debounced, after every change of the
// list) into one file, always through a temporary file that replaces the old one only when it
// is complete, and restores it at start. Also reads and writes lists anywhere (Save List As,
// Open List, the command line's --list).
class MvTaskListStore : public QObject {
    Q_OBJECT

public:
    enum ReadResult { Missing, Read, Unreadable };

    // `path` is the file the list lives in (defaultPath() for the window).
    MvTaskListStore(MvVideoModel* model, const QString& path, QObject* parent = nullptr);

    // "tasklist.json" in the application's config folder.
    static QString defaultPath();
    QString path() const { return m_path; }

    // Saves every change of the list after a short quiet time; off until enabled.
    void setAutoSave(bool enabled);
    bool isAutoSave() const { return m_autoSave; }
    // Writes the list now (what a pending autosave would write); false with `error`.
    bool saveNow(QString* error = nullptr);
    // Writes the list to another file; the own file's kept-aside rows are not copied.
    bool saveTo(const QString& path, QString& error);

    // Reads a list file. A file that exists but cannot be used (damaged, another format, an
    // unknown version) gives Unreadable with `error`.
    static ReadResult read(const QString& path, QJsonObject& document, QString& error);
    // Renames an unusable list file to "<path>.damaged" (numbered when that is taken); the
    // new name, empty when the rename failed.
    static QString keepDamaged(const QString& path);

    // Restores the own file into the model (asynchronous; restoreFinished() follows). A file
    // that cannot be used is kept as .damaged and the list starts empty. Autosave waits until
    // the restore has ended, so a partial list never replaces the saved one.
    void restore(QWidget* dialogParent);
    // Loads a list from another file into the model, after the rows there.
    bool load(const QString& path, QWidget* dialogParent, QString& error);
    bool isRestoring() const;
    // For a window that is closing: stops a running restore. The rows it did not reach stay
    // in the saved list for the next start; nothing more is asked of the user.
    void stopRestore();

signals:
    // `message` tells the user what was not restored and why (empty when all was).
    void restoreFinished(const QString& message);

private:
    void scheduleSave();
    void onRestoreFinished();
    bool write(const QString& path, const QJsonObject& document, QString& error) const;

    MvVideoModel* m_model;
    QString m_path;
    QTimer* m_timer;
    MvTaskListRestore* m_restore;
    QJsonArray m_keptAside;
    QJsonArray m_notReached;
    QJsonObject m_lastWritten;
    bool m_autoSave = false;
    bool m_restoringOwn = false;
    QString m_damagedNote;
};
