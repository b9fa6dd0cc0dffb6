#pragma once

// Watches start-up for the first paint of a report window. Two settings in
// the environment act on it:
//   PLINTH_EXIT_AFTER_START=1   close the designer right after that paint,
//                               so that a whole start can be timed;
//   PLINTH_SCREENSHOT=<file>    save a picture of the main window there (PNG)
//                               and say so on standard error.

#include <QObject>

#include <string>

class CStartupWatch : public QObject {
public:
    CStartupWatch();
    ~CStartupWatch() override;

    bool Active() const { return m_exitAfterStart || !m_screenshot.empty(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FirstReportPainted();

    bool m_exitAfterStart = false;
    std::string m_screenshot;
    bool m_done = false;
};
