/*
 * Keeps at most one Qt base translator installed, held in a static across calls. It is added when
 * the interface is Chinese and removed otherwise.
 */
#include "platform/ui/ToolkitTranslations.h"

#include "platform/base/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace ui {

bool CToolkitTranslations::Install()
{
    static std::unique_ptr<QTranslator> installed;
    // With no application object there is nothing to install into.
    if (!QCoreApplication::instance())
        return false;
    if (!base::IsChineseUserInterface()) {
        if (installed)
            QCoreApplication::removeTranslator(installed.get());
        installed.reset();
        return true;
    }
    // A repeated call in Chinese keeps the translator already installed.
    if (installed)
        return true;
    auto translator = std::make_unique<QTranslator>();
    // A failed load installs nothing, and a later call tries again.
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    installed = std::move(translator);
    return true;
}

} // namespace ui
