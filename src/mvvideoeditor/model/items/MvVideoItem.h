#pragma once

#include "FFRecords.h"
#include "MvMediaItem.h"
#include "MvProfileChoice.h"

#include <QList>

// A media item for one media file. It is filled once, from a path it probes itself or from an
// already probed record, and names its first output after the file (optionally with the
// profile's name and codecs). Given the profile as a copied choice it needs no model and can
// be built on a loader thread; its output name is made unique when it joins the list.
class MvVideoItem : public MvMediaItem {
    Q_OBJECT

public:
    explicit MvVideoItem(MvVideoModel* model, QObject* parent = nullptr);
    ~MvVideoItem() override;

    ItemType itemType() const override;

    void setOutputNameWithProfileName(bool withProfileName);
    bool outputNameWithProfileName() const { return m_outputNameWithProfileName; }

    // Probes `path`, then names the first output and gives it the profile (with its 3D
    // defaults). `message` says why the file was refused.
    bool loadFile(const QString& path, QString& message, bool requireAudio,
                  const MvProfileChoice& profile);
    bool setInputInfo(const QString& path, const MvProfileChoice& profile,
                      const AVFileMediaInfo* info, const QImage& thumbnail, bool gotThumbnail,
                      const QList<ExtraAudioInput>& extraAudio = {});
    // The output base name for a source path: the file's complete base name, or
    // "name-profile(video-audio)" when the output names carry the profile.
    QString outputName(const QString& path, const MvProfileChoice& profile) const;

    // The same on the GUI thread with a profile of the model's catalogue.
    bool loadFile(const QString& path, QString& message, bool requireAudio,
                  const QModelIndex& profileIndex);
    bool setInputInfo(const QString& path, const QModelIndex& profileIndex,
                      const AVFileMediaInfo* info, const QImage& thumbnail, bool gotThumbnail,
                      const QList<ExtraAudioInput>& extraAudio = {});
    QString outputName(const QString& path, const QModelIndex& profileIndex) const;

private:
    MvProfileChoice choiceFor(const QModelIndex& profileIndex) const;
    void takeProfile(const QString& path, const MvProfileChoice& profile);

    bool m_outputNameWithProfileName = false;
};
