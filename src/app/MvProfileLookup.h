#pragma once

#include <QCoreApplication>
#include <QList>
#include <QModelIndex>
#include <QString>
#include <QStringList>

class MvProfileModel;

// Finds catalogue profiles from what a person types, and prints the catalogue.
class MvProfileLookup {
    Q_DECLARE_TR_FUNCTIONS(MvProfileLookup)

public:
    // A profile by its identifier (digits) or by its name (case-insensitive); invalid when
    // there is none.
    static QModelIndex find(const MvProfileModel* model, const QString& text);

    // Every value of `texts` found, in order; an empty list gives the default profile. False
    // with `error` filled for the first text that names no profile.
    static bool findAll(const MvProfileModel* model, const QStringList& texts,
                        QList<QModelIndex>& indexes, QString& error);

    // The catalogue as a table: identifier, group, name and extension, one profile a line,
    // under a heading line; columns separated by at least two blanks.
    static QString listing(const MvProfileModel* model);
};
