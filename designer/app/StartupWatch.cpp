/*
 * Hooks the whole application's events only when an environment setting asks for it. It waits for
 * the first paint inside a report view, then, from a queued call, saves a PNG of the main frame,
 * closes it, or both.
 */
#include "designer/app/StartupWatch.h"

#include "designer/report/PlinthView.h"
#include "platform/ui/Application.h"
#include "platform/ui/MdiFrame.h"

#include <QApplication>
#include <QEvent>
#include <QPixmap>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

bool InReportView(QObject* object)
{
    // Walks from the painted widget up through its parents, so a paint of any child of a report
    // view counts.
    for (auto* widget = qobject_cast<QWidget*>(object); widget; widget = widget->parentWidget())
        if (dynamic_cast<CPlinthView*>(widget))
            return true;
    return false;
}

} // namespace

CStartupWatch::CStartupWatch()
{
    const char* exitAfterStart = std::getenv("PLINTH_EXIT_AFTER_START");
    m_exitAfterStart = exitAfterStart && std::string(exitAfterStart) == "1";
    if (const char* screenshot = std::getenv("PLINTH_SCREENSHOT"))
        m_screenshot = screenshot;
    if (Active())
        qApp->installEventFilter(this);
}

CStartupWatch::~CStartupWatch()
{
    if (Active() && qApp)
        qApp->removeEventFilter(this);
}

bool CStartupWatch::eventFilter(QObject* watched, QEvent* event)
{
    // m_done makes the hook fire once, and returning false lets every event, the paint included,
    // go on as usual.
    if (!m_done && event->type() == QEvent::Paint && InReportView(watched)) {
        m_done = true;
        // After the paint has finished.
        QTimer::singleShot(0, this, [this] { FirstReportPainted(); });
    }
    return false;
}

void CStartupWatch::FirstReportPainted()
{
    ui::CApplication* app = ui::GetApp();
    ui::CMdiFrame* frame = app ? app->GetMainWnd() : nullptr;
    if (!frame)
        return;
    if (!m_screenshot.empty()) {
        // Command states are brought up to date first, so the tool bars in the picture show them.
        app->UpdateCommandStates();
        bool saved = frame->grab().save(QString::fromLocal8Bit(m_screenshot.c_str()), "PNG");
        std::fprintf(stderr, saved ? "Plinth: screenshot saved to %s\n" : "Plinth: cannot save a screenshot to %s\n",
            m_screenshot.c_str());
    }
    if (m_exitAfterStart)
        frame->close();
}
