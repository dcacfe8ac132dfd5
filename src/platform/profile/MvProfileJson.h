#pragma once

#include <QJsonObject>
#include <QString>

class MvProfileItem;

// Reads and writes one profile as a JSON object (the catalogue and the user-profile file share
// this form). Missing fields keep the profile item's defaults.
class MvProfileJson {
public:
    // Fills `profile` from `object`; `iconKey` receives the entry's picture key.
    static void read(const QJsonObject& object, MvProfileItem& profile, QString* iconKey);
    static QJsonObject write(const MvProfileItem& profile, const QString& iconKey);
    // Whether an extension is a plain one (".mp4"): a leading dot, then letters, digits, '_',
    // '+' or '-'. Anything else (a separator, "..", no dot) could put the output file outside
    // the output folder or hide it.
    static bool isPlainExtension(const QString& extension);
    // Why a profile's values cannot be encoded (a name that is no encoder or muxer name, a
    // size, rate or channel count out of range); empty when they can. The extension is
    // checked apart, with isPlainExtension.
    static QString problemOf(const MvProfileItem& profile);
};
