#pragma once

#include "FFRecords.h"
#include "MvVideoModelItemContainer.h"

#include <QImage>
#include <QList>
#include <QModelIndex>
#include <QString>

class MvVideoModel;

// A task row for the view's tests and benchmark: answers the cells the list shows (name, check
// box, resolution, lengths, output name), optionally has an input record (playable), an output
// record and an editable profile, and keeps what the view asked of it.
class ViewTestItem : public MvVideoModelItemContainer {
    Q_OBJECT

public:
    ViewTestItem(MvVideoModel* model, const QString& name);
    ~ViewTestItem() override;

    void setPlayable(bool playable) { m_playable = playable; }
    void setProfileEditable(bool editable) { m_profileEditable = editable; }
    void setOutputName(const QString& name) { m_outputName = name; }
    QString outputName() const { return m_outputName; }
    void setResolution(const QString& text) { m_resolution = text; }
    void setOutputSize(int width, int height);
    void setHasOutput(bool hasOutput) { m_hasOutput = hasOutput; }

    int setProfileCalls() const { return m_setProfileCalls; }
    void setStoredProfileIndex(const QModelIndex& index) { m_profileIndex = index; }

    QVariant data(const QString& key, int role) override;
    bool setData(const QString& key, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QString& key) override;
    CIInput* input() override;
    QModelIndex profileIndex() const override;
    bool setProfileIndex(const QModelIndex& profileIndex, const MvProfileItem* profile,
                         bool skipOwnerCheck, bool quiet, QString& message) override;
    int outputCount(bool checkedOnly) const override;
    COOutput* output(int n, bool checkedOnly) override;

private:
    bool m_playable = true;
    bool m_profileEditable = true;
    bool m_hasOutput = true;
    QString m_outputName;
    QString m_resolution;
    QModelIndex m_profileIndex;
    int m_setProfileCalls = 0;
    CIInput m_input{};
    COOutput m_output{};
};

namespace viewtest {

// A 160x120 picture in one colour, as a probed thumbnail would be.
QImage thumbnail(const QColor& color);

// Builds `count` first-level rows named "row N"; every `withChildrenEvery`-th row (0 = none)
// gets `childCount` child rows. Rows are inserted into the model's root in one notification.
QList<ViewTestItem*> fillModel(MvVideoModel* model, int count, int withChildrenEvery = 0,
                               int childCount = 0);

} // namespace viewtest
