#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QString>
#include <QVector>

// Where each entry of a conversion run stands: one row per output file the run writes, with
// the source's name, the output file and the state (waiting, converting with its percent,
// done, failed with the reason as tool tip, cancelled, not started). The rows are set when a
// run starts and stay until the next one; a finished row whose item leaves the task list goes
// with it. GUI thread only.
class MvConvertStatusModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { NameColumn = 0, OutputColumn = 1, StatusColumn = 2, ColumnCount = 3 };
    enum State { Waiting, Converting, Done, Failed, Cancelled, NotStarted };
    Q_ENUM(State)

    // Extra roles: the entry's State, its percent and its source path.
    enum Role { StateRole = Qt::UserRole + 1, PercentRole, SourceRole };

    struct Entry {
        QString name;   // what the task list shows for the item
        QString source; // the source file, when the item has one
        QString output; // the output file the run writes
        State state = Waiting;
        int percent = 0;
        QString reason;         // why it failed
        QPointer<QObject> item; // the task-list item the row converts
    };

    explicit MvConvertStatusModel(QObject* parent = nullptr);

    // Replaces all rows (one reset).
    void setEntries(const QVector<Entry>& entries);
    void clear();
    const Entry& entry(int row) const { return m_entries.at(row); }
    int count() const { return int(m_entries.size()); }
    int countIn(State state) const;

    // Each reports the changed row; out-of-range rows are ignored.
    void setState(int row, State state, const QString& reason = QString());
    void setPercent(int row, int percent);
    void setOutput(int row, const QString& output);
    // While the run is paused the entries being converted read "Paused" with their percent.
    void setPaused(bool paused);
    bool isPaused() const { return m_paused; }

    // "Waiting", "Converting 40%", "Done", "Failed", "Cancelled", "Not started" (translated).
    static QString stateText(State state, int percent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    void rowChanged(int row);
    // Drops the finished rows whose item is gone.
    void dropGoneItems();

    QVector<Entry> m_entries;
    bool m_paused = false;
};
