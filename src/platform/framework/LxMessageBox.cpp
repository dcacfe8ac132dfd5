/*
 * Shows a message with an icon, selectable text and standard buttons, and reports the chosen
 * button as the result. The static functions go through showMessage, which fills a box on the
 * stack and runs exec. If LxModalHook holds a message answer, both showMessage and exec pass it a
 * description of the message and return its reply instead of running the dialog. Otherwise a
 * click, or reject with the effective escape button, ends the box through done, whose code is a
 * StandardButton value.
 */
#include "LxMessageBox.h"

#include "LxModalHook.h"
#include "LxResourceMgr.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The smallest screen the program is made for; a box never grows past it.
constexpr int kSmallestScreenHeight = 768;
// Room the box needs besides its text: title bar, margins, buttons.
constexpr int kRoomBesidesText = 200;
// The widest a text gets before it wraps.
constexpr int kWidestText = 640;

} // namespace

// The widgets and the form layout must be complete before postCreateDerivedDialog at the end,
// which moves them into the content frame.
LxMessageBox::LxMessageBox(QWidget* parent)
    : LxDialogBase(parent) {
    const double zoom = LxResourceMgr::instance()->getZoomDPI();
    m_iconLabel = new QLabel(this);
    m_iconLabel->setObjectName(QStringLiteral("lblIcon"));
    m_iconLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_iconLabel->hide();
    m_textLabel = new QLabel(this);
    m_textLabel->setObjectName(QStringLiteral("lblInfo"));
    m_textLabel->setWordWrap(true);
    m_textLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Also the lower bound that fitTextToScreen reads back when it chooses the text width.
    m_textLabel->setMinimumWidth(qRound(280 * zoom));
    m_textLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_textArea = new QScrollArea(this);
    m_textArea->setObjectName(QStringLiteral("scrollInfo"));
    m_textArea->setFrameShape(QFrame::NoFrame);
    // With no horizontal bar and a resizable widget, the label follows the width of the viewport
    // and wraps, so long text scrolls only vertically.
    m_textArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textArea->setWidgetResizable(true);
    m_textArea->setWidget(m_textLabel);
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    m_buttonBox->setCenterButtons(false);

    auto* row = new QHBoxLayout;
    row->setSpacing(qRound(12 * zoom));
    row->addWidget(m_iconLabel);
    row->addWidget(m_textArea, 1);
    auto* form = new QVBoxLayout(this);
    form->addLayout(row, 1);
    form->addWidget(m_buttonBox);

    // Only clicked is connected, not accepted or rejected as well, so one click leads to one
    // done().
    connect(m_buttonBox, &QDialogButtonBox::clicked, this, &LxMessageBox::onButtonClicked);
    // Not resizable: the dialog follows its layout's size hint, which makes the limits set on the
    // text area decide the size of the box.
    postCreateDerivedDialog(false, false, nullptr);
}

LxMessageBox::~LxMessageBox() = default;

void LxMessageBox::setMsgTitle(const QString& title) {
    setWindowTitle(title);
}

QString LxMessageBox::msgTitle() const {
    return windowTitle();
}

void LxMessageBox::setLabelInfo(const QString& text) {
    m_textLabel->setText(text);
    fitTextToScreen();
}

// Chooses a width for the text, measures the height at that width and lets the area scroll beyond
// the room left. At zoom 1, with a width hint of 900, a text height of 700 and a screen 1040 high,
// the width is 640, the room is 768 - 200 = 568, and the area becomes 568 high with a scroll bar.
void LxMessageBox::fitTextToScreen() {
    const double zoom = LxResourceMgr::instance()->getZoomDPI();
    const QScreen* shownOn = parentWidget() ? parentWidget()->screen() : screen();
    const int screenHeight =
        shownOn ? std::min(shownOn->availableGeometry().height(), kSmallestScreenHeight)
                : kSmallestScreenHeight;
    // The minimum was fixed at construction, the cap uses the zoom of now. A label built at zoom 3
    // has a minimum of 840, above the cap of 640 at zoom 1; the inner max keeps the bounds in
    // order, which std::clamp requires.
    const int width = std::clamp(m_textLabel->sizeHint().width(), m_textLabel->minimumWidth(),
                                 std::max(m_textLabel->minimumWidth(), qRound(kWidestText * zoom)));
    const int textHeight = m_textLabel->heightForWidth(width);
    // The floor matters at large zooms: at 4 the reserved room is 800, more than 768, so the
    // result would be negative and 320 is used instead.
    const int room = std::max(qRound(80 * zoom), screenHeight - qRound(kRoomBesidesText * zoom));
    // The bar's width is added even if no bar is needed, so that the text keeps the measured
    // width, and with it the measured height, when one appears.
    const int scrollBar = m_textArea->verticalScrollBar()->sizeHint().width();
    m_textArea->setMinimumWidth(width + scrollBar);
    // heightForWidth can return -1 when it has no answer; that counts as 0.
    m_textArea->setMinimumHeight(std::min(std::max(textHeight, 0), room));
    m_textArea->setMaximumHeight(room);
}

QString LxMessageBox::labelInfo() const {
    return m_textLabel->text();
}

void LxMessageBox::setIcon(int icon) {
    // The range check relies on NoIcon and Question being the ends of the icon values; anything
    // outside shows no icon.
    m_icon = (icon >= NoIcon && icon <= Question) ? icon : NoIcon;
    updateIcon();
}

int LxMessageBox::icon() const {
    return m_icon;
}

void LxMessageBox::updateIcon() {
    QStyle::StandardPixmap which = QStyle::SP_MessageBoxInformation;
    switch (m_icon) {
    case Information:
        which = QStyle::SP_MessageBoxInformation;
        break;
    case Warning:
        which = QStyle::SP_MessageBoxWarning;
        break;
    case Critical:
        which = QStyle::SP_MessageBoxCritical;
        break;
    case Question:
        which = QStyle::SP_MessageBoxQuestion;
        break;
    default:
        // A hidden label takes no space in the row, so the text moves to the left edge.
        m_iconLabel->clear();
        m_iconLabel->hide();
        return;
    }
    const int extent = qRound(32 * LxResourceMgr::instance()->getZoomDPI());
    m_iconLabel->setPixmap(style()->standardIcon(which, nullptr, this).pixmap(extent, extent));
    m_iconLabel->show();
}

void LxMessageBox::setButtons(QDialogButtonBox::StandardButtons buttons) {
    // The button box deletes its old standard buttons and creates new ones, which know nothing of
    // the default; it is therefore applied again.
    m_buttonBox->setStandardButtons(buttons);
    setDefaultButton(m_defaultButton);
}

QDialogButtonBox::StandardButtons LxMessageBox::buttons() const {
    return m_buttonBox->standardButtons();
}

QPushButton* LxMessageBox::button(QDialogButtonBox::StandardButton which) const {
    return m_buttonBox->button(which);
}

// The wish is stored even if no such button is shown yet, and setButtons applies it later. Every
// push button is visited, because the others must lose their default state too.
void LxMessageBox::setDefaultButton(QDialogButtonBox::StandardButton which) {
    m_defaultButton = which;
    const QList<QAbstractButton*> all = m_buttonBox->buttons();
    for (QAbstractButton* candidate : all) {
        if (auto* push = qobject_cast<QPushButton*>(candidate)) {
            const bool isDefault = m_buttonBox->standardButton(push) == which;
            push->setDefault(isDefault);
            // Buttons in a dialog are auto-default from the start, and a focused one would then
            // take the Enter key from the wanted default.
            push->setAutoDefault(isDefault);
            if (isDefault)
                push->setFocus();
        }
    }
}

QDialogButtonBox::StandardButton LxMessageBox::defaultButton() const {
    return m_defaultButton;
}

void LxMessageBox::setEscapeButton(QDialogButtonBox::StandardButton which) {
    m_escapeButton = which;
}

QDialogButtonBox::StandardButton LxMessageBox::escapeButton() const {
    return m_escapeButton;
}

// Tries the button set by the caller, then Cancel, No and Close in that order, then a sole button.
// Yes | No gives No, Ok alone gives Ok, and Yes | Ok gives NoButton. A button set by the caller is
// taken without checking that it is shown.
QDialogButtonBox::StandardButton LxMessageBox::effectiveEscapeButton() const {
    if (m_escapeButton != QDialogButtonBox::NoButton)
        return m_escapeButton;
    const QDialogButtonBox::StandardButtons shown = buttons();
    for (QDialogButtonBox::StandardButton candidate :
         {QDialogButtonBox::Cancel, QDialogButtonBox::No, QDialogButtonBox::Close}) {
        if (shown.testFlag(candidate))
            return candidate;
    }
    const QList<QAbstractButton*> all = m_buttonBox->buttons();
    if (all.size() == 1)
        return m_buttonBox->standardButton(all.first());
    return QDialogButtonBox::NoButton;
}

void LxMessageBox::onButtonClicked(QAbstractButton* clicked) {
    done(int(m_buttonBox->standardButton(clicked)));
}

// QDialog comes here for the Escape key and for closing the window. The box closes even if there
// is no escape button; the code is then NoButton, which is 0.
void LxMessageBox::reject() {
    done(int(effectiveEscapeButton()));
}

int LxMessageBox::exec() {
    if (LxModalHook::hasMessageAnswer()) {
        const LxModalHook::MessageAnswer answer = LxModalHook::messageAnswer();
        // The kind is Instance because the box was built by its caller and not by showMessage; the
        // icon is not passed on.
        const LxModalHook::Message message{LxModalHook::Instance, parentWidget(), msgTitle(),
                                           labelInfo(),           buttons(),      m_defaultButton};
        return int(answer(message));
    }
    // Repeated just before the box opens, so that the default button has the focus again whatever
    // happened since it was set.
    setDefaultButton(m_defaultButton);
    return LxDialogBase::exec();
}

QDialogButtonBox::StandardButton
LxMessageBox::showMessage(int kind, QWidget* parent, const QString& title, const QString& text,
                          QDialogButtonBox::StandardButtons buttons,
                          QDialogButtonBox::StandardButton defaultButton,
                          QDialogButtonBox::StandardButton escapeButton) {
    // Asked before a box is built, so no widget is created for an answered message. The escape
    // button is not part of what the answer receives.
    if (LxModalHook::hasMessageAnswer()) {
        const LxModalHook::MessageAnswer answer = LxModalHook::messageAnswer();
        const LxModalHook::Message message{
            LxModalHook::Kind(kind), parent, title, text, buttons, defaultButton};
        return answer(message);
    }
    LxMessageBox box(parent);
    box.setMsgTitle(title);
    box.setLabelInfo(text);
    // Translates the hook's kind into the box's own icon value, so the two enumerations need not
    // share numbers. Any other kind leaves the icon label hidden, as the constructor set it.
    switch (kind) {
    case LxModalHook::Information:
        box.setIcon(Information);
        break;
    case LxModalHook::Question:
        box.setIcon(Question);
        break;
    case LxModalHook::Warning:
        box.setIcon(Warning);
        break;
    case LxModalHook::Critical:
        box.setIcon(Critical);
        break;
    default:
        break;
    }
    box.setButtons(buttons);
    box.setDefaultButton(defaultButton);
    box.setEscapeButton(escapeButton);
    // The cast back is valid because both ways of ending the box pass a StandardButton value to
    // done().
    return QDialogButtonBox::StandardButton(box.exec());
}

// This and the three functions below differ only in the kind they pass, which selects the icon or
// is handed to the installed answer.
QDialogButtonBox::StandardButton
LxMessageBox::information(QWidget* parent, const QString& title, const QString& text,
                          QDialogButtonBox::StandardButtons buttons,
                          QDialogButtonBox::StandardButton defaultButton,
                          QDialogButtonBox::StandardButton escapeButton) {
    return showMessage(LxModalHook::Information, parent, title, text, buttons, defaultButton,
                       escapeButton);
}

QDialogButtonBox::StandardButton
LxMessageBox::question(QWidget* parent, const QString& title, const QString& text,
                       QDialogButtonBox::StandardButtons buttons,
                       QDialogButtonBox::StandardButton defaultButton,
                       QDialogButtonBox::StandardButton escapeButton) {
    return showMessage(LxModalHook::Question, parent, title, text, buttons, defaultButton,
                       escapeButton);
}

QDialogButtonBox::StandardButton
LxMessageBox::warning(QWidget* parent, const QString& title, const QString& text,
                      QDialogButtonBox::StandardButtons buttons,
                      QDialogButtonBox::StandardButton defaultButton,
                      QDialogButtonBox::StandardButton escapeButton) {
    return showMessage(LxModalHook::Warning, parent, title, text, buttons, defaultButton,
                       escapeButton);
}

QDialogButtonBox::StandardButton
LxMessageBox::critical(QWidget* parent, const QString& title, const QString& text,
                       QDialogButtonBox::StandardButtons buttons,
                       QDialogButtonBox::StandardButton defaultButton,
                       QDialogButtonBox::StandardButton escapeButton) {
    return showMessage(LxModalHook::Critical, parent, title, text, buttons, defaultButton,
                       escapeButton);
}
