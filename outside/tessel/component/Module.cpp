// The component file Tessel.dll: the grid control and its cell objects.

#include "outside/tessel/automation/Cell.h"
#include "outside/tessel/automation/Grid.h"

namespace {

automation::CComponentModule& Module()
{
    static automation::CComponentModule module({
        { tessel::CLSID_Tessel, "Tessel.Tessel.1", "Tessel.Tessel", "Tessel Control", tessel::LIBID_TesselLib,
            &automation::CreateObject<tessel::CGrid> },
        { tessel::CLSID_TesselCell, "Tessel.Cell.1", "Tessel.Cell", "Tessel Cell", tessel::LIBID_TesselLib,
            &automation::CreateObject<tessel::CCell> },
    });
    return module;
}

} // namespace

PLINTH_COMPONENT_EXPORTS(Module())
