#pragma once

#include <QString>

// Damaged and crafted copies of the disc fixtures, and the child run that keeps a crash in
// one test row from taking the whole test binary with it.
namespace crafted {

// Applies one mutation to the disc folder at root:
//   "poke FILE[|FILE...] OFFSET HEX"  writes the bytes at OFFSET of each file,
//   "cut FILE[|FILE...] SIZE"         truncates each file to SIZE bytes.
// OFFSET is a number, "@cpi" (the length field of a clip information file's CPI section),
// "@items" (the play-item count of a playlist), "@out" (the out time of its first play
// item) or "@marks" (the length of its mark section). False with a reason when it cannot be
// applied.
bool mutate(const QString& root, const QString& mutation, QString* error);

// A copy of the fixture folder under dir with the mutation applied; with image, the copy made
// into a UDF image (genisoimage). The disc's path, empty with a reason on failure.
QString make(const QString& fixtureFolder, const QString& mutation, bool image, const QString& dir,
             QString* error);

// True in the child run of a test row.
bool inChild();

// Runs the current test function's current row again in a child process of this test binary
// (where inChild() is true). False with the child's output when it failed or crashed.
bool runInChild(QString* output);

} // namespace crafted
