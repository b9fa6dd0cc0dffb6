/*
 * Connects a hosted grid's events to a form view. The focus event's cell argument is turned into a
 * CTesselCell for the view's handler. The script-start event lets a question function veto a web
 * report's script through a cancel flag passed by reference.
 */
#include "designer/grid/TesselEvents.h"

#include "designer/grid/Tessel.h"
#include "platform/automation/Bstr.h"
#include "platform/ui/FormView.h"

namespace {

// The cell an event carries as its only argument; empty when there is none.
CTesselCell EventCell(DISPPARAMS* params)
{
    if (!params || params->cArgs < 1)
        return CTesselCell();
    // DISPPARAMS stores arguments last first, so an event's first argument sits at the highest
    // index.
    VARIANT& argument = params->rgvarg[params->cArgs - 1];
    if (argument.vt == VT_DISPATCH)
        return CTesselCell(argument.pdispVal);
    // A by-reference dispatch argument is followed once; a null pointer there gives an empty cell.
    if (argument.vt == (VT_DISPATCH | VT_BYREF) && argument.ppdispVal)
        return CTesselCell(*argument.ppdispVal);
    return CTesselCell();
}

} // namespace

void CTesselEvents::Subscribe(ui::CFormView& view, WORD controlId, FocusHandler focusChanged)
{
    view.MapEvent(controlId, CTessel::EventCellChanged, [](DISPPARAMS*) {});
    view.MapEvent(controlId, CTessel::EventSelectionChanged, [](DISPPARAMS*) {});
    view.MapEvent(controlId, CTessel::EventFocusChanged, [focusChanged](DISPPARAMS* params) {
        if (focusChanged)
            focusChanged(EventCell(params));
    });
}

void CTesselEvents::SubscribeWebScripts(ui::CFormView& view, WORD controlId, WebScriptQuestion mayRun)
{
    view.MapEvent(controlId, CTessel::EventWebScriptStarting, [mayRun](DISPPARAMS* params) {
        // (origin, cancel by reference), last first.
        if (!params || params->cArgs < 2 || params->rgvarg[0].vt != (VT_BOOL | VT_BYREF) || !params->rgvarg[0].pboolVal)
            return;
        const VARIANT& origin = params->rgvarg[1];
        const std::string text = origin.vt == VT_BSTR ? automation::BstrToAnsi(origin.bstrVal) : std::string();
        // Without a question function, or when it answers false, the cancel flag is set; a true
        // answer leaves the flag as the grid passed it. A non-string origin is asked about as an
        // empty text.
        if (!mayRun || !mayRun(text))
            *params->rgvarg[0].pboolVal = VARIANT_TRUE;
    });
}
