/*
 * Turns the text of a style property into pixmaps and picks one of them for a row's state: setText
 * fills the pictures that forState and the getters then return by reference.
 */
#include "MvStyleImageList.h"

#include "MvStyleImageLoader.h"

#include <QStringList>

MvStyleImageList::MvStyleImageList(int minParts, Rule rule)
    : m_minParts(minParts)
    , m_rule(rule) {}

void MvStyleImageList::setText(const QString& text) {
    m_text = text;
    const QStringList parts = text.split(QLatin1Char('*'));
    const int count = parts.size();
    if (count < m_minParts || (m_rule == Exactly && count != m_minParts))
        return;
    // An empty part loads a null pixmap over the earlier picture, while a missing part leaves it
    // alone: "a.png*b.png" with a minimum of 2 keeps the old selected picture.
    QPixmap* targets[] = {&m_normal, &m_hover, &m_selected};
    for (int i = 0; i < count && i < 3; ++i)
        *targets[i] = MvStyleImageLoader::loadPixmap(parts.at(i));
    if (m_rule == AtLeastInactive && count >= 4)
        m_inactive = MvStyleImageLoader::loadPixmap(parts.at(3));
}

const QPixmap& MvStyleImageList::forState(bool selected, bool activeWindow, bool hovered) const {
    if (selected) {
        if (!activeWindow && !m_inactive.isNull())
            return m_inactive;
        return m_selected;
    }
    return hovered ? m_hover : m_normal;
}
