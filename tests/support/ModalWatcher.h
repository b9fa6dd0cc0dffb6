#pragma once

// Answers what a blocking call opens (a modal dialog, a pop-up menu) from a
// timer that keeps firing inside their own event loops, and bounds the wait:
// past the deadline it closes whatever pop-up or modal window is up and
// notes that it had to. A dialog that never appears, or an answer that never
// comes, then fails the test within the bound with a clear message instead of
// hanging until ctest's limit.
//
//   test::ModalWatcher watcher([&] { ... answer QApplication::activeModalWidget() ... });
//   EXPECT_TRUE(Command(ID_FILE_PRINT));
//   EXPECT_FALSE(watcher.TimedOut()) << watcher.What();
//
// Header-only: the test programs that use it link Qt Widgets already.

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>

namespace test {

class ModalWatcher {
public:
    explicit ModalWatcher(std::function<void()> poll, int milliseconds = 30000, int interval = 10)
        : m_poll(std::move(poll))
        , m_milliseconds(milliseconds)
    {
        m_elapsed.start();
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Tick(); });
        m_timer.start(interval);
    }
    ModalWatcher(const ModalWatcher&) = delete;
    ModalWatcher& operator=(const ModalWatcher&) = delete;

    // Whether the deadline passed with something still open.
    bool TimedOut() const { return m_timedOut; }
    // What was closed at the deadline.
    std::string What() const
    {
        return m_timedOut ? "still open after " + std::to_string(m_milliseconds) + " ms and closed: " + m_closed
                          : std::string("nothing left open");
    }

    void Stop() { m_timer.stop(); }

private:
    void Tick()
    {
        if (m_elapsed.elapsed() <= m_milliseconds) {
            m_poll();
            return;
        }
        if (QWidget* popup = QApplication::activePopupWidget()) {
            Note(*popup);
            popup->close();
        } else if (QWidget* modal = QApplication::activeModalWidget()) {
            Note(*modal);
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        }
    }

    void Note(const QWidget& window)
    {
        m_timedOut = true;
        m_closed += std::string(m_closed.empty() ? "" : ", ") + window.metaObject()->className() + " '"
            + window.windowTitle().toStdString() + "'";
    }

    std::function<void()> m_poll;
    int m_milliseconds;
    QElapsedTimer m_elapsed;
    QTimer m_timer;
    bool m_timedOut = false;
    std::string m_closed;
};

} // namespace test
