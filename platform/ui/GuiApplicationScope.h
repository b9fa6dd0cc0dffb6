#pragma once

// What a component needs before it shows a window on its caller's thread: a
// graphical application. A caller that has one lends it; a caller without any
// Qt application gets one for the scope's lifetime, when a window system (or
// Qt's offscreen platform) is there. A caller whose application is not
// graphical, or a machine without a window system, cannot be shown windows:
// the scope is not Ready and says why on standard error, naming the component.

#include <memory>
#include <string>

class QApplication;

namespace ui {

class CGuiApplicationScope {
public:
    explicit CGuiApplicationScope(const std::string& component);
    ~CGuiApplicationScope();
    CGuiApplicationScope(const CGuiApplicationScope&) = delete;
    CGuiApplicationScope& operator=(const CGuiApplicationScope&) = delete;

    bool Ready() const { return m_ready; }

private:
    std::unique_ptr<QApplication> m_application;
    bool m_ready = false;
};

} // namespace ui
