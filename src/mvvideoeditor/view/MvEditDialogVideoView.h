#pragma once

#include <QTreeView>

class MvVideoModel;

// The compact list of task items inside the edit dialog: a plain tree view that accepts only an
// MvVideoModel.
class MvEditDialogVideoView : public QTreeView {
    Q_OBJECT

public:
    explicit MvEditDialogVideoView(QWidget* parent = nullptr);
    ~MvEditDialogVideoView() override;

    // Any model other than an MvVideoModel is ignored.
    void setModel(QAbstractItemModel* model) override;
    MvVideoModel* mvVideoModel() const { return m_model; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    MvVideoModel* m_model = nullptr;
};
