#pragma once

extern "C" {
#include <dvdread/dvd_reader.h>
}

#include <QByteArray>
#include <QString>

namespace mvengine {

// The information files of a DVD (VIDEO_TS for title set 0, VTS_nn_0 for the others) as
// libdvdread would read them, folder or image alike.

// The bytes of the set's .IFO (or, with backup, its .BUP); false when the disc has no such
// file (present false) or it cannot be read whole (present true).
bool readDvdInfoFile(dvd_reader_t* dvd, int titleSet, bool backup, QByteArray& out,
                     bool* present = nullptr);

// Our check of the set's .IFO and .BUP (libdvdread falls back on the backup when the first
// fails it): empty when those present hold, otherwise why they do not.
QString dvdInfoFilesProblem(dvd_reader_t* dvd, int titleSet);

} // namespace mvengine
