#pragma once

// Waiting on a Qt event loop for a condition rather than for a fixed time.
// Header-only: the test programs that include it already link Qt Core.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>

#include <functional>

namespace test {

// Lets queued calls and deferred deletions run.
inline void ProcessEvents()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Processes events until the condition holds or the time is up; whether it
// held. The bound is generous: it only ends a wait that would never succeed.
inline bool ProcessEventsUntil(const std::function<bool()>& condition, int milliseconds = 30000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

} // namespace test
