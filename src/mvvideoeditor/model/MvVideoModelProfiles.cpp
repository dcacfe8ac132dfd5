#include "MvVideoModel.h"

// Profiles, outputs and output names. The bodies below are placeholders until the output
// items land.

void MvVideoModel::applyProfile2All(const QModelIndex&, MvVideoModelItem*, QWidget*) {
    // not implemented yet
}

void MvVideoModel::applyProfile2Child(MvVideoModelItem*, const QModelIndex&, const MvProfileItem*,
                                      MvVideoModelItem*, QStringList&, QStringList&) {
    // not implemented yet
}

void MvVideoModel::itemProfileDelete(QModelIndex) {} // not implemented yet

bool MvVideoModel::getSubItemWithOutput(MvVideoModelItem*, QList<MvVideoModelItem*>&) {
    return false; // not implemented yet
}

bool MvVideoModel::addItemOutput(QModelIndex) {
    return false; // not implemented yet
}

bool MvVideoModel::getProfileRelatedInputOutput(MvVideoModelItem*, CIInput*&, COOutput*&) {
    return false; // not implemented yet
}

bool MvVideoModel::isOutputItem(const QModelIndex&, bool& hasVideo, bool& is3D) {
    hasVideo = false; // not implemented yet
    is3D = false;
    return false;
}

bool MvVideoModel::useGlobalOutputConflictMethod(bool& overwrite) const {
    overwrite = m_globalConflictOverwrite;
    return m_globalConflictForAll;
}

void MvVideoModel::setGlobalOutputConflictMethod(bool forAll, bool overwrite) {
    m_globalConflictForAll = forAll;
    m_globalConflictOverwrite = overwrite;
}

QString MvVideoModel::buildUsableOutputBaseName(MvVideoModelItem*, const QString& baseName,
                                                const QString&) {
    return baseName; // not implemented yet
}

QString MvVideoModel::buildUsableMergeItemName() {
    return QString(); // not implemented yet
}

QString MvVideoModel::buildUsableTrimItemName(const QString& name, QString& usedName) {
    usedName = name; // not implemented yet
    return QString();
}

void MvVideoModel::applyEffect2All(const CIInput*, bool) {} // not implemented yet

void MvVideoModel::applyEffect2Child(MvVideoModelItem*, const CIInput*, bool) {
    // not implemented yet
}

void MvVideoModel::applyWatermark2All(const CIInput*, const MvWatermarkHelper*) {
    // not implemented yet
}
