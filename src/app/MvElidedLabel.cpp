/*
 * Keeps the whole text apart from the shown one and cuts it anew when the text, the width or the
 * font changes.
 */
#include "MvElidedLabel.h"

#include <QEvent>
#include <QFontMetrics>

MvElidedLabel::MvElidedLabel(QWidget* parent)
    : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    // Ignored lets a layout make the label narrower than its text.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void MvElidedLabel::setFullText(const QString& text) {
    m_fullText = text;
    setToolTip(text);
    updateElided();
}

QSize MvElidedLabel::minimumSizeHint() const {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(QLatin1Char('x')) * 8, metrics.height()};
}

QSize MvElidedLabel::sizeHint() const {
    return minimumSizeHint();
}

void MvElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    updateElided();
}

void MvElidedLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateElided();
}

void MvElidedLabel::updateElided() {
    const QString shown = fontMetrics().elidedText(m_fullText, Qt::ElideMiddle, width());
    // Setting a text asks for a new layout, so an unchanged one is left alone on resizing.
    if (shown != text())
        QLabel::setText(shown);
}
