#pragma once

#include "MvVideoItemDelegate.h"

// Declared for the Status column; draws like the standard delegate. The view does not create it.
class MvVideoItemStatusDelegate : public MvVideoItemDelegate {
    Q_OBJECT

public:
    explicit MvVideoItemStatusDelegate(QObject* parent = nullptr);
    ~MvVideoItemStatusDelegate() override;
};
