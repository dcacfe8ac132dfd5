#include "MvVideoModel.h"

// Adding files and folders. The bodies below are placeholders until the loaders land.

bool MvVideoModel::appendFile(const QString&, bool, const QModelIndex&, QWidget*) {
    return false; // not implemented yet
}

bool MvVideoModel::appendFiles(const QStringList&, bool, const QModelIndex&, QWidget*) {
    return false; // not implemented yet
}

bool MvVideoModel::loadFolder(const QString&, bool, const QModelIndex&, QWidget*) {
    return false; // not implemented yet
}

bool MvVideoModel::appendFilesWithProfiles(const QStringList&, bool, const QList<QModelIndex>&,
                                           bool, bool, QWidget*, bool) {
    return false; // not implemented yet
}

void MvVideoModel::appendFilesImpl() {} // not implemented yet

void MvVideoModel::onLoadSingleFileStarted(QString) {} // not implemented yet

void MvVideoModel::onGotSingleFileInfo(QString, bool, QString, MvVideoItem*) {
    // not implemented yet
}

void MvVideoModel::onLoadedCUEFile(MvCUEItem*, QString) {} // not implemented yet

void MvVideoModel::onLoadFileThreadFinished() {} // not implemented yet

void MvVideoModel::onUserCancelAddFileProcess() {} // not implemented yet

bool MvVideoModel::loadSubDirFiles(MvAddFileProcessingDlg*, const QString&, bool, int&, int&,
                                   QStringList&, QStringList&) {
    return false; // not implemented yet
}

bool MvVideoModel::loadSingleVideoFile(MvAddFileProcessingDlg*, const QString&, QString&, bool) {
    return false; // not implemented yet
}
