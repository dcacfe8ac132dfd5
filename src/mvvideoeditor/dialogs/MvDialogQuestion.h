#pragma once

#include "MvVideoEditorExport.h"

#include <QString>

class LxDialogBase;

// Tells a host that answers the library's dialogs itself (through LxModalHook, say on a
// command line) what a dialog asks, without the host knowing the dialog classes. What the
// informational dialogs list also reaches the host through the model's signals
// (addRequestFinished, convertRefused).
class MVVIDEOEDITOR_EXPORT MvDialogQuestion {
public:
    enum Kind {
        Other,         // not one of the library's dialogs below
        AddProgress,   // progress of an add request; closes by itself when the request ends
        AddResult,     // the files an add request refused; informational
        CannotConvert, // the items that cannot be converted or take no profile; informational
        Overwrite,     // may an existing output file be replaced? Answer Yes, No, YesToAll,
                       // NoToAll or Cancel
    };

    static Kind kind(const LxDialogBase* dialog);
    // The question of an Overwrite dialog as plain text; empty for any other dialog.
    static QString overwriteMessage(const LxDialogBase* dialog);
};
