#pragma once

// Set-up shared by the tests of task items and conversion: a profile catalogue written at test
// time, a task model on it with a fixed set of columns under a model tester, and video items
// loaded from real files.

#include "MvProfileModel.h"
#include "MvVideoModel.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonObject>
#include <QModelIndex>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class MvVideoItem;

namespace mvtest {

// One catalogue profile with the keys every test profile sets: size, rate and sample rate
// as the source (0, 0, -1, 48000), and the given channels and audio bit rate.
QJsonObject profileRecord(int id, const char* name, const char* extension, const char* format,
                          const char* videoCodec, const char* audioCodec, int channels,
                          int audioBitrate);

// A catalogue of one group "Test" with `profiles`, written to a temporary folder (user
// profiles beside it) for as long as the object lives.
class ProfileCatalogue {
public:
    ProfileCatalogue(const QJsonArray& profiles, int defaultId);
    MvProfileModel* model() const { return m_model.get(); }
    QModelIndex index(int id) const;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<MvProfileModel> m_model;
};

// The item columns, in a fixed order; `withType` adds the "Type" column at the end.
const char* const* itemColumns(bool withType);

// A task model on `profiles` showing `columns`.
std::unique_ptr<MvVideoModel> makeTaskModel(MvProfileModel* profiles, const char* const* columns);
// A tester that fails the running test on every broken model rule; drop it before the model.
std::unique_ptr<QAbstractItemModelTester> watchModel(QAbstractItemModel* model);

// A video item of `model` from a real probe of the file, with the given profile; fails the
// running test when loading fails.
MvVideoItem* loadVideoItem(MvVideoModel* model, const QString& path, const QModelIndex& profile);

} // namespace mvtest
