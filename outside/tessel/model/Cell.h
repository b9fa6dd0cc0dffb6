#pragma once

// Everything one cell of the report holds. A cell that equals a default Cell
// is not stored at all.

#include "outside/tessel/formula/Value.h"
#include "platform/base/Types.h"

#include <string>
#include <string_view>

namespace tessel {

// A colour with this value is "not set": the grid's default applies (black
// text, the report's background).
inline constexpr COLORREF DefaultColour = 0xFF000000;

enum class HAlign { Left = 0, Centre = 1, Right = 2 };
enum class VAlign { Top = 0, Middle = 1, Bottom = 2 };

// One edge of a cell's frame. Style 0 draws nothing, 1 a thin line, 2 a
// thick line, 3 a dashed line, 4 a dotted line, 5 a double line.
struct Border {
    int style = 0;
    COLORREF colour = DefaultColour;
    friend bool operator==(const Border&, const Border&) = default;
};

struct CellFormat {
    std::string fontName; // empty: the grid's default face
    int fontSize = 0; // points; 0: the grid's default size
    bool bold = false;
    bool italic = false;
    bool underline = false;
    COLORREF fontColour = DefaultColour;
    COLORREF backColour = DefaultColour;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Middle;
    Border left, top, right, bottom;

    friend bool operator==(const CellFormat&, const CellFormat&) = default;
};

struct Cell {
    std::string text; // what the user typed, or the displayed value a caller wrote
    std::string formula; // without the leading "="; when set, the cell shows its value
    std::string type; // "" or "Nomal" for an ordinary cell; "NUM-FINANCIAL-HEAD", "Combox", ...
    std::string alias;
    std::string url;
    std::string script;
    bool readOnly = false;
    CellFormat format;

    // The value of the formula, kept by the report's recalculation (not saved).
    Value value;
    // A formula cell whose text was written by a caller (a sum rounded for
    // show, say) shows that text until its computed value changes or its
    // formula is set again; the value then shows. Not saved.
    bool showsText = false;

    bool HasFormula() const { return !formula.empty(); }
    // Writes the text a caller wants the cell to show. A formula cell keeps
    // its formula and shows the text until its value changes.
    void WriteText(std::string_view written);
    // Stores a newly computed value; a value that differs ends a written text.
    void SetValue(Value computed);
    // True when nothing but the computed value differs from an empty cell.
    bool IsBlank() const;
    // Everything the user set, the computed value left out.
    bool SameContent(const Cell& other) const;
};

} // namespace tessel
