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
    // Version 2 writes "whole" for an untrimmed source's trimLength; version 1 wrote a length
    // below 0.5 for it, which a reader of version 1 takes as "whole".
    static constexpr int FormatVersion = 2;
    static const char* const FormatName; // "mvconvert-task-list"

    // The document of every first-level row of the model; `keptAside` (rows that could not be
    // restored before) travels along unchanged, and so do `notReached` (rows a stopped restore
    // did not reach), as rows after the model's, to be restored next time.
    static QJsonObject capture(MvVideoModel* model, const QJsonArray& keptAside = {},
                               const QJsonArray& notReached = {});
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

    // Puts a source record's edit settings into an item with an input record. Every value is
    // checked first as the command line's edits are (MvTaskEdits); false with `reason`, and
    // the item unchanged, when one of them is not one the source can take.
    static bool applyEdit(MvVideoModelItem* item, const QJsonObject& source, QString& reason);
    // Output records of an item's outputs, in order.
    static QJsonArray outputRecords(MvVideoModel* model, MvVideoModelItem* item);
    // Gives the item's outputs the saved profiles and check states, adding outputs as needed
    // (a media or merged item) as the user adds them, the first output's owner check
    // included. False with `reason` for a check state that is none.
    static bool applyOutputs(MvVideoModel* model, MvVideoModelItem* item, const QJsonArray& outputs,
                             QString& reason);
    // Gives the item's outputs their saved names exactly, those the user chose locked as
    // before; an empty saved name leaves the output's own.
    static void applyOutputNames(MvVideoModelItem* item, const QJsonArray& outputs);
    // Moves the item's outputs to names no saved row uses, so that applyOutputNames() of
    // every restored row afterwards finds its saved names free.
    static void parkOutputNames(MvVideoModelItem* item);
    // A check state read from a list: true with `state` for 0, 1 or 2, true and unchanged
    // for none given, false with `reason` for anything else.
    static bool readCheckState(const QJsonValue& value, Qt::CheckState& state, QString& reason);
};
