#pragma once

#include "MvPlatformExport.h"

#include <QDialog>

class QFrame;
class QMenuBar;

// The base of every dialog of the library.
//
// A derived dialog builds its form on itself exactly as on a plain QDialog (typically
// `ui->setupUi(this)`, or widgets and a layout set on `this`), scales its minimum size and then
// calls postCreateDerivedDialog(). That call wraps the form in the framework's frames:
//
//   LxDialogBase (layout: optional menu bar, then lxDialogExClient)
//     QFrame "lxDialogExClient"
//       QFrame "frmContentContainer"
//         QFrame "frmContent"   <- the form's own layout and child widgets move in here
//
// The form's layout (if any) becomes frmContent's layout, so every widget keeps its place,
// object name and connections; children placed without a layout keep their geometry.
//
// exec() goes through LxModalHook: with a dialog answer installed it runs the answer instead of
// the modal loop.
class LX_FRAMEWORK_EXPORT LxDialogBase : public QDialog {
    Q_OBJECT
public:
    explicit LxDialogBase(QWidget* parent = nullptr, Qt::WindowFlags f = {});
    ~LxDialogBase() override;

    // Finishes the frame around the derived dialog's form (see above). `resizable` false fixes
    // the dialog at its laid-out size; `maximizable` adds the maximize button; `menuBar` (may
    // be null) is placed above the client frame and reparented to the dialog. Calling it again
    // does nothing.
    void postCreateDerivedDialog(bool resizable, bool maximizable, QMenuBar* menuBar = nullptr);
    bool isDerivedDialogCreated() const;

    // The frames; null before postCreateDerivedDialog().
    QFrame* clientFrame() const;
    QFrame* contentContainerFrame() const;
    QFrame* contentFrame() const;

    // Sets the window flags; flags without a window type keep the dialog a dialog window.
    void setWindowFlags(Qt::WindowFlags type);

    // Opens the dialog at the size the user last gave it (kept in the settings under
    // `settingsKey`), the first time at `preferred` (already scaled by the zoom factor); either
    // is grown to what the form's layout needs and kept within the free area of the screen
    // the dialog opens on. The dialog cannot be made smaller than its layout needs. The size
    // it has when it closes is remembered.
    void setRememberedSize(const QString& settingsKey, const QSize& preferred);
    QString rememberedSizeKey() const;

    void setVisible(bool visible) override;

public slots:
    // Runs the dialog modally (or through the installed dialog answer) and returns the result.
    int exec() override;

protected:
    void done(int result) override;

private:
    void applyOpeningSize();
    void rememberSize();

    QString m_sizeKey;
    QSize m_preferredSize;
    QFrame* m_client = nullptr;
    QFrame* m_container = nullptr;
    QFrame* m_content = nullptr;
    bool m_created = false;
};
