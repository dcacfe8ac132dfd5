#pragma once

#include "MvVideoEditorExport.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

class MvVideoModel;
class MvVideoModelItem;
class MvMediaOutputItem;

// The saved form of a task list: a versioned JSON document with one record per first-level
// row (its sources with their file size and time, its outputs, check states and edit
// settings). The README describes the format. Capturing reads the model only; applying the
// settings back goes through the items' own operations.
class MVVIDEOEDITOR_EXPORT MvTaskListCodec {
    Q_DECLARE_TR_FUNCTIONS(MvTaskListCodec)

public:
    static constexpr int FormatVersion = 1;
    static const char* const FormatName; // "mvconvert-task-list"

    // The document of every first-level row of the model; `keptAside` (rows that could not be
    // restored before) travels along unchanged.
    static QJsonObject capture(MvVideoModel* model, const QJsonArray& keptAside = {});
    static QByteArray toBytes(const QJsonObject& document);
    // Reads a document; false with `error` for damaged text, another format or an unknown
    // version.
    static bool parse(const QByteArray& bytes, QJsonObject& document, QString& error);

    // A file with its size and time.
    static QJsonObject fileRecord(const QString& path);
    // The record of one source: its file, the file's size and time, and the edit settings.
    static QJsonObject sourceRecord(MvVideoModelItem* item);
    // Whether the file of a source record is still the one that was saved; `reason` says why
    // not.
    static bool isSourceUnchanged(const QJsonObject& source, QString& reason);
    static QString sourcePath(const QJsonObject& source);

    // Puts a source record's edit settings into an item with an input record.
    static void applyEdit(MvVideoModelItem* item, const QJsonObject& source);
    // Output records of an item's outputs, in order.
    static QJsonArray outputRecords(MvVideoModel* model, MvVideoModelItem* item);
    // Gives the item's outputs the saved profiles, names and check states, adding outputs as
    // needed (a media or merged item), the first output's owner check included.
    static void applyOutputs(MvVideoModel* model, MvVideoModelItem* item,
                             const QJsonArray& outputs);
};
