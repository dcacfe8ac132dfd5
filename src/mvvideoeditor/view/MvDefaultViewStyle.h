#pragma once

#include <QList>
#include <QPair>
#include <QString>

class QWidget;

// The shipped look of the task list, applied as plain values rather than as the view's own
// style sheet: a widget's own sheet outranks every sheet of its parents and of the
// application, so a host's qproperty- rules would never take effect. Set this way, any sheet
// of the host wins wherever it sets a property, and the defaults stay for the rest.
class MvDefaultViewStyle {
public:
    using Declaration = QPair<QString, QString>; // name, value without quotes

    // The declarations of the first rule whose selector is exactly `selector`, in order;
    // comments are ignored.
    static QList<Declaration> declarations(const QString& sheet, const QString& selector);

    // Writes every qproperty- declaration of the `selector` rule into the property of that
    // name, and its colours (color, background-color, selection-color,
    // selection-background-color) into the palette. Unknown names are skipped.
    static void apply(QWidget* widget, const QString& sheet, const QString& selector);
};
