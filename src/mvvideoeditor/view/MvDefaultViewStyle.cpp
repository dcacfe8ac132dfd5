/*
 * Reads one rule out of a style sheet text and applies it to a widget as property values and
 * palette colours. The parser yields name and value pairs in sheet order, and they are applied in
 * that order, so a later valid duplicate wins.
 */
#include "MvDefaultViewStyle.h"

#include <QColor>
#include <QMetaProperty>
#include <QPalette>
#include <QRegularExpression>
#include <QWidget>

QList<MvDefaultViewStyle::Declaration> MvDefaultViewStyle::declarations(const QString& sheet,
                                                                        const QString& selector) {
    static const QRegularExpression comments(QStringLiteral(R"(/\*.*?\*/)"),
                                             QRegularExpression::DotMatchesEverythingOption);
    QString text = sheet;
    // Comments go first, since one in front of the selector would hide the rule and a brace inside
    // one would cut its body short.
    text.remove(comments);
    // The selector must follow the start of the text or a closing brace and be followed by the
    // opening brace. "Foo" therefore matches neither "Foo::item" nor "Bar Foo".
    const QRegularExpression rule(
        QStringLiteral(R"((?:^|\})\s*%1\s*\{([^}]*)\})").arg(QRegularExpression::escape(selector)));
    const QRegularExpressionMatch match = rule.match(text);
    QList<Declaration> result;
    if (!match.hasMatch())
        return result;
    const QStringList parts = match.captured(1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        // Only the first colon separates, so a value such as url(:/a.png) keeps its own.
        const qsizetype colon = part.indexOf(QLatin1Char(':'));
        if (colon <= 0)
            continue;
        const QString name = part.left(colon).trimmed();
        QString value = part.mid(colon + 1).trimmed();
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) &&
            value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        if (!name.isEmpty())
            result.append({name, value});
    }
    return result;
}

void MvDefaultViewStyle::apply(QWidget* widget, const QString& sheet, const QString& selector) {
    if (!widget)
        return;
    static const QLatin1String prefix("qproperty-");
    QPalette palette = widget->palette();
    bool paletteChanged = false;
    // An unparsable colour leaves its role as it was.
    const auto setColour = [&](QPalette::ColorRole role, const QString& value) {
        const QColor colour = QColor::fromString(value);
        if (!colour.isValid())
            return;
        palette.setColor(role, colour);
        paletteChanged = true;
    };
    const QMetaObject* meta = widget->metaObject();
    for (const Declaration& declaration : declarations(sheet, selector)) {
        const QString& name = declaration.first;
        if (name.startsWith(prefix)) {
            const QByteArray property = name.mid(prefix.size()).toLatin1();
            const int index = meta->indexOfProperty(property.constData());
            if (index < 0)
                continue;
            QVariant value(declaration.second);
            // The text is converted to the property's own type; when that fails, the property
            // keeps its value.
            if (value.convert(meta->property(index).metaType()))
                meta->property(index).write(widget, value);
        } else if (name == QLatin1String("color")) {
            setColour(QPalette::Text, declaration.second);
        } else if (name == QLatin1String("background-color")) {
            setColour(QPalette::Base, declaration.second);
        } else if (name == QLatin1String("selection-color")) {
            setColour(QPalette::HighlightedText, declaration.second);
        } else if (name == QLatin1String("selection-background-color")) {
            setColour(QPalette::Highlight, declaration.second);
        }
    }
    // The palette is written once, after the loop, and not at all when no colour was accepted.
    if (paletteChanged)
        widget->setPalette(palette);
}
