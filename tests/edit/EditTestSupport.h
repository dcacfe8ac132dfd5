#pragma once

// Set-up shared by the editor tests: the convert tests' profile catalogue and a task model
// under a model tester, real sources probed from the generated clips, lookups of form widgets
// by object name, and answers for the non-framework modal dialogs (font, colour, file).

#include "ConvertTestSupport.h"
#include "FFRecords.h"

#include <QAbstractItemModelTester>
#include <QByteArray>
#include <QDialog>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class MvVideoModelItem;

namespace edittest {

// A catalogue, a model showing the item columns and a tester watching it.
struct TaskList {
    TaskList();
    ~TaskList();
    QModelIndex profile(int id) const { return catalogue.index(id); }
    // Probes the fixture and appends it as a first-level row.
    MvVideoModelItem* add(const QString& fixture, int profileId = converttest::Mp4);
    QModelIndex indexOf(MvVideoModelItem* item) const;

    converttest::TestCatalogue catalogue;
    std::unique_ptr<MvVideoModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

// The child of `root` with that object name; fails the running test when there is none.
template <class T>
T* widget(QObject* root, const char* name) {
    T* found = root->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no widget %s", name);
    return found;
}

// Runs `act` on the next modal dialog once it is up.
void whenModal(std::function<void(QDialog*)> act);

// The bytes of an item's input record, and of its editor state, for exact comparisons.
QByteArray recordBytes(MvVideoModelItem* item);
QString helperState(MvVideoModelItem* item);

// Where screenshots go in the build tree (made on first use).
QString screenshotDir();

} // namespace edittest
