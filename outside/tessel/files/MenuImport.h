#pragma once

// Reads the right-click menu an XML import defines:
//
//     <Orlan>
//       <OrlanMenu type='POPUP' Name='PopupMenu1' load='yes'>
//         <POPUP name='File' caption='File(&F)'>
//           <MENUITEM name='IID_FORMAT' caption='Cell Facet' />
//           <MENUITEM SEPARATOR='yes' />
//           <MENUITEM name='IID_PRINT' caption='Print(&P)...' />
//         </POPUP>
//       </OrlanMenu>
//     </Orlan>
//
// Tag and attribute names are read in any letter case. An OrlanMenu with
// load='yes' (or true, 1) becomes the grid's right-click menu; one without is
// only checked. When its only child is one POPUP, that popup's entries are the
// menu (its own caption is not shown); otherwise its children are the entries
// and each POPUP among them is a submenu. A MENUITEM with SEPARATOR='yes' is a
// separator; any other needs a caption. The grid knows what to do with the
// names; this reader keeps whatever names it is given.
//
// Refused, with the reason: a type other than POPUP, another element inside a
// menu, a MENUITEM without caption, submenus nested deeper than
// CMenuImport::MaxDepth, or a text that is not an import at all.

#include "outside/tessel/files/FileResult.h"
#include "outside/tessel/model/PopupMenu.h"

#include <optional>
#include <string_view>

namespace tessel {

class CMenuImport {
public:
    static constexpr int MaxDepth = 16;

    // `menu` gets the last menu to load and stays as it was when the text
    // loads none, or when the text is refused.
    static FileResult Read(std::string_view xml, std::optional<PopupMenu>& menu);
};

} // namespace tessel
