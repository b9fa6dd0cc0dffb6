#pragma once

// Draws one cell (or one merged area) into its rectangle: background, text in
// the cell's font, colour and alignment, its borders, and what its type asks
// for: the financial types as ruled digit places or capital figures, the
// input types as the controls they stand for.

#include "platform/base/Types.h"

#include <string>

class QPainter;
class QRect;

namespace tessel {

struct Cell;

// The financial types and the input types a cell's Type may hold.
namespace celltype {
inline constexpr const char* FinancialHead = "NUM-FINANCIAL-HEAD";
inline constexpr const char* FinancialDetail = "NUM-FINANCIAL-DETAIL";
inline constexpr const char* FinancialMoneyUp = "NUM-FINANCIAL-MONEYUP";
inline constexpr const char* Button = "Button";
inline constexpr const char* ColorButton = "Color-Button";
inline constexpr const char* Check = "CHECK";
inline constexpr const char* Combox = "Combox";
inline constexpr const char* Radio = "Radio";
inline constexpr const char* Date = "Date";
inline constexpr const char* List = "List";
inline constexpr const char* ColorList = "Color-List";
inline constexpr const char* TextArea = "TextArea";
inline constexpr const char* Password = "Password";
inline constexpr const char* Num = "Num";
} // namespace celltype

// Whether a check or radio cell's text counts as ticked ("1", "true", "yes", "on").
bool IsTicked(const std::string& text);

class CCellPainter {
public:
    // The report's background colour (DefaultColour when unset) fills cells without their own.
    explicit CCellPainter(COLORREF reportBack);

    // `display` is what the cell shows (its formula's value or its text).
    void Paint(QPainter& painter, const QRect& rect, const Cell& cell, const std::string& display) const;

private:
    void PaintText(QPainter& painter, const QRect& rect, const Cell& cell, const std::string& display) const;
    void PaintFinancialHead(QPainter& painter, const QRect& rect, const Cell& cell, const std::string& display) const;
    void PaintFinancialDetail(QPainter& painter, const QRect& rect, const Cell& cell, const std::string& display) const;
    void PaintInput(QPainter& painter, const QRect& rect, const Cell& cell, const std::string& display) const;
    void PaintBorders(QPainter& painter, const QRect& rect, const Cell& cell) const;

    COLORREF m_reportBack;
};

} // namespace tessel
