/*
 * Resolves typed text to profiles of the catalogue and lays the catalogue out as plain text.
 * Single lookups go through find, which findAll repeats for each text, stopping at the first
 * failure. An index counts as found only if the model returns a profile for it, so callers can
 * rely on a valid result naming a real profile.
 */
#include "MvProfileLookup.h"

#include "MvProfileItem.h"
#include "MvProfileModel.h"

#include <QVector>

#include <algorithm>

QModelIndex MvProfileLookup::find(const MvProfileModel* model, const QString& text) {
    if (!model)
        return {};
    const QString wanted = text.trimmed();
    bool isNumber = false;
    const int id = wanted.toInt(&isNumber);
    // Text that parses as an integer is looked up by identifier only, so a profile named "12"
    // cannot be found by that name. Digits too large for an int fail to parse and are tried as a
    // name.
    if (isNumber) {
        const QModelIndex index = model->indexOfProfileId(id);
        if (model->profileByModelIndex(index))
            return index;
        return {};
    }
    const QModelIndex index = model->indexOfProfileName(wanted);
    return model->profileByModelIndex(index) ? index : QModelIndex();
}

bool MvProfileLookup::findAll(const MvProfileModel* model, const QStringList& texts,
                              QList<QModelIndex>& indexes, QString& error) {
    indexes.clear();
    if (!model) {
        error = tr("The profile catalogue is not available.");
        return false;
    }
    for (const QString& text : texts) {
        const QModelIndex index = find(model, text);
        if (!index.isValid()) {
            error =
                tr("There is no profile \"%1\"; --list-profiles shows the catalogue.").arg(text);
            // On failure the list keeps the profiles found before this text, so it is meaningful
            // only when the result is true.
            return false;
        }
        indexes.append(index);
    }
    // Reached with an empty list only if no texts were given, since an unknown text has already
    // returned.
    if (indexes.isEmpty()) {
        const QModelIndex fallback = model->defaultIndex();
        if (!model->profileByModelIndex(fallback)) {
            error = tr("The profile catalogue has no default profile.");
            return false;
        }
        indexes.append(fallback);
    }
    return true;
}

QString MvProfileLookup::listing(const MvProfileModel* model) {
    QVector<QStringList> rows;
    rows.append({tr("ID"), tr("Group"), tr("Name"), tr("Extension")});
    if (model) {
        for (const QModelIndex& index : model->allProfileIndexes()) {
            const MvProfileItem* profile = model->profileByModelIndex(index);
            if (!profile)
                continue;
            rows.append({QString::number(profile->id()), profile->groupName(), profile->name(),
                         profile->extension});
        }
    }
    // The heading row is measured too, so a column is never narrower than its title. Without a
    // model the heading is the whole listing.
    QVector<int> widths(4, 0);
    for (const QStringList& row : rows) {
        for (int column = 0; column < 4; ++column)
            widths[column] = std::max(widths[column], int(row.at(column).size()));
    }
    QString text;
    for (const QStringList& row : rows) {
        QString line;
        for (int column = 0; column < 4; ++column) {
            // Padding adds two blanks to the widest cell: with identifiers of up to three digits,
            // "ID" is filled to five characters. The last column is not padded, which avoids
            // trailing blanks.
            if (column < 3)
                line += row.at(column).leftJustified(widths[column] + 2);
            else
                line += row.at(column);
        }
        text += line + QLatin1Char('\n');
    }
    return text;
}
