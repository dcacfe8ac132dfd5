#pragma once

#include "MvVideoItemDelegate.h"

#include <QPointer>

class MvProfileBox;
class MvProfileModelItem;
class QStyleOptionComboBox;

// The Profile column: the output profile as a large icon (list mode) or its name (report
// mode); a hot, editable cell shows a combo-box look. Edited in place with the profile
// library's MvProfileBox: the choice is written into the item the moment it is made in the box.
class MvVideoItemProfileDelegate : public MvVideoItemDelegate {
    Q_OBJECT

public:
    explicit MvVideoItemProfileDelegate(QObject* parent = nullptr);
    ~MvVideoItemProfileDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    // Whether two catalogue indexes name the same profile (equal low 16 bits of their ids).
    static bool isSameProfile(const QModelIndex& first, const QModelIndex& second);

public slots:
    void onProfileItemChanged(QModelIndex idxProfile);

private:
    // The catalogue entry of the row's profile, when it is a profile (not a group).
    MvProfileModelItem* profileEntry(const QModelIndex& index) const;
    void paintComboLook(QPainter* painter, const QStyleOptionViewItem& option,
                        const QModelIndex& index, MvProfileModelItem* entry) const;
    void applyProfile(const QModelIndex& profileIndex) const;

    // Never shown: the widget argument of style calls and the source of the box height.
    MvProfileBox* m_box = nullptr;
    // The item whose profile the open editor edits.
    mutable QPointer<MvVideoModelItem> m_editedItem;
};
