#pragma once

#include "MvVideoItemDelegate.h"

// Declared for the Index column; draws like the standard delegate. The view does not create it.
class MvVideoIndexDelegate : public MvVideoItemDelegate {
    Q_OBJECT

public:
    explicit MvVideoIndexDelegate(QObject* parent = nullptr);
    ~MvVideoIndexDelegate() override;
};
