#pragma once

#include <QMenu>

class QActionGroup;

// The window's choice of chunked encoding: automatic (long items, when the machine has the
// cores and memory), off, or a fixed number of chunks; remembered in the settings and used
// by the next run.
class MvChunksMenu : public QMenu {
    Q_OBJECT

public:
    explicit MvChunksMenu(QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QActionGroup* m_group = nullptr;
};
