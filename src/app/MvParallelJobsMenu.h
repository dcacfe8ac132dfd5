#pragma once

#include <QMenu>

class QActionGroup;

// The window's choice of how many items convert side by side: automatic (from the
// machine's cores) or a fixed number, remembered in the settings and used by the next run.
class MvParallelJobsMenu : public QMenu {
    Q_OBJECT

public:
    explicit MvParallelJobsMenu(QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QActionGroup* m_group = nullptr;
};
