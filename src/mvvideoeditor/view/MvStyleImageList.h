#pragma once

#include <QPixmap>
#include <QString>

// The value of one image-list style property: paths separated by '*' (empty parts kept).
// Part 0 is the normal picture, 1 the hovered one, 2 the selected one (the disabled one for the
// move buttons), 3 the selected one in an inactive window. A value with fewer parts than the
// property needs is stored but loads nothing, so the previous pictures stay.
class MvStyleImageList {
public:
    enum Rule {
        AtLeast,         // loads with minParts or more parts
        AtLeastInactive, // the same, and a fourth part loads the inactive picture
        Exactly          // loads only with exactly minParts parts
    };

    MvStyleImageList(int minParts, Rule rule);

    void setText(const QString& text);
    QString text() const { return m_text; }

    const QPixmap& normal() const { return m_normal; }
    const QPixmap& hover() const { return m_hover; }
    const QPixmap& selected() const { return m_selected; }
    const QPixmap& disabled() const { return m_selected; }
    const QPixmap& inactive() const { return m_inactive; }

    // The picture for a row state: selected (inactive variant when the window is not active
    // and one was given), else hovered, else normal.
    const QPixmap& forState(bool selected, bool activeWindow, bool hovered) const;

private:
    int m_minParts;
    Rule m_rule;
    QString m_text;
    QPixmap m_normal;
    QPixmap m_hover;
    QPixmap m_selected;
    QPixmap m_inactive;
};
