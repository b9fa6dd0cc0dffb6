#include "outside/tessel/automation/TransferWait.h"

#include "outside/tessel/automation/TransferDialog.h"
#include "outside/tessel/automation/TransferProgress.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <exception>
#include <thread>

namespace tessel {
namespace {

constexpr int RefreshInterval = 100;

bool HasEventLoop()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace

bool CTransferWait::Run(QWidget* window, const Work& work)
{
    CTransferProgress progress;
    std::exception_ptr failure;
    std::atomic<bool> done { false };
    QEventLoop loop;
    const bool waitInLoop = HasEventLoop();
    std::thread worker([&] {
        try {
            work(progress);
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
        // Wakes the wait at once; the loop outlives the worker, which is
        // joined before the loop goes away.
        if (waitInLoop)
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });

    if (waitInLoop) {
        const bool hadWindow = window != nullptr;
        const QPointer<QWidget> owner(window);
        QPointer<CTransferDialog> dialog;
        QElapsedTimer elapsed;
        elapsed.start();
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
            if (done)
                return loop.quit();
            // The window closed under the work: nothing is left to show its result.
            if (hadWindow && !owner)
                progress.Cancel();
            if (!dialog && owner && elapsed.elapsed() >= ShowAfter && qobject_cast<QApplication*>(qApp)) {
                dialog = new CTransferDialog(owner->window(), progress);
                dialog->show();
            }
            if (dialog)
                dialog->Refresh();
        });
        tick.start(RefreshInterval);
        // The loop ends when the work has, or early when the application
        // quits: then the work is cancelled and waited for below.
        loop.exec();
        if (!done)
            progress.Cancel();
        delete dialog.data();
    }
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
    return !progress.Cancelled();
}

} // namespace tessel
