#pragma once

#include "LxDialogBase.h"

#include <QModelIndex>

class MvVideoEditor;
class QDialogButtonBox;

// A small dialog around the library's single-page editor: the editor opened on one row, OK
// and Cancel. OK hands the settings to the row; Cancel leaves it as it was.
class MvQuickEditDialog : public LxDialogBase {
    Q_OBJECT

public:
    explicit MvQuickEditDialog(QWidget* parent = nullptr);

    // Opens the editor on `index` at tab `page`; false when the row cannot be edited.
    bool init(const QModelIndex& index, int page);
    // Writes the settings into the row; applyToAll receives the editor's "Apply to all".
    bool takeSettings(bool& applyToAll);

    MvVideoEditor* editor() const { return m_editor; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    MvVideoEditor* m_editor = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
    QModelIndex m_index;
};
