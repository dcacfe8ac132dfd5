#pragma once

#include "LxDialogBase.h"

#include <memory>

namespace Ui {
class MvDVDParserModeDlg;
}

// Asks which of the engine's DVD parse modes to load a disc with. The product parameter
// "DVDLoadingModeType" chooses the pair offered: 1 navigator (1) or parser (2), 2 fast (1)
// or deep (3), 3 navigator (3) or parser (2).
class MvDVDParserModeDlg : public LxDialogBase {
    Q_OBJECT

public:
    explicit MvDVDParserModeDlg(QWidget* parent = nullptr);
    ~MvDVDParserModeDlg() override;

    void setMode(int mode);
    int mode() const;
    // False once the user asked not to be asked again.
    bool showAgain() const { return m_showAgain; }
    int modeType() const { return m_type; }

private slots:
    void onChkBoxHideClicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<Ui::MvDVDParserModeDlg> ui;
    int m_type = 1;
    bool m_showAgain = true;
};
