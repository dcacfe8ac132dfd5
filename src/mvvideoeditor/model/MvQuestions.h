#pragma once

#include "MvVideoEditorExport.h"

#include <QString>
#include <QStringList>

class QWidget;

// What the task model and its items ask or tell the user while they work: whether an existing
// output file may be replaced, how a DVD is to be read, which rows cannot be converted, and the
// plain questions and notices of loading and converting. The model and its items only ask
// through this interface and include no dialog. A host gives the model its answers
// (MvVideoModel::setQuestions): the library's dialogs by default (dialogs()), answers from the
// options on a command line, or a test's own answers. GUI thread only.
class MVVIDEOEDITOR_EXPORT MvQuestions {
public:
    // The answer to an existing output file.
    enum class Overwrite {
        Replace,    // replace this file
        ReplaceAll, // replace this and every following file of the run
        Rename,     // keep it, write a numbered name
        RenameAll,  // keep this and every following file of the run
        Cancel,     // stop the conversion
    };
    enum class Severity { Information, Warning, Critical };

    MvQuestions() = default;
    MvQuestions(const MvQuestions&) = delete;
    MvQuestions& operator=(const MvQuestions&) = delete;
    virtual ~MvQuestions();

    // `path` exists: may the conversion replace it?
    virtual Overwrite askOverwrite(QWidget* parent, const QString& path) = 0;
    // Which parse mode a DVD is read with; `mode` comes in as the one proposed and goes out as
    // the one chosen, `showAgain` false once the user asked not to be asked again. False
    // when the user cancelled the load.
    virtual bool askDvdParseMode(QWidget* parent, int& mode, bool& showAgain) = 0;
    // Rows refused with their reasons (parallel lists): rows that cannot be converted, or
    // that cannot take a profile. An empty title or message stands for the list's usual one.
    virtual void showRefusedRows(QWidget* parent, const QString& title, const QString& message,
                                 const QStringList& names, const QStringList& reasons) = 0;
    // A yes-or-no question; true for yes. `yesByDefault` says which answer Enter gives.
    virtual bool askYesNo(QWidget* parent, const QString& title, const QString& text,
                          bool yesByDefault) = 0;
    // A notice with nothing to decide.
    virtual void tell(QWidget* parent, Severity severity, const QString& title,
                      const QString& text) = 0;
    // A failure the user may follow up with `action` (say, contacting support); true when
    // the user chose it.
    virtual bool offerAction(QWidget* parent, const QString& title, const QString& text,
                             const QString& action) = 0;

    // The answers of the library's own dialogs: each question is shown to the user.
    static MvQuestions& dialogs();
    // The overwrite question as the user reads it.
    static QString overwriteText(const QString& path);
};
