#include "MvVideoModel.h"

// Discs in the model. The bodies below are placeholders until the disc items land.

void MvVideoModel::releaseDiscs() {} // not implemented yet

bool MvVideoModel::appendDVD(const QString&, bool, const QModelIndex&, QWidget*, bool, int) {
    return false; // not implemented yet
}

bool MvVideoModel::appendDVDFolder(const QString&, bool, const QModelIndex&, QWidget*, bool, int) {
    return false; // not implemented yet
}

bool MvVideoModel::appendDVDIfos(const QStringList&, bool, const QModelIndex&, QWidget*, bool,
                                 int) {
    return false; // not implemented yet
}

bool MvVideoModel::appendBD(const QString&, bool, const QModelIndex&, QWidget*, int, bool,
                            const char*) {
    return false; // not implemented yet
}

bool MvVideoModel::changeLoadBDMode(int) {
    return false; // not implemented yet
}

void MvVideoModel::onLoadDVDFinished(MvDVDItem*, QString) {} // not implemented yet

void MvVideoModel::onLoadBDFinished(int, MvBDItem*, QString) {} // not implemented yet

MvDVDItem* MvVideoModel::getDVDItem() const {
    return nullptr; // not implemented yet
}

MvBDItem* MvVideoModel::getBDItem() const {
    return nullptr; // not implemented yet
}

bool MvVideoModel::hasDVDItem() const {
    return false; // not implemented yet
}

bool MvVideoModel::hasBDItem() const {
    return false; // not implemented yet
}

bool MvVideoModel::removeDVDItem(MvVideoModelItem*& nextFocus) {
    nextFocus = nullptr; // not implemented yet
    return false;
}

bool MvVideoModel::removeBDItem(MvVideoModelItem*& nextFocus) {
    nextFocus = nullptr; // not implemented yet
    return false;
}

bool MvVideoModel::clearBDModel(MvVideoModelItem*& nextFocus) {
    nextFocus = nullptr; // not implemented yet
    return false;
}

bool MvVideoModel::isAnyDVDEncryption() const {
    return false; // not implemented yet
}

bool MvVideoModel::isAnyBDEncryption() const {
    return false; // not implemented yet
}
