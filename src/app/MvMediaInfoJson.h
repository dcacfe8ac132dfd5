#pragma once

#include <QCoreApplication>
#include <QJsonObject>
#include <QString>

struct AVFileMediaInfo;

// The media engine's probe record of a file, as JSON for --info.
class MvMediaInfoJson {
    Q_DECLARE_TR_FUNCTIONS(MvMediaInfoJson)

public:
    // Every field that carries information: duration, the video stream, and one object per
    // audio and subtitle stream.
    static QJsonObject toJson(const QString& path, const AVFileMediaInfo& info);

    // Probes `path` through the engine; false with a readable `error` when it cannot be read.
    static bool describe(const QString& path, QByteArray& json, QString& error);
};
