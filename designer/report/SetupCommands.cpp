/*
 * Binds each entry of a command table to a lambda that checks for a focus cell when the entry
 * needs one. The lambda then runs the grid's setup dialog under that entry's key.
 */
#include "designer/report/SetupCommands.h"

#include "designer/report/PlinthView.h"
#include "designer/resources/CommandIds.h"

namespace {

// Message shown when a format page is asked for without a focus cell.
constexpr int NeedCellsForFacet = 4;

struct Setup {
    WORD command;
    const char* key;
    bool needsFocus;
};

// One key may serve several commands: the type page and the insert-more-type command both open
// Facet.0.
constexpr Setup Setups[] = {
    { ID_SETUP_FACET, "Facet", true },
    { ID_SETUP_FACET_TYPE, "Facet.0", true },
    { ID_INSERT_MORE_TYPE, "Facet.0", true },
    { ID_SETUP_FACET_AGIAN, "Facet.2", true },
    { ID_SETUP_FACET_FONT, "Facet.3", true },
    { ID_SETUP_FACET_BORDER, "Facet.4", true },
    { ID_SETUP_FACET_BKCOLOR, "Facet.5", true },
    { ID_SETUP_FACET_PROTECT, "Facet.6", true },
    { ID_SETUP_ALIAS, "AliasSetup", false },
    { ID_SETUP_KALDRA, "KaldraSetup", false },
    { ID_SETUP_XFORM, "xForm", false },
    { ID_SETUP_PRESSEL, "Pressel", false },
};

} // namespace

void CSetupCommands::Map(CPlinthView& view)
{
    for (const Setup& setup : Setups) {
        // The entry is copied into each lambda, while the view is held by reference and must
        // outlive its command table.
        view.MapCommand(setup.command, [&view, setup] {
            const CTessel& grid = view.GetGrid();
            if (setup.needsFocus && grid.GetFocusCell().IsEmpty()) {
                view.ShowCommandMessage(NeedCellsForFacet);
                return;
            }
            grid.RunSetup(setup.key);
        });
    }
}
