#pragma once

// The commands that put content into cells: a picture into the selection's
// start cell, the demonstration chart into the focus cell, the focus cell's
// hyperlink, and input control types over the selection.

#include <string>

class CPlinthView;

class CInsertCommands {
public:
    // Adds the insert commands to the view's command table.
    static void Map(CPlinthView& view);

    // The XML that places the picture at path into the cell at row, col.
    static std::string PictureXml(long row, long col, const std::string& path);
    // The script that draws the demonstration bar chart into the grid's
    // focus cell (nothing without one).
    static std::string ChartScript();

private:
    static void InsertPicture(const CPlinthView& view);
    static void EditHyperlink(CPlinthView& view);
    static void SetInputType(const CPlinthView& view, const char* type);
};
