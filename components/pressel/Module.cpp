// The component file Pressel.dll: its one class, its type library and its
// four entry points.

#include "components/pressel/Out.h"

namespace {

automation::CComponentModule& Module()
{
    static automation::CComponentModule module({ {
                                                   pressel::CLSID_Out,
                                                   "Pressel.Out.1",
                                                   "Pressel.Out",
                                                   "Out Class",
                                                   pressel::LIBID_PRESSELLib,
                                                   &automation::CreateObject<pressel::COut>,
                                               } },
        automation::TypeLibrary { pressel::LIBID_PRESSELLib, "PRESSELLib", "Pressel 1.0 Type Library", 1, 0,
            { { pressel::IID_IOut, "IOut" } } });
    return module;
}

} // namespace

PLINTH_COMPONENT_EXPORTS(Module())
