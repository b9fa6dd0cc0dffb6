#pragma once

// Puts the designer's resources into the program's resource table, in
// English and in Chinese: menus, accelerators, tool-bar layouts, strings and
// dialog templates. Run once before the frame is built (again after the table
// was cleared).

class CPlinthResources {
public:
    static void Register();
};
