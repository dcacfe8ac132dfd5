#pragma once

#include "MvPlatformExport.h"

#include <QSlider>

// A play-position slider in whole seconds. Its usable range (a trim range) is marked on the
// groove; while the range is not shown only, the user cannot drag, click or step the
// position out of it. Positions set by the program (setValue) are never limited.
// A click on the groove jumps to the clicked position (actionTriggered(SliderMove), then
// valueChanged()).
class LX_COMMONCTRLS_EXPORT LxPlaySeekingBar : public QSlider {
    Q_OBJECT
public:
    explicit LxPlaySeekingBar(QWidget* parent = nullptr);
    explicit LxPlaySeekingBar(Qt::Orientation orientation, QWidget* parent = nullptr);
    ~LxPlaySeekingBar() override;

    void setUsableRange(int min, int max);
    void setMinUsablePos(int pos);
    void setMaxUsablePos(int pos);
    int minUsablePos() const;
    int maxUsablePos() const;
    // On: the usable range is only drawn, the whole range stays usable.
    void setTrimRangeShowOnly(bool on);
    bool isTrimRangeShowOnly() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private slots:
    void onActionTriggered(int action);

private:
    void init();
    int valueAt(const QPoint& pos) const;

    int m_usableMin = 0;
    int m_usableMax = 99;
    bool m_showOnly = false;
};
