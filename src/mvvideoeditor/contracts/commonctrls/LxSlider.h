#pragma once

#include "MvPlatformExport.h"

#include <QSlider>

// A slider for volume and effect values. A click on the groove jumps straight to the clicked
// value (instead of a page step) and the handle can be dragged on from there.
class LX_COMMONCTRLS_EXPORT LxSlider : public QSlider {
    Q_OBJECT
public:
    explicit LxSlider(QWidget* parent = nullptr);
    explicit LxSlider(Qt::Orientation orientation, QWidget* parent = nullptr);
    ~LxSlider() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
