/*
 * Gives derived dialogs a common frame structure, a remembered size and a modal loop that an
 * installed answer can replace. A derived constructor builds its widgets first and then calls
 * postCreateDerivedDialog, which moves them into the innermost of three nested frames. With a size
 * key set, setVisible picks the size before the dialog appears and done stores it before the
 * dialog is hidden. exec either runs Qt's own loop or calls the answer from LxModalHook and then
 * does the same storing and hiding itself.
 */
#include "LxDialogBase.h"

#include "LxModalHook.h"
#include "LxSettings.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

namespace {

QFrame* makeFrame(const QString& name) {
    auto* frame = new QFrame;
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::NoFrame);
    return frame;
}

QVBoxLayout* bareLayout(QWidget* owner) {
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

} // namespace

LxDialogBase::LxDialogBase(QWidget* parent, Qt::WindowFlags f)
    : QDialog(parent, f) {}

LxDialogBase::~LxDialogBase() = default;

void LxDialogBase::postCreateDerivedDialog(bool resizable, bool maximizable, QMenuBar* menuBar) {
    // A second call would wrap the finished frames once more, so only the first one has an effect.
    if (m_created)
        return;
    m_created = true;

    m_content = makeFrame(QStringLiteral("frmContent"));
    QLayout* form = layout();
    if (form) {
        // Takes the layout off the dialog together with every widget it manages, at any depth.
        m_content->setLayout(form);
    }
    // What is left are children the form placed without a layout.
    QList<QWidget*> loose;
    // Collected first and moved later, because setParent changes the list this loop walks through.
    for (QObject* object : children()) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (widget && widget != m_content && !widget->isWindow() && widget != menuBar)
            loose.append(widget);
    }
    QRect used;
    for (QWidget* widget : loose) {
        const QRect geometry = widget->geometry();
        // Geometry and hidden state are read before the move: setParent puts a widget at (0, 0)
        // and hides it.
        const bool hidden = widget->isHidden();
        widget->setParent(m_content);
        widget->setGeometry(geometry);
        widget->setVisible(!hidden);
        used |= geometry;
    }
    // Without a layout nothing reports a size, so the children's extent is the minimum.
    // QRect::right() is the last column inside: a child at x 10, 100 wide, gives 109 and thus a
    // width of 110.
    if (!form && !used.isEmpty())
        m_content->setMinimumSize(used.right() + 1, used.bottom() + 1);

    m_container = makeFrame(QStringLiteral("frmContentContainer"));
    bareLayout(m_container)->addWidget(m_content);
    m_client = makeFrame(QStringLiteral("lxDialogExClient"));
    bareLayout(m_client)->addWidget(m_container);

    // A widget holds one layout at a time; this works because the form's layout has already moved
    // to m_content.
    QVBoxLayout* outer = bareLayout(this);
    if (menuBar) {
        menuBar->setParent(this);
        outer->setMenuBar(menuBar);
    }
    outer->addWidget(m_client);
    if (!resizable)
        outer->setSizeConstraint(QLayout::SetFixedSize);

    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowMaximizeButtonHint, maximizable);
    flags.setFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlags(flags);
}

bool LxDialogBase::isDerivedDialogCreated() const {
    return m_created;
}

QFrame* LxDialogBase::clientFrame() const {
    return m_client;
}

QFrame* LxDialogBase::contentContainerFrame() const {
    return m_container;
}

QFrame* LxDialogBase::contentFrame() const {
    return m_content;
}

void LxDialogBase::setWindowFlags(Qt::WindowFlags type) {
    // Flags without a window type would turn the dialog into a child widget.
    if (!(type & Qt::WindowType_Mask))
        type |= Qt::Dialog;
    QDialog::setWindowFlags(type);
}

void LxDialogBase::setRememberedSize(const QString& settingsKey, const QSize& preferred) {
    m_sizeKey = settingsKey;
    m_preferredSize = preferred;
}

QString LxDialogBase::rememberedSizeKey() const {
    return m_sizeKey;
}

void LxDialogBase::setVisible(bool visible) {
    // Sized before QDialog places it, so that it is centred and kept on screen at that size.
    if (visible && !isVisible() && !m_sizeKey.isEmpty())
        applyOpeningSize();
    QDialog::setVisible(visible);
}

// The size must be stored first: QDialog::done hides the dialog, and rememberSize skips a hidden
// one.
void LxDialogBase::done(int result) {
    rememberSize();
    QDialog::done(result);
}

// Clamps the saved or preferred size between what the layout needs and what the screen has room
// for. With room 1280x900, a need of 400x300 and a saved 1500x200, the dialog opens at 1280x300.
void LxDialogBase::applyOpeningSize() {
    QWidget* anchor = parentWidget() ? parentWidget()->window() : nullptr;
    QScreen* screen = anchor ? anchor->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The dialog's own frame is known only once it is shown; the parent window's is the
    // estimate (the same window manager draws both).
    const QRect free = screen->availableGeometry();
    const QSize frame = anchor && anchor->isVisible()
                            ? anchor->frameGeometry().size() - anchor->geometry().size()
                            : QSize(0, 0);
    const QSize room(qMax(1, free.width() - frame.width()),
                     qMax(1, free.height() - frame.height()));

    // Style and fonts must be applied before the layout is measured.
    ensurePolished();
    QSize needed = minimumSize();
    if (QLayout* top = layout()) {
        top->activate();
        needed = needed.expandedTo(top->totalMinimumSize());
    }
    needed = needed.boundedTo(room);
    setMinimumSize(needed);

    QSize size = m_preferredSize;
    const QVariant saved = LxSettings::instance()->applicationParam(m_sizeKey);
    if (saved.canConvert<QSize>() && saved.toSize().isValid())
        size = saved.toSize();
    resize(size.expandedTo(needed).boundedTo(room));
}

void LxDialogBase::rememberSize() {
    if (!m_sizeKey.isEmpty() && isVisible())
        LxSettings::instance()->setApplicationParam(m_sizeKey, size());
}

int LxDialogBase::exec() {
    if (!LxModalHook::hasDialogAnswer())
        return QDialog::exec();

    // A copy: the answer may install other answers while it runs.
    const LxModalHook::DialogAnswer answer = LxModalHook::dialogAnswer();
    // The answer may delete the dialog; after that no member can be touched.
    QPointer<LxDialogBase> guard(this);
    const bool deleteOnClose = testAttribute(Qt::WA_DeleteOnClose);
    // Switched off so that closing inside the answer does not delete the dialog while it is still
    // used below.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setResult(QDialog::Rejected);
    ensurePolished();
    if (QLayout* top = layout())
        top->activate();

    int code = answer(this);
    if (!guard)
        return code == LxModalHook::UseDialogResult ? int(QDialog::Rejected) : code;
    // UseDialogResult stands for the code given to done(), or Rejected from above if done() was
    // not called.
    if (code == LxModalHook::UseDialogResult)
        code = result();
    // An answer may have shown and resized the dialog and ended it without done().
    rememberSize();
    if (isVisible())
        hide();
    // Makes up for the attribute switched off above; from here on only the local code is used.
    if (deleteOnClose)
        delete this;
    return code;
}
