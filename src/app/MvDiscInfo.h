#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

// --info on a disc (a DVD or Blu-ray folder or image): the disc's titles or playlists as a
// conversion would take them, each with its probe record as MvMediaInfoJson gives it.
class MvDiscInfo {
    Q_DECLARE_TR_FUNCTIONS(MvDiscInfo)

public:
    // Whether `path` is a disc folder or image (asked without a word on the standard output).
    static bool isDisc(const QString& path);
    // Loads the disc as --convert does; false with a readable `error` when it does not load.
    static bool describe(const QString& path, QByteArray& json, QString& error);
};
