#pragma once

#include "MvPlatformExport.h"

#include <QLabel>

class QTimer;

// An animated busy indicator: a row of blocks with a highlight running across, painted on a
// timer while the bar is visible.
class LX_FRAMEWORK_EXPORT LxWaitingBar : public QLabel {
    Q_OBJECT
public:
    explicit LxWaitingBar(QWidget* parent = nullptr);
    ~LxWaitingBar() override;

    // Animation step period in milliseconds (default 80).
    void setInterval(int ms);
    int interval() const;
    bool isAnimating() const;
    // Current animation phase, advanced by one each step.
    int phase() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void advance();

private:
    QTimer* m_timer = nullptr;
    int m_phase = 0;
};
