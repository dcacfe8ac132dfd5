#pragma once

#include "FFRecords.h"
#include "MvCropHelper.h"
#include "MvVideoModelItem.h"
#include "MvWatermarkHelper.h"

#include <QList>
#include <QMap>
#include <QString>

class MvMediaOutputItem;

// The input side of one convertible source: its engine record, the crop and watermark editor
// state, and its audio and subtitle track tables. Created by its media item as a hidden
// sub-item; it answers the source columns of the task list, takes edits from the editors,
// checks the source against an output profile and selects tracks.
class MvMediaInputItem : public MvVideoModelItem {
    Q_OBJECT

public:
    explicit MvMediaInputItem(MvVideoModel* model, QObject* parent = nullptr);
    // Deletes the watermark's temporary text picture.
    ~MvMediaInputItem() override;

    ItemType itemType() const override;
    // The stored name, else one made from the item path (disc titles, chapters, playlists,
    // stream files, or the file's complete base name).
    QString name() const override;

    bool checkProfileUsablity(MvProfileItem* profile, bool autoSelectTrack, bool showMessage,
                              QString& message) override;
    CIInput* input() override;
    MvCropHelper* mvCropHelper() override;
    MvWatermarkHelper* mvWatermarkHelper() override;
    // Takes the parts of `input` that its editFlags name; false when a needed helper is null.
    bool updateInputData(const CIInput* input, const MvCropHelper* crop,
                         const MvWatermarkHelper* watermark) override;
    // Copies the record into buffer[0] when there is room; always 1.
    int inputList(CIInput* buffer, int capacity) override;
    // Checks the profile an output is about to take and fits the watermark to its frame.
    bool onPrevOutputItemChanged(MvVideoModelItem* outputItem, const MvProfileItem* profile,
                                 bool autoSelectTrack, bool quiet, QString& message) override;
    // Source frame rate x 1000, truncated; 0 when the source gives no rate.
    int getKeepOriginalFrameRateValue() override;
    void saveSnapshotPicture(QImage image, bool asThumbnail) override;
    bool setAudioTrack(int streamId) override;
    bool setSubtitleTrack(int streamId) override;
    QVariant data(const QString& key, int role) override;
    bool setData(const QString& key, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QString& key) override;
    void getAudioInputsEx(QMap<int, CI_AudioInfo>** out) override;
    void getSubtitleEx(QMap<int, CI_Subtitle>** out) override;

    // Probes a file and takes it as the source. On failure `message` says why and the item
    // keeps its record (the item path is already set once the file exists).
    bool loadFile(const QString& path, QString& message, bool requireAudio);
    // Takes an already probed source without checks; false only when the item path does not
    // fit the record.
    bool setInputInfo(const QString& path, const AVFileMediaInfo* info, const QImage& thumbnail,
                      bool gotThumbnail);
    // The same with separate audio files (at most 8 are kept).
    bool setInputInfo(const QString& path, const AVFileMediaInfo* info, const QImage& thumbnail,
                      bool gotThumbnail, const QList<ExtraAudioInput>& extraAudio);
    // Takes over another item's input side (record, helpers, pictures, track tables).
    bool copyInputFrom(MvVideoModelItem* source);
    // Sets the 3D output from the profile's defaults; false when there is no such profile.
    bool applyProfile3DDefaults(const QModelIndex& profileIndex, const MvProfileItem* profile);
    // Takes a watermark applied to all items; a zero output size means the source's.
    void applyWatermark(const CIInput* input, const MvWatermarkHelper* watermark, int outputWidth,
                        int outputHeight);
    // Whether the source can be converted into that output; `message` says why not.
    bool isConvertibleTo(MvVideoModelItem* outputItem, QString& message);

    // Gives the item the view's picture of its type (video without picture of its own, or
    // audio). Model thread only: a loader thread leaves this to the model when the item
    // arrives, since the pictures belong to the view.
    void takeTypePictures();

    bool isDVDInput() const;
    bool isBDInput() const;
    QString itemPath() const { return m_itemPath; }

    // The text stored in the record for an item path: disc and "apple:" paths unchanged,
    // anything else with the "ufile:" prefix.
    static QString recordPathFor(const QString& itemPath);
    // Whole seconds as "hh:mm:ss".
    static QString formatTime(double seconds);

private:
    // The values a profile or an output gives the source checks.
    struct OutputTraits {
        QString extension;
        QString format;
        bool soundOnly = false;
        int channels = 0;
    };
    enum class CheckTexts { Profile, Output };

    bool checkOutputTraits(const OutputTraits& traits, bool autoSelectTrack, CheckTexts texts,
                           QString& message);
    // The audio stream that conversion would use, null when there is none.
    const AudioStreamInfo* selectedAudioStream() const;
    bool hasAnyAudio() const;
    bool storeItemPath(const QString& path);
    void resetInputSettings(bool withExtraAudio);
    void takePictures(const QImage& thumbnail, bool gotThumbnail);
    // Points the record at the helper's picture when the helper names one.
    void pointRecordAtWatermark();
    void copyWatermarkStyle(const MvWatermarkHelper& from);
    void setWatermarkRect(int baseWidth, int baseHeight);
    bool hasVideo() const { return m_input.mediaInfo.hasVideo != 0; }

    QString m_itemPath;
    CIInput m_input;
    QMap<int, CI_AudioInfo> m_audioTracks;
    QMap<int, CI_Subtitle> m_subtitleTracks;
    MvCropHelper m_cropHelper;
    MvWatermarkHelper m_watermarkHelper;
};
