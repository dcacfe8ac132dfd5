#pragma once

#include <QtCore/qglobal.h>

// Marks what the editor library offers its host. The library is built with hidden
// visibility; white-box tests link the library's objects directly instead.
#define MVVIDEOEDITOR_EXPORT Q_DECL_EXPORT
