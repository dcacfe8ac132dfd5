#pragma once

#include <QObject>
#include <QThread>
#include <QtGlobal>

// The task model, its items and every other GUI-thread object of the library are used from the
// thread they live on. Their entry points say so with MV_ASSERT_OWN_THREAD(object); in builds
// with the check on (debug builds, and any build configured with MV_THREAD_CHECKS) a call from
// another thread - a loader worker reaching the model, say - stops the process at once with
// the function's name, rather than racing quietly.
namespace MvThreadCheck {

inline bool onOwnThread(const QObject* object) {
    return !object || QThread::currentThread() == object->thread();
}

} // namespace MvThreadCheck

#if !defined(QT_NO_DEBUG) || defined(MV_THREAD_CHECKS)
#define MV_ASSERT_OWN_THREAD(object)                                                               \
    do {                                                                                           \
        if (!MvThreadCheck::onOwnThread(object))                                                   \
            qFatal("%s: called from a thread the object does not live on", Q_FUNC_INFO);           \
    } while (false)
#else
#define MV_ASSERT_OWN_THREAD(object)                                                               \
    do {                                                                                           \
    } while (false)
#endif
