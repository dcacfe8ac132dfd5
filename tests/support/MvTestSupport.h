#pragma once

#include <QString>

namespace mvtest {

// Folder holding the media generated for the tests (built once per build tree).
QString fixturesDir();

// Absolute path of one generated fixture; fails the running test when it is missing.
QString fixture(const QString& name);

// Makes QStandardPaths point at test locations for the rest of the process.
void enterTestMode();

} // namespace mvtest
