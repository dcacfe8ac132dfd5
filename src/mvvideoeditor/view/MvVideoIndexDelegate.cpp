/*
 * Passes the parent on; drawing and event handling are inherited unchanged.
 */
#include "MvVideoIndexDelegate.h"

MvVideoIndexDelegate::MvVideoIndexDelegate(QObject* parent)
    : MvVideoItemDelegate(parent) {}

MvVideoIndexDelegate::~MvVideoIndexDelegate() = default;
