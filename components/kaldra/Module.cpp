// The component file Kaldra.dll: its one class, its type library and its
// four entry points.

#include "components/kaldra/Setup.h"

namespace {

// The function-local static builds the module once, on the first call, and every later call
// returns that same object.
automation::CComponentModule& Module()
{
    // One class entry ties CLSID_Setup, its two ProgIDs and its description to the type library
    // and to a factory that makes CSetup; the library lists ISetup at version 1.0.
    static automation::CComponentModule module({ {
                                                   kaldra::CLSID_Setup,
                                                   "Kaldra.Setup.1",
                                                   "Kaldra.Setup",
                                                   "Setup Class",
                                                   kaldra::LIBID_KALDRALib,
                                                   &automation::CreateObject<kaldra::CSetup>,
                                               } },
        automation::TypeLibrary {
            kaldra::LIBID_KALDRALib,
            "KALDRALib",
            "Kaldra 1.0 Type Library",
            1,
            0,
            { { kaldra::IID_ISetup, "ISetup" } },
        });
    return module;
}

} // namespace

// The exported entry points all reach the module through Module().
PLINTH_COMPONENT_EXPORTS(Module())
