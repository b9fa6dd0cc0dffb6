#include "designer/app/LinkStatusBar.h"

#include "platform/ui/Geometry.h"

#include <QCursor>
#include <QMouseEvent>

CLinkStatusBar::CLinkStatusBar(QWidget* parent)
    : CStatusBar(parent)
{
}

bool CLinkStatusBar::SetIndicators(const std::vector<UINT>& ids)
{
    if (!CStatusBar::SetIndicators(ids))
        return false;
    if (LinkPane < GetCount())
        SetPaneCursor(LinkPane, QCursor(Qt::PointingHandCursor));
    return true;
}

void CLinkStatusBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_linkHandler
        && HitTest(ui::ToPoint(event->position().toPoint())) == LinkPane)
        m_linkHandler();
    CStatusBar::mousePressEvent(event);
}
