// The component file Quillon.dll: its one class, its type library and its
// four entry points.

#include "outside/quillon/Editor.h"

namespace {

// A function-local static, built on the first call and shared by every exported entry point.
automation::CComponentModule& Module()
{
    // One class entry: the CLSID, the versioned and the version-independent ProgID, a description,
    // the library id and the factory for CEditor. The type library is version 1.0 and lists
    // IEditor.
    static automation::CComponentModule module({ {
                                                   quillon::CLSID_Editor,
                                                   "Quillon.Editor.1",
                                                   "Quillon.Editor",
                                                   "Editor Class",
                                                   quillon::LIBID_QUILLONLib,
                                                   &automation::CreateObject<quillon::CEditor>,
                                               } },
        automation::TypeLibrary { quillon::LIBID_QUILLONLib, "QUILLONLib", "Quillon 1.0 Type Library", 1, 0,
            { { quillon::IID_IEditor, "IEditor" } } });
    return module;
}

} // namespace

// Exports the entry points, each served by Module().
PLINTH_COMPONENT_EXPORTS(Module())
