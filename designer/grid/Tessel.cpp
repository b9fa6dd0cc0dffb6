/*
 * Sends the grid its before-load message when a window is known, and wraps objects from
 * cell-returning methods as CTesselCell values.
 */
#include "designer/grid/Tessel.h"

void CTessel::PrepareLoad() const
{
    if (m_window)
        SendMessage(m_window, MessageBeforeLoad, static_cast<WPARAM>(m_window), 0);
}

CTesselCell CTessel::Cell(DISPID id, std::vector<automation::CVariant> arguments) const
{
    IDispatch* object = CallObject(id, std::move(arguments));
    CTesselCell cell(object);
    if (object)
        object->Release();
    return cell;
}
