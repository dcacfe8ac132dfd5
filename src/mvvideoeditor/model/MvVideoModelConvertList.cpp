#include "MvVideoModel.h"

// Conversion readiness and the convert list. The bodies below are placeholders until the
// output items land.

bool MvVideoModel::canPerformConvert() {
    return false; // not implemented yet
}

bool MvVideoModel::isSubItemsNeedConvert(const QModelIndex&) {
    return false; // not implemented yet
}

bool MvVideoModel::isAllItemsConvertable(QWidget*) {
    return false; // not implemented yet
}

bool MvVideoModel::checkSubItemConvertable(const QModelIndex&, QStringList&, QStringList&) {
    return false; // not implemented yet
}

bool MvVideoModel::isAllPlugInsCheckOK(QWidget*) {
    return false; // not implemented yet
}

bool MvVideoModel::checkSubItemPlugIns(const QModelIndex&) {
    return false; // not implemented yet
}

bool MvVideoModel::createConvertItemList(QList<QModelIndex>&, double&, QWidget*, const QString&) {
    return false; // not implemented yet
}

bool MvVideoModel::createConvertSubItemList(const QModelIndex&, QList<QModelIndex>&, double&,
                                            QWidget*, const QString&) {
    return false; // not implemented yet
}
