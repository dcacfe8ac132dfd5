/*
 * Adds no behaviour of its own to the base delegate.
 */
#include "MvVideoItemStatusDelegate.h"

MvVideoItemStatusDelegate::MvVideoItemStatusDelegate(QObject* parent)
    : MvVideoItemDelegate(parent) {}

MvVideoItemStatusDelegate::~MvVideoItemStatusDelegate() = default;
