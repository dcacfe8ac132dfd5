/*
 * Classifies a dialog by its runtime type and extracts the overwrite question as plain text. Both
 * functions rely on qobject_cast, which yields null for a null pointer or another class, so a null
 * dialog gives Other and an empty string.
 */
#include "MvDialogQuestion.h"

#include "MvAddDVDProcessingDlg.h"
#include "MvAddFileProcessingDlg.h"
#include "MvAddFileResultDlg.h"
#include "MvConvertFileOverwriteDlg.h"
#include "MvFileCannotConvertDlg.h"

#include <QTextDocumentFragment>

MvDialogQuestion::Kind MvDialogQuestion::kind(const LxDialogBase* dialog) {
    if (qobject_cast<const MvAddFileProcessingDlg*>(dialog) ||
        qobject_cast<const MvAddDVDProcessingDlg*>(dialog))
        return AddProgress;
    if (qobject_cast<const MvAddFileResultDlg*>(dialog))
        return AddResult;
    if (qobject_cast<const MvFileCannotConvertDlg*>(dialog))
        return CannotConvert;
    if (qobject_cast<const MvConvertFileOverwriteDlg*>(dialog))
        return Overwrite;
    return Other;
}

QString MvDialogQuestion::overwriteMessage(const LxDialogBase* dialog) {
    const auto* overwrite = qobject_cast<const MvConvertFileOverwriteDlg*>(dialog);
    if (!overwrite)
        return QString();
    const QString text = overwrite->message();
    // Markup is stripped only when the text looks like it: "<b>a.mp4</b> exists" becomes "a.mp4
    // exists".
    if (Qt::mightBeRichText(text))
        return QTextDocumentFragment::fromHtml(text).toPlainText().trimmed();
    return text.trimmed();
}
