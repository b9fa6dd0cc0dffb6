#include "designer/app/ControlToolBar.h"

#include "designer/resources/ToolBarArt.h"

#include <QAction>

CControlToolBar::CControlToolBar(WORD barId, QWidget* parent)
    : CToolBar(barId, parent)
{
}

bool CControlToolBar::LoadToolBar(UINT layoutId)
{
    if (!CToolBar::LoadToolBar(layoutId))
        return false;
    // The layout's strip holds the pictures at 19 x 19; the bar shows the
    // same pictures drawn again for every pixel density.
    for (QAction* action : findChildren<QAction*>()) {
        bool isCommand = false;
        uint id = action->data().toUInt(&isCommand);
        if (isCommand && id != 0 && !action->icon().isNull())
            action->setIcon(CToolBarArt::Icon(static_cast<WORD>(id)));
    }
    return true;
}
