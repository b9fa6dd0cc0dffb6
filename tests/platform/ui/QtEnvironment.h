#pragma once

// Helpers shared by the ui tests. The program's one QApplication is made by a
// global test environment (QtEnvironment.cpp).

#include "tests/support/EventLoop.h"

#include <QCoreApplication>
#include <QEvent>

namespace uitest {

// Lets queued calls and deferred deletions run.
inline void ProcessEvents()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

using test::ProcessEventsUntil;

} // namespace uitest
