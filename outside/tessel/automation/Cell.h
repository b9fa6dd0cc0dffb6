#pragma once

// Tessel.Cell: a live handle on one position of a grid's report. Reads and
// writes go to the report at once, each write one undo step. A handle whose
// position has left the report (rows deleted) reads as an empty cell and
// ignores writes. Members (ids in DispatchIds.h): Row, Col, Type, Text,
// BackColor, Alias, Formula, Name, FontName, FontSize, Bold, Underline,
// Italic, FontColor, HAlign, VAlign, URL, Script, ColSpan, RowSpan,
// RunScript, and our own ReadOnly (0x100) and Value (0x101, the number the
// cell holds, 0 when none).

#include "platform/automation/Component.h"

#include <functional>
#include <memory>

namespace tessel {

class CGridCore;
struct Cell;
struct CellFormat;

extern const CLSID CLSID_TesselCell;
extern const IID IID_ITesselCell;

class CCell : public automation::CDispatchObject<CCell> {
public:
    CCell();
    CCell(std::shared_ptr<CGridCore> core, int row, int col);
    static const automation::CDispatchTable<CCell>& Table();

    // A new cell object for the position (one reference, for the caller);
    // null when the position is outside the report.
    static IDispatch* Create(const std::shared_ptr<CGridCore>& core, int row, int col);

    int Row() const { return m_row; }
    int Col() const { return m_col; }

private:
    using Member = HRESULT (CCell::*)(automation::CDispatchCall&);

    bool IsInside() const;
    Cell Current() const;
    // Changes the cell as one undo step; false when it is outside the report.
    bool Change(const std::function<void(Cell&)>& change);

    HRESULT RowMember(automation::CDispatchCall& call);
    HRESULT ColMember(automation::CDispatchCall& call);
    HRESULT Type(automation::CDispatchCall& call);
    HRESULT Text(automation::CDispatchCall& call);
    HRESULT BackColor(automation::CDispatchCall& call);
    HRESULT Alias(automation::CDispatchCall& call);
    HRESULT Formula(automation::CDispatchCall& call);
    HRESULT Name(automation::CDispatchCall& call);
    HRESULT FontName(automation::CDispatchCall& call);
    HRESULT FontSize(automation::CDispatchCall& call);
    HRESULT Bold(automation::CDispatchCall& call);
    HRESULT Underline(automation::CDispatchCall& call);
    HRESULT Italic(automation::CDispatchCall& call);
    HRESULT FontColor(automation::CDispatchCall& call);
    HRESULT HAlign(automation::CDispatchCall& call);
    HRESULT VAlign(automation::CDispatchCall& call);
    HRESULT URL(automation::CDispatchCall& call);
    HRESULT Script(automation::CDispatchCall& call);
    HRESULT ColSpan(automation::CDispatchCall& call);
    HRESULT RowSpan(automation::CDispatchCall& call);
    HRESULT RunScript(automation::CDispatchCall& call);
    HRESULT ReadOnly(automation::CDispatchCall& call);
    HRESULT Value(automation::CDispatchCall& call);

    // A text member: reads the field, or writes it as one undo step.
    HRESULT TextField(automation::CDispatchCall& call, std::string Cell::*field);
    HRESULT FormatFlag(automation::CDispatchCall& call, bool CellFormat::*field);

    std::shared_ptr<CGridCore> m_core;
    int m_row = 0;
    int m_col = 0;
};

} // namespace tessel
