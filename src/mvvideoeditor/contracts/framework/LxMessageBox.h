#pragma once

#include "MvPlatformExport.h"

#include "LxDialogBase.h"

#include <QDialogButtonBox>

class QLabel;
class QPushButton;
class QScrollArea;

// A framework message box: an icon, a text and a row of standard buttons. exec() returns the
// standard button pressed (as int); closing the box without a button answers the escape
// button. Every form goes through LxModalHook. A long text (a list of many rows) scrolls
// inside the box, which stays within the screen.
class LX_FRAMEWORK_EXPORT LxMessageBox : public LxDialogBase {
    Q_OBJECT
public:
    enum Icon { NoIcon = 0, Information = 1, Warning = 2, Critical = 3, Question = 4 };

    explicit LxMessageBox(QWidget* parent = nullptr);
    ~LxMessageBox() override;

    void setMsgTitle(const QString& title);
    QString msgTitle() const;
    void setLabelInfo(const QString& text);
    QString labelInfo() const;
    // 0 none, 1 information, 2 warning, 3 critical, 4 question.
    void setIcon(int icon);
    int icon() const;
    void setButtons(QDialogButtonBox::StandardButtons buttons);
    QDialogButtonBox::StandardButtons buttons() const;
    // The push button of a standard button (to relabel it), or null when the box lacks it.
    QPushButton* button(QDialogButtonBox::StandardButton which) const;
    void setDefaultButton(QDialogButtonBox::StandardButton which);
    QDialogButtonBox::StandardButton defaultButton() const;
    // What closing the box (Escape, the window's close button) answers. Unset: Cancel, No or
    // the only button, when the box has one of those; else NoButton.
    void setEscapeButton(QDialogButtonBox::StandardButton which);
    QDialogButtonBox::StandardButton escapeButton() const;

    // Shows the box (or asks the hook) and returns the standard button pressed.
    int exec() override;

    static QDialogButtonBox::StandardButton
    information(QWidget* parent, const QString& title, const QString& text,
                QDialogButtonBox::StandardButtons buttons = QDialogButtonBox::Ok,
                QDialogButtonBox::StandardButton defaultButton = QDialogButtonBox::NoButton,
                QDialogButtonBox::StandardButton escapeButton = QDialogButtonBox::NoButton);
    static QDialogButtonBox::StandardButton
    question(QWidget* parent, const QString& title, const QString& text,
             QDialogButtonBox::StandardButtons buttons = QDialogButtonBox::Ok,
             QDialogButtonBox::StandardButton defaultButton = QDialogButtonBox::NoButton,
             QDialogButtonBox::StandardButton escapeButton = QDialogButtonBox::NoButton);
    static QDialogButtonBox::StandardButton
    warning(QWidget* parent, const QString& title, const QString& text,
            QDialogButtonBox::StandardButtons buttons = QDialogButtonBox::Ok,
            QDialogButtonBox::StandardButton defaultButton = QDialogButtonBox::NoButton,
            QDialogButtonBox::StandardButton escapeButton = QDialogButtonBox::NoButton);
    static QDialogButtonBox::StandardButton
    critical(QWidget* parent, const QString& title, const QString& text,
             QDialogButtonBox::StandardButtons buttons = QDialogButtonBox::Ok,
             QDialogButtonBox::StandardButton defaultButton = QDialogButtonBox::NoButton,
             QDialogButtonBox::StandardButton escapeButton = QDialogButtonBox::NoButton);

public slots:
    void reject() override;

private slots:
    void onButtonClicked(QAbstractButton* button);

private:
    static QDialogButtonBox::StandardButton
    showMessage(int kind, QWidget* parent, const QString& title, const QString& text,
                QDialogButtonBox::StandardButtons buttons,
                QDialogButtonBox::StandardButton defaultButton,
                QDialogButtonBox::StandardButton escapeButton);
    QDialogButtonBox::StandardButton effectiveEscapeButton() const;
    void updateIcon();
    // Sizes the text's scroll area: the whole text when it fits the screen, else as much as
    // fits, the rest scrolled.
    void fitTextToScreen();

    QLabel* m_iconLabel = nullptr;
    QLabel* m_textLabel = nullptr;
    QScrollArea* m_textArea = nullptr;
    QDialogButtonBox* m_buttonBox = nullptr;
    int m_icon = NoIcon;
    QDialogButtonBox::StandardButton m_defaultButton = QDialogButtonBox::NoButton;
    QDialogButtonBox::StandardButton m_escapeButton = QDialogButtonBox::NoButton;
};
