#include "outside/tessel/automation/TransferWait.h"

#include "outside/tessel/automation/TransferDialog.h"
#include "outside/tessel/automation/TransferProgress.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <exception>
#include <thread>
#include <vector>

namespace tessel {
namespace {

constexpr int RefreshInterval = 100;

bool HasEventLoop()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// Holds back the closing of the windows around the grid while its work
// runs: the call that waits is still on their stack. A close cancels the
// work instead and is made again once the call has returned.
class CCloseDeferral : public QObject {
public:
    CCloseDeferral(QWidget* grid, CTransferProgress& progress)
        : m_progress(progress)
    {
        for (QWidget* widget = grid; widget; widget = widget->parentWidget()) {
            widget->installEventFilter(this);
            m_windows.emplace_back(widget);
        }
    }
    CCloseDeferral(const CCloseDeferral&) = delete;
    CCloseDeferral& operator=(const CCloseDeferral&) = delete;
    ~CCloseDeferral() override
    {
        for (const QPointer<QWidget>& window : m_windows) {
            if (window)
                window->removeEventFilter(this);
        }
        // The caller returns to its event loop before the window goes.
        if (QWidget* closing = m_closing.data())
            QTimer::singleShot(0, closing, [closing] { closing->close(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Close)
            return false;
        event->ignore();
        m_progress.Cancel();
        if (!m_closing)
            m_closing = qobject_cast<QWidget*>(watched);
        return true;
    }

private:
    CTransferProgress& m_progress;
    std::vector<QPointer<QWidget>> m_windows;
    QPointer<QWidget> m_closing;
};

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
        const CCloseDeferral deferral(window, progress);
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
