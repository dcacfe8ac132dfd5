#pragma once

#include "FFRecords.h"
#include "MvVideoModelItem.h"

class MvProfileChoice;

#include <QModelIndex>
#include <QString>

// One output of a source: a profile from the host's catalogue, the output file name and the
// engine's output record built from the profile. Just before conversion it completes the
// record: the target file (asking before it replaces one), the profile's extra parameters and
// the hardware-encoding switches.
class MvMediaOutputItem : public MvVideoModelItem {
    Q_OBJECT

public:
    // The value of the "Status" cell: outputs keep no conversion state.
    static constexpr int StatusValue = 36;

    explicit MvMediaOutputItem(MvVideoModel* model, QObject* parent = nullptr);
    ~MvMediaOutputItem() override;

    ItemType itemType() const override;
    QModelIndex profileIndex() const override;
    // Assigns a profile: asks the owner first (unless skipOwnerCheck), then fills the record
    // from the profile and makes the output name unique among all outputs.
    bool setProfileIndex(const QModelIndex& profileIndex, const MvProfileItem* profile,
                         bool skipOwnerCheck, bool quiet, QString& message) override;
    int outputCount(bool checkedOnly) const override;
    COOutput* output(int n, bool checkedOnly) override;
    QVariant data(const QString& key, int role) override;
    bool setData(const QString& key, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QString& key) override;
    bool checkOutputFileNameUsablity(MvVideoModelItem* exclude,
                                     const QString& fileName) const override;
    // Decides the target file in `outputDir` and completes the record. False when the
    // conversion must not start (no profile, the user cancelled, the path does not fit).
    bool prepareConvert(const QString& outputDir, QWidget* parent) override;

    void setOwner(MvVideoModelItem* owner) { m_owner = owner; }
    MvVideoModelItem* owner() const { return m_owner; }
    QString extension() const { return m_extension; }
    QString baseName() const { return m_baseName; }
    QString extraParams() const { return m_extraParams; }
    bool isNameLocked() const { return m_nameLocked; }
    int renameCounter() const { return m_renameCounter; }
    // Copies everything but the owner; false for null.
    bool copyFrom(const MvMediaOutputItem* other);
    // The creator's first assignment: the name without forbidden characters, then the profile
    // (owner not asked, quietly).
    void setOutputNameAndProfile(const QModelIndex& profileIndex, const QString& name);
    // The same with a profile copied beforehand: needs no model (a loader thread uses it).
    void setOutputNameAndProfile(const MvProfileChoice& choice, const QString& name);
    // An automatic rename; ignored once the user has named the output.
    bool setOutputName(const QString& name);
    // The name the creator asked for, before it was made unique (the base name when the
    // creator gave none).
    QString requestedBaseName() const {
        return m_requestedBaseName.isEmpty() ? m_baseName : m_requestedBaseName;
    }

    // `name` without the characters file names cannot hold: ? \ / : " | * < >
    // The name without what a file name cannot or should not hold (separators, control
    // characters, leading dots) and cut to fit a file name's 255 bytes with its extension.
    static QString removeForbiddenCharacters(const QString& name);
    // The cleaned name, or "Output" when nothing of it is left.
    static QString usableBaseName(const QString& name);

private:
    enum class Conflict { Overwrite, Rename, RenameForAll, Cancel };

    Conflict decideConflict(const QString& target, QWidget* parent);
    // Finds the first free numbered name; false (after telling the user) when its path would
    // not fit the record.
    bool renameTarget(const QString& outputDir, QWidget* parent);
    bool targetFits(const QString& target, QWidget* parent) const;
    QString uniqueBaseName(const QString& baseName);
    // Tells the model about a changed cell of this output, and of the owner's row while the
    // owner shows this output as its own.
    void notifyCell(const char* key);

    COOutput m_output;
    QModelIndex m_profileIndex;
    QString m_baseName;
    QString m_requestedBaseName;
    QString m_extension;
    QString m_extraParams;
    MvVideoModelItem* m_owner = nullptr;
    int m_renameCounter = 0;
    bool m_nameLocked = false;
};
