/*
 * Decides at construction whether windows can be shown. It borrows an existing graphical
 * application, refuses under a non-graphical one, and otherwise creates its own when the
 * environment names a window system. Only an application it created is owned, and that one ends
 * with the scope.
 */
#include "platform/ui/GuiApplicationScope.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace ui {

namespace {

bool HasWindowSystem()
{
    for (const char* name : { "QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY" }) {
        const char* value = std::getenv(name);
        if (value && *value)
            return true;
    }
    return false;
}

} // namespace

CGuiApplicationScope::CGuiApplicationScope(const std::string& component)
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        m_ready = true;
        return;
    }
    if (QCoreApplication::instance()) {
        std::fprintf(
            stderr, "%s: the calling program cannot show windows; the dialog is not shown.\n", component.c_str());
        return;
    }
    if (!HasWindowSystem()) {
        std::fprintf(
            stderr, "%s: no window system (DISPLAY is not set); the dialog is not shown.\n", component.c_str());
        return;
    }
    // Static because QApplication keeps references to argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "plinth-component";
    static char* argv[] = { name, nullptr };
    m_application = std::make_unique<QApplication>(argc, argv);
    m_ready = true;
}

CGuiApplicationScope::~CGuiApplicationScope() = default;

} // namespace ui
