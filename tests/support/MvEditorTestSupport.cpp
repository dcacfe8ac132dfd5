/*
 * Builds the model side of a test without the installed profile catalogue. Profile records are put
 * together as JSON, written with their group to a catalogue in a temporary directory and read back
 * by a real MvProfileModel, so the normal loading code is exercised. That profile model and a list
 * of column keys then make a task model, which a tester can watch and into which video items are
 * loaded. The caller keeps the catalogue alive for as long as a task model uses it.
 */
#include "MvEditorTestSupport.h"

#include "MvVideoItem.h"
#include "MvVideoModelItem.h"

#include <QFile>
#include <QJsonDocument>
#include <QTest>

namespace mvtest {

// Only the values that tests vary are parameters; size, frame rate and sample rate are the same in
// each record. The strings are read as Latin-1, so they should be plain ASCII.
QJsonObject profileRecord(int id, const char* name, const char* extension, const char* format,
                          const char* videoCodec, const char* audioCodec, int channels,
                          int audioBitrate) {
    QJsonObject p;
    p.insert(QStringLiteral("id"), id);
    p.insert(QStringLiteral("name"), QString::fromLatin1(name));
    p.insert(QStringLiteral("extension"), QString::fromLatin1(extension));
    p.insert(QStringLiteral("formatName"), QString::fromLatin1(format));
    p.insert(QStringLiteral("videoCodec"), QString::fromLatin1(videoCodec));
    p.insert(QStringLiteral("audioCodec"), QString::fromLatin1(audioCodec));
    p.insert(QStringLiteral("channels"), channels);
    p.insert(QStringLiteral("width"), 0);
    p.insert(QStringLiteral("height"), 0);
    p.insert(QStringLiteral("frameRate"), -1);
    p.insert(QStringLiteral("audioSampleRate"), 48000);
    p.insert(QStringLiteral("audioBitrate"), audioBitrate);
    return p;
}

ProfileCatalogue::ProfileCatalogue(const QJsonArray& profiles, int defaultId) {
    QJsonObject group;
    group.insert(QStringLiteral("name"), QStringLiteral("Test"));
    group.insert(QStringLiteral("profiles"), profiles);
    QJsonObject catalogue;
    catalogue.insert(QStringLiteral("version"), 1);
    catalogue.insert(QStringLiteral("default"), defaultId);
    // One group holds all the profiles, and defaultId should be the id of one of them.
    catalogue.insert(QStringLiteral("groups"), QJsonArray{group});

    const QString file = m_dir.filePath(QStringLiteral("catalogue.json"));
    QFile out(file);
    if (out.open(QIODevice::WriteOnly))
        out.write(QJsonDocument(catalogue).toJson());
    // Closing writes out what is still buffered, so it has to come before the model opens the
    // file.
    out.close();
    // The user file lies in the same new directory and does not exist yet, so no profiles saved by
    // a user get into a test.
    m_model = std::make_unique<MvProfileModel>(file, m_dir.filePath(QStringLiteral("user.json")));
}

QModelIndex ProfileCatalogue::index(int id) const {
    return m_model->indexOfProfileId(id);
}

const char* const* itemColumns(bool withType) {
    // Static, because the caller receives a bare pointer that must stay valid after the return.
    // The null at the end marks the length, so new keys go before it.
    static const char* const withTypeKeys[] = {
        MvVideoModelItem::mvvideo_column_name,     MvVideoModelItem::mvvideo_column_resolution,
        MvVideoModelItem::mvvideo_column_duration, MvVideoModelItem::mvvideo_column_trimmed_length,
        MvVideoModelItem::mvvideo_column_profile,  MvVideoModelItem::mvvideo_column_status,
        MvVideoModelItem::mvvideo_column_output,   MvVideoModelItem::mvvideo_column_filepath,
        MvVideoModelItem::mvvideo_column_3dflags,  nullptr};
    static const char* const withoutTypeKeys[] = {MvVideoModelItem::mvvideo_column_name,
                                                  MvVideoModelItem::mvvideo_column_resolution,
                                                  MvVideoModelItem::mvvideo_column_duration,
                                                  MvVideoModelItem::mvvideo_column_trimmed_length,
                                                  MvVideoModelItem::mvvideo_column_profile,
                                                  MvVideoModelItem::mvvideo_column_status,
                                                  MvVideoModelItem::mvvideo_column_output,
                                                  MvVideoModelItem::mvvideo_column_filepath,
                                                  nullptr};
    return withType ? withTypeKeys : withoutTypeKeys;
}

std::unique_ptr<MvVideoModel> makeTaskModel(MvProfileModel* profiles, const char* const* columns) {
    auto model = std::make_unique<MvVideoModel>();
    // The profiles are set before the columns and stay owned by the caller.
    model->setProfileModel(profiles);
    model->setShownColumns(columns);
    return model;
}

// Violations are reported as failures of the running test. The tester does not own the model and
// should be destroyed before it.
std::unique_ptr<QAbstractItemModelTester> watchModel(QAbstractItemModel* model) {
    return std::make_unique<QAbstractItemModelTester>(
        model, QAbstractItemModelTester::FailureReportingMode::QtTest);
}

MvVideoItem* loadVideoItem(MvVideoModel* model, const QString& path, const QModelIndex& profile) {
    auto* item = new MvVideoItem(model);
    QString message;
    // qFail() marks the test as failed but does not leave it, so the function cleans up and
    // returns null, and the caller has to check for that.
    if (!item->loadFile(path, message, false, profile)) {
        QTest::qFail(qPrintable(QStringLiteral("cannot load %1: %2").arg(path, message)), __FILE__,
                     __LINE__);
        delete item;
        return nullptr;
    }
    return item;
}

} // namespace mvtest
