#pragma once

// Network work of the grid runs on a worker thread; the ui thread waits for
// it in an event loop of its own, so windows keep painting, menus and timers
// keep working, and the work can be cancelled. After a moment the progress
// window (CTransferDialog) shows over the grid's window, with Cancel; a
// cancel ends the transfer at once. Closing a window around the grid
// cancels too, and the window closes once the waiting call has returned (it
// is still on the call's stack); a grid window deleted meanwhile, or the
// application quitting, cancels as well. Without an event loop on the calling
// thread (a program without a QCoreApplication, or a call from another
// thread) the caller simply waits.
//
// The work must not touch the grid: it reads and prepares, and the caller
// applies its result on the ui thread once Run answers true.

#include <functional>

class QWidget;

namespace tessel {

class CTransferProgress;

class CTransferWait {
public:
    using Work = std::function<void(CTransferProgress& progress)>;

    // Milliseconds before the progress window shows, so quick work does not flash it.
    static constexpr int ShowAfter = 300;

    // Runs `work` and returns once it has ended. `window` (may be null) is
    // the grid's window: the progress shows over it. True when the work ran
    // to its end; false when it was cancelled, and its results are to be
    // dropped. An exception the work throws comes out of Run.
    static bool Run(QWidget* window, const Work& work);
};

} // namespace tessel
