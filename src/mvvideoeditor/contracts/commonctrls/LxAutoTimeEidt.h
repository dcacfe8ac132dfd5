#pragma once

#include "MvPlatformExport.h"

#include <QTimeEdit>

// A time edit shown as "HH:mm:ss" whose steps carry over: a step of the seconds past 59 moves
// the minutes on (and likewise for minutes into hours), always within the time range.
class LX_COMMONCTRLS_EXPORT LxAutoTimeEidt : public QTimeEdit {
    Q_OBJECT
public:
    explicit LxAutoTimeEidt(QWidget* parent = nullptr);
    ~LxAutoTimeEidt() override;

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
};
