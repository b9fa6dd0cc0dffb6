#pragma once

// The commands that change the format of the selected cells: financial cell
// types, bold, italic and underline (each cell toggled on its own),
// horizontal and vertical alignments, the font name and size chosen in the
// format bar's combos, the background and text colours chosen in the
// palettes (message 0x7EC), and the read-only toggle, which the grid's own
// script engine carries out. Every one walks the selection; without one
// nothing happens.

#include "platform/base/Types.h"

#include <string>

class CPlinthView;
class CTessel;

class CFormatCommands {
public:
    // The palette's message: wParam the colour, lParam the tag.
    static constexpr UINT MessageColourChosen = 0x7EC;
    enum ColourTag : LPARAM {
        TagBackground = 0,
        TagFontColour = 1,
    };

    // Adds the format commands and the colour message to the view.
    static void Map(CPlinthView& view);

    // The cell type text of a financial type command; null for another id.
    static const char* FinancialType(WORD command);
    // The script that inverts the read-only flag of every selected cell.
    static std::string ReadOnlyToggleScript();

    enum class Style { Bold, Italic, Underline };
    static void ToggleStyle(CPlinthView& view, Style style);
    // Walks the selection with the colour for the tag; another tag does
    // nothing.
    static void ApplyColour(const CTessel& grid, COLORREF colour, LPARAM tag);
    // The selected entry of the format bar's font-name or font-size combo
    // onto the selection; the view then takes the keyboard focus.
    static void ApplyFontName(CPlinthView& view);
    static void ApplyFontSize(CPlinthView& view);
};
