#pragma once

// The commands that hand the current cells to one of the grid's own setup
// dialogs: the cell format pages (which need a focus cell), aliases,
// datasets, post forms and code output (which run at once).

class CPlinthView;

class CSetupCommands {
public:
    // Adds the setup commands to the view's command table.
    static void Map(CPlinthView& view);
};
