// The component file Mendor.dll: its one class and its four entry points.

#include "components/mendor/Verup.h"

namespace {

// Builds the module on first use and then returns the same instance every time.
automation::CComponentModule& Module()
{
    // The one registered class comes with a versioned and a version-independent ProgID, and the
    // type library lists IVerup as its only interface.
    static automation::CComponentModule module({ {
                                                   mendor::CLSID_Verup,
                                                   "Mendor.Verup.1",
                                                   "Mendor.Verup",
                                                   "Verup Class",
                                                   mendor::LIBID_MENDORLib,
                                                   &automation::CreateObject<mendor::CVerup>,
                                               } },
        automation::TypeLibrary { mendor::LIBID_MENDORLib, "MENDORLib", "Mendor 1.0 Type Library", 1, 0,
            { { mendor::IID_IVerup, "IVerup" } } });
    return module;
}

} // namespace

PLINTH_COMPONENT_EXPORTS(Module())
