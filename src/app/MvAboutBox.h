#pragma once

#include <QCoreApplication>
#include <QString>

class QWidget;

// Help > About: the program, its version and the libraries it runs on.
class MvAboutBox {
    Q_DECLARE_TR_FUNCTIONS(MvAboutBox)

public:
    // The box's text (rich text).
    static QString text();
    static void show(QWidget* parent);
};
