#pragma once

#include <QtCore/qglobal.h>

// Marks the classes and functions each platform library offers to other targets. The
// libraries are built with hidden visibility, so anything not marked stays internal.
#define LX_FRAMEWORK_EXPORT Q_DECL_EXPORT
#define LX_COMMONCTRLS_EXPORT Q_DECL_EXPORT
#define MV_PROFILE_EXPORT Q_DECL_EXPORT
#define FF_WRAPPER_EXPORT Q_DECL_EXPORT
