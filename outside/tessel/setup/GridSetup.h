#pragma once

// The grid's setups, named by the keys of RunSetup:
//   "AliasSetup", "KaldraSetup", "xForm"  the report's alias sets, datasets or
//       post forms edited by the setup component Kaldra.Setup (created by its
//       ProgID, given the grid's window handle and the definitions of that
//       kind as XML); its answer replaces the definitions of that kind.
//   "Pressel"  the code-output setup of Pressel.Out (Setup("")).
//   "Facet", "Facet.0" ... "Facet.6"  the grid's own cell-format dialog
//       opened at a page (see CCellFormatDialog::PageOfKey), applied to the
//       selected cells on OK.
// Keys are matched in any letter case. Whatever a setup changes is one undo
// step; a cancelled or failed setup changes nothing.

#include "outside/tessel/base/CellRange.h"
#include "platform/base/Types.h"

#include <string>

class QWidget;

namespace tessel {

class CReportEditor;

class CGridSetup {
public:
    struct Context {
        CReportEditor& editor;
        CellRange selection; // clipped to the report; empty when nothing is selected
        CellAddress focus; // the focus cell, the format dialog's model when it is selected
        QWidget* owner = nullptr; // the grid's window, null for a headless grid
        DWORD window = 0; // its handle for the setup component, 0 when there is none
    };

    // The outcome of one setup.
    enum class Outcome {
        Done, // ran; its answer (possibly no change) was applied
        Cancelled, // the user cancelled the grid's own dialog
        Failed, // could not run or its answer could not be used: see error
    };

    static Outcome Run(const std::string& key, const Context& context, std::string& error);
};

} // namespace tessel
