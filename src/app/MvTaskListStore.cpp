/*
 * Keeps the task list in a JSON file: changes of the model start a short timer whose end writes
 * the file, and restore() reads it back at the start. saveTo() and load() do the same for a file
 * of the user's choice. Restoring runs on in MvTaskListRestore after the call and ends in
 * onRestoreFinished(). Meanwhile scheduleSave() does nothing, and m_restoringOwn tells the
 * program's own list from a loaded one. Records that could not be restored are carried in
 * m_keptAside and m_notReached and written again with each automatic save.
 */
#include "MvTaskListStore.h"

#include "MvTaskListCodec.h"
#include "MvTaskListRestore.h"
#include "MvVideoModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>

namespace {

// Quiet time before a save. Each change starts it again, so changes at 0, 300 and 600 ms lead to
// one write at 1100 ms.
constexpr int kSaveDelayMs = 500;

} // namespace

MvTaskListStore::MvTaskListStore(MvVideoModel* model, const QString& path, QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_path(path)
    , m_timer(new QTimer(this))
    , m_restore(new MvTaskListRestore(model, this)) {
    m_timer->setSingleShot(true);
    m_timer->setInterval(kSaveDelayMs);
    // Nobody waits for the result of a timed save; a failure shows up as the warning saveNow()
    // logs.
    connect(m_timer, &QTimer::timeout, this, [this] { saveNow(); });
    connect(m_restore, &MvTaskListRestore::finished, this, &MvTaskListStore::onRestoreFinished);
    // Every change of the list: rows, their cells (names, check states, profiles), moves.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &MvTaskListStore::scheduleSave);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &MvTaskListStore::scheduleSave);
    connect(m_model, &QAbstractItemModel::rowsMoved, this, &MvTaskListStore::scheduleSave);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &MvTaskListStore::scheduleSave);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, &MvTaskListStore::scheduleSave);
    connect(m_model, &QAbstractItemModel::modelReset, this, &MvTaskListStore::scheduleSave);
    connect(m_model, &QAbstractItemModel::headerDataChanged, this, &MvTaskListStore::scheduleSave);
    connect(m_model, &MvVideoModel::editDataChanged, this, &MvTaskListStore::scheduleSave);
}

QString MvTaskListStore::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/tasklist.json");
}

// Switching off also drops a save that is waiting; switching on writes nothing until the next
// change. A direct saveNow() works either way.
void MvTaskListStore::setAutoSave(bool enabled) {
    m_autoSave = enabled;
    if (!enabled)
        m_timer->stop();
}

bool MvTaskListStore::isRestoring() const {
    return m_restore->isRunning();
}

void MvTaskListStore::stopRestore() {
    m_restore->stop();
}

// Rows coming in from a restore do not start the timer; onRestoreFinished() saves once for all of
// them.
void MvTaskListStore::scheduleSave() {
    if (m_autoSave && !m_restore->isRunning())
        m_timer->start();
}

bool MvTaskListStore::saveNow(QString* error) {
    // This call covers whatever the timer was waiting to save.
    m_timer->stop();
    // Half a restored list must never replace the whole one on disk.
    if (m_restoringOwn && m_restore->isRunning()) {
        if (error)
            *error = tr("The saved task list is still being restored.");
        return false;
    }
    // Progress and other passing changes of the cells leave the list as it is: the file is
    // written only when what it would hold differs from what was last written.
    const QJsonObject document = MvTaskListCodec::capture(m_model, m_keptAside, m_notReached);
    // The file is checked too: if it was deleted meanwhile, an unchanged list is written again.
    if (document == m_lastWritten && QFileInfo::exists(m_path))
        return true;
    QString reason;
    const bool saved = write(m_path, document, reason);
    if (!saved) {
        qWarning("task list not saved: %s", qPrintable(reason));
        if (error)
            *error = reason;
        return false;
    }
    // Set only after a successful write, so after a failure the next save tries again even if the
    // list has not changed.
    m_lastWritten = document;
    return true;
}

// Writes the rows of the list without the records kept aside, and leaves m_lastWritten alone
// because that describes the program's own file.
bool MvTaskListStore::saveTo(const QString& path, QString& error) {
    return write(path, MvTaskListCodec::capture(m_model), error);
}

bool MvTaskListStore::write(const QString& path, const QJsonObject& document,
                            QString& error) const {
    const QFileInfo info(path);
    // QSaveFile does not create folders, so a missing one is made first; mkpath() also succeeds
    // when the folder exists.
    if (!QDir().mkpath(info.absolutePath())) {
        error = tr("The folder \"%1\" cannot be created.")
                    .arg(QDir::toNativeSeparators(info.absolutePath()));
        return false;
    }
    // The old file stays whole until the new one is complete: a crash or a full disk while
    // writing leaves the previous list.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = tr("\"%1\" cannot be written: %2")
                    .arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    const QByteArray bytes = MvTaskListCodec::toBytes(document);
    // commit() puts the new file in the old one's place. After a short write it is not reached,
    // and QSaveFile discards its temporary file.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        error = tr("\"%1\" cannot be written: %2")
                    .arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    return true;
}

// Missing is kept apart from Unreadable and leaves `error` untouched: for restore() it is an
// ordinary empty start, while load() words its own message.
MvTaskListStore::ReadResult MvTaskListStore::read(const QString& path, QJsonObject& document,
                                                  QString& error) {
    QFile file(path);
    if (!file.exists())
        return Missing;
    if (!file.open(QIODevice::ReadOnly)) {
        error =
            tr("\"%1\" cannot be read: %2").arg(QDir::toNativeSeparators(path), file.errorString());
        return Unreadable;
    }
    return MvTaskListCodec::parse(file.readAll(), document, error) ? Read : Unreadable;
}

QString MvTaskListStore::keepDamaged(const QString& path) {
    // Earlier damaged files are kept: the names tried are tasklist.json.damaged, then
    // tasklist.json.damaged.1, .2 and so on until one is free. An empty result means the renaming
    // failed.
    QString target = path + QStringLiteral(".damaged");
    for (int n = 1; QFileInfo::exists(target); ++n)
        target = path + QStringLiteral(".damaged.%1").arg(n);
    return QFile::rename(path, target) ? target : QString();
}

void MvTaskListStore::restore(QWidget* dialogParent) {
    QJsonObject document;
    QString error;
    m_damagedNote.clear();
    const ReadResult result = read(m_path, document, error);
    if (result == Read) {
        // Set before the start, because saveNow() and onRestoreFinished() go by it.
        m_restoringOwn = true;
        m_timer->stop();
        m_restore->start(document, dialogParent);
        return;
    }
    if (result == Unreadable) {
        // Moved out of the way because the list now starts empty, and the next automatic save
        // would write over the unreadable file.
        const QString kept = keepDamaged(m_path);
        m_damagedNote =
            kept.isEmpty()
                ? tr("The saved task list could not be read (%1); the list starts empty.")
                      .arg(error)
                : tr("The saved task list could not be read (%1). It was kept as \"%2\"; the "
                     "list starts empty.")
                      .arg(error, QDir::toNativeSeparators(kept));
    }
    // Nothing to restore: say so (or nothing) from the event loop, as a restore would.
    QTimer::singleShot(0, this, [this] { emit restoreFinished(m_damagedNote); });
}

bool MvTaskListStore::load(const QString& path, QWidget* dialogParent, QString& error) {
    // There is one restore object for both uses, and its results and m_restoringOwn describe a
    // single run.
    if (m_restore->isRunning()) {
        error = tr("A task list is being loaded already.");
        return false;
    }
    QJsonObject document;
    const ReadResult result = read(path, document, error);
    if (result == Missing)
        error = tr("\"%1\" does not exist.").arg(QDir::toNativeSeparators(path));
    if (result != Read)
        return false;
    // The rows come from another file, so onRestoreFinished() will leave the records kept aside
    // for the program's own list as they are.
    m_restoringOwn = false;
    // Rows another list had kept aside are not this list's business.
    document.remove(QStringLiteral("notRestored"));
    return m_restore->start(document, dialogParent);
}

void MvTaskListStore::onRestoreFinished() {
    QStringList lines;
    for (const MvTaskListRestore::Refusal& refusal : m_restore->refusals())
        lines.append(QStringLiteral("%1: %2").arg(refusal.name, refusal.reason));
    const int notReached = int(m_restore->notReached().size());
    // Copied because the flag is cleared below, before the message is put together.
    const bool own = m_restoringOwn;
    if (m_restoringOwn) {
        // What could not be restored stays in the saved list, so it is not lost; what the
        // load did not reach stays as it was, to be restored at the next start.
        m_keptAside = m_restore->notRestored();
        m_notReached = m_restore->notReached();
        m_restoringOwn = false;
    }
    // Up to two paragraphs, refused items and items not reached; with neither, the message is
    // empty.
    QStringList parts;
    if (!lines.isEmpty())
        parts.append(
            tr("These items of the task list were not restored:\n%1").arg(lines.join('\n')));
    if (notReached > 0)
        parts.append(own ? tr("Loading was stopped before %n item(s) of the task list were "
                              "loaded; they stay in the saved list and are restored at the next "
                              "start.",
                              "", notReached)
                         : tr("Loading was stopped before %n item(s) of the list were loaded; "
                              "they were not added.",
                              "", notReached));
    const QString message = parts.join(QStringLiteral("\n\n"));
    // Comes after m_keptAside and m_notReached are set, so the records that did not make it into
    // the list are in the file written here.
    if (m_autoSave)
        saveNow();
    emit restoreFinished(message);
}
