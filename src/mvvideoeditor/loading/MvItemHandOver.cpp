/*
 * Empties the holder into another thread; moveToThread() refuses objects with a parent, hence
 * setParent(nullptr).
 */
#include "MvItemHandOver.h"

#include <QThread>

void MvItemHandOver::handOver(QThread* target) {
    const QObjectList objects = m_holder.children();
    for (QObject* object : objects) {
        object->setParent(nullptr);
        object->moveToThread(target);
    }
}
