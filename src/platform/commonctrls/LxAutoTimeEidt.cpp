/*
 * Steps the time as one total of seconds, so a step in one section carries into the others. stepBy
 * takes the step from the current section and clamps the sum to the allowed times; stepEnabled
 * compares the same totals to decide which arrows work.
 */
#include "LxAutoTimeEidt.h"

namespace {

int secondsOf(const QTime& time) {
    return time.isValid() ? time.msecsSinceStartOfDay() / 1000 : 0;
}

int secondsPerStep(QDateTimeEdit::Section section) {
    switch (section) {
    case QDateTimeEdit::HourSection:
        return 3600;
    case QDateTimeEdit::MinuteSection:
        return 60;
    case QDateTimeEdit::SecondSection:
        return 1;
    default:
        return 0;
    }
}

} // namespace

LxAutoTimeEidt::LxAutoTimeEidt(QWidget* parent)
    : QTimeEdit(parent) {
    setDisplayFormat(QStringLiteral("HH:mm:ss"));
}

LxAutoTimeEidt::~LxAutoTimeEidt() = default;

void LxAutoTimeEidt::stepBy(int steps) {
    const Section section = currentSection();
    const int perStep = secondsPerStep(section);
    // Sections without a step in seconds keep the stock behaviour.
    if (perStep == 0) {
        QTimeEdit::stepBy(steps);
        return;
    }
    const qint64 low = secondsOf(minimumTime());
    const qint64 high = secondsOf(maximumTime());
    // Summed in 64 bits so a large step count cannot overflow before the clamp. One minute up from
    // 00:59:30 is 3570 + 60 = 3630, or 01:00:30.
    const qint64 target = qBound(low, qint64(secondsOf(time())) + qint64(steps) * perStep, high);
    setTime(QTime(0, 0).addSecs(int(target)));
    setSelectedSection(section);
}

QAbstractSpinBox::StepEnabled LxAutoTimeEidt::stepEnabled() const {
    if (secondsPerStep(currentSection()) == 0)
        return QTimeEdit::stepEnabled();
    StepEnabled enabled = StepNone;
    if (isReadOnly())
        return enabled;
    const int now = secondsOf(time());
    if (now < secondsOf(maximumTime()))
        enabled |= StepUpEnabled;
    if (now > secondsOf(minimumTime()))
        enabled |= StepDownEnabled;
    return enabled;
}
