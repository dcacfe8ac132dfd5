#pragma once

#include "MvPlatformExport.h"

#include <QObject>
#include <QString>

struct CIInput;
struct COOutput;

// One output profile: the container and codecs an output is encoded with. The public data
// members are read directly by the output items; their order is fixed.
//
// Units: frameRate is frames per second x 1000 (-1 = as the source); width and height 0 mean
// as the source; videoBitrate and audioBitrate are kbit/s (video 0 = the encoder's quality
// default); audioSampleRate is Hz (0 = as the source). Codec names are FFmpeg encoder names,
// formatName an FFmpeg muxer name. extraParams holds "-name value" pairs.
class MV_PROFILE_EXPORT MvProfileItem : public QObject {
    Q_OBJECT
public:
    explicit MvProfileItem(QObject* parent = nullptr);
    // A copy of `other` (values and identity); a default profile when `other` is null.
    MvProfileItem(const MvProfileItem* other, QObject* parent = nullptr);
    ~MvProfileItem() override;

    QString extension;     // output file extension with its dot, such as ".mp4"
    QString formatName;    // container (muxer) name, such as "mp4", "psp", "matroska"
    int soundOnly = 0;     // nonzero: the profile produces sound only
    int default3DType = 0; // 3D output type applied by default (0 none)
    int depth3D = 0;       // default 3D depth
    bool switchLeftRight = false;
    QString videoCodec;      // encoder name, such as "libx264"
    int width = 0;           // output width, 0 = as the source
    int height = 0;          // output height, 0 = as the source
    int videoReserved = 0;   // not read
    int frameRate = -1;      // fps x 1000, -1 = as the source
    int videoBitrate = 0;    // kbit/s, 0 = encoder's quality default
    int aspectNum = 0;       // display aspect numerator, 0 = none
    int aspectDen = 0;       // display aspect denominator
    QString audioCodec;      // encoder name, such as "aac"
    int audioSampleRate = 0; // Hz, 0 = as the source
    int audioBitrate = 0;    // kbit/s
    int channels = 2;        // output audio channels
    QString extraParams;     // "-name value" pairs for the encoders or the muxer

    // Identity in the catalogue.
    int id() const;
    QString name() const;
    QString groupName() const;
    QString description() const;
    bool isUserProfile() const;
    void setId(int id);
    void setName(const QString& name);
    void setGroupName(const QString& groupName);
    void setDescription(const QString& description);
    void setUserProfile(bool user);

    // Copies every value and the identity of `other` (nothing for null).
    void copyFrom(const MvProfileItem* other);
    // True when every public value equals `other`'s (identity not compared).
    bool sameSettings(const MvProfileItem& other) const;

    // Adapts this (copied) profile to the settings made on an output: codecs, sizes, rates,
    // channels and container come from `output`, the 3D defaults from `input` when its 3D
    // output is on. False, changing nothing, when either record is null.
    bool adjustByOutput(const CIInput* input, const COOutput* output);

    // Whether hardware encoding applies to a video encoder (H.264 and H.265 encoders).
    static bool isATISupportVideoCodec(const QString& codec);
    static bool isCUDASupportVideoCodec(const QString& codec);

private:
    int m_id = 0;
    QString m_name;
    QString m_groupName;
    QString m_description;
    bool m_userProfile = false;
};
