/*
 * Exposes one cell of a shared grid core to automation clients through IDispatch. A static table
 * maps each dispatch id and name to a member, and each member takes one call. A get reads the
 * core's report, and a put writes through the core's editor within an edit step. The object keeps
 * only a row and column, so it always sees what that position holds now. Puts to a position
 * outside the report are dropped while still returning S_OK. Colours cross as 24-bit values, and
 * unset font name, size and colours read back as defaults.
 */
#include "outside/tessel/automation/Cell.h"

#include "common/cells/CellName.h"
#include "outside/tessel/automation/DispatchIds.h"
#include "outside/tessel/automation/GridCore.h"
#include "outside/tessel/automation/VariantBool.h"
#include "outside/tessel/view/CellStyle.h"

namespace tessel {

using automation::CDispatchCall;
using automation::MemberKind;

// {5A1E2B3C-7D4F-4E60-9A81-2C3D4E5F6072}
const CLSID CLSID_TesselCell { 0x5A1E2B3C, 0x7D4F, 0x4E60, { 0x9A, 0x81, 0x2C, 0x3D, 0x4E, 0x5F, 0x60, 0x72 } };
// {5A1E2B3C-7D4F-4E60-9A81-2C3D4E5F6081}
const IID IID_ITesselCell { 0x5A1E2B3C, 0x7D4F, 0x4E60, { 0x9A, 0x81, 0x2C, 0x3D, 0x4E, 0x5F, 0x60, 0x81 } };

namespace {

// Colours travel as the platform's 24-bit values; "not set" reads as what is drawn.
LONG ColourOut(COLORREF colour, COLORREF fallback)
{
    // The top byte is always masked off. For example, an unset colour with fallback 0x00C0C0C0
    // yields 0xC0C0C0.
    return static_cast<LONG>((colour == DefaultColour ? fallback : colour) & 0x00FFFFFF);
}

COLORREF ColourIn(LONG value)
{
    // A client value with a high byte, such as 0x01FF0000, is stored as 0xFF0000.
    return static_cast<COLORREF>(value) & 0x00FFFFFF;
}

} // namespace

// Builds a fresh core of its own that no other object shares, with the cell at row 1, column 1.
CCell::CCell()
    : CCell(std::make_shared<CGridCore>(), 1, 1)
{
}

CCell::CCell(std::shared_ptr<CGridCore> core, int row, int col)
    : m_core(std::move(core))
    , m_row(row)
    , m_col(col)
{
}

IDispatch* CCell::Create(const std::shared_ptr<CGridCore>& core, int row, int col)
{
    // Refuses a missing core or a position outside the report with nullptr, which the caller must
    // check. Otherwise the new object already holds the one reference handed to the caller.
    if (!core || !core->Report().IsInside(row, col))
        return nullptr;
    auto* cell = new CCell(core, row, col);
    cell->AddRef();
    return cell;
}

const automation::CDispatchTable<CCell>& CCell::Table()
{
    using Row = automation::CDispatchTable<CCell>::Row;
    // Wraps a member pointer into a property row. Rows passed `readOnly` true take no put.
    const auto property = [](DISPID id, const char* name, VARTYPE type, Member member, bool readOnly = false) {
        return Row { id, name, MemberKind::Property, {}, type,
            [member](CCell& self, CDispatchCall& call) { return (self.*member)(call); }, readOnly };
    };
    // A function-local static, built once on first use and shared by every cell object.
    static const automation::CDispatchTable<CCell> table(IID_ITesselCell, "ITesselCell", "Tessel Cell",
        {
            property(dispid::CellRow, "Row", VT_I4, &CCell::RowMember, true),
            property(dispid::CellCol, "Col", VT_I4, &CCell::ColMember, true),
            property(dispid::CellType, "Type", VT_BSTR, &CCell::Type),
            property(dispid::CellText, "Text", VT_BSTR, &CCell::Text),
            property(dispid::CellBackColor, "BackColor", VT_I4, &CCell::BackColor),
            property(dispid::CellAlias, "Alias", VT_BSTR, &CCell::Alias),
            property(dispid::CellFormula, "Formula", VT_BSTR, &CCell::Formula),
            property(dispid::CellName, "Name", VT_BSTR, &CCell::Name, true),
            property(dispid::CellFontName, "FontName", VT_BSTR, &CCell::FontName),
            property(dispid::CellFontSize, "FontSize", VT_I4, &CCell::FontSize),
            property(dispid::CellBold, "Bold", VT_BOOL, &CCell::Bold),
            property(dispid::CellUnderline, "Underline", VT_BOOL, &CCell::Underline),
            property(dispid::CellItalic, "Italic", VT_BOOL, &CCell::Italic),
            property(dispid::CellFontColor, "FontColor", VT_I4, &CCell::FontColor),
            property(dispid::CellHAlign, "HAlign", VT_I4, &CCell::HAlign),
            property(dispid::CellVAlign, "VAlign", VT_I4, &CCell::VAlign),
            property(dispid::CellURL, "URL", VT_BSTR, &CCell::URL),
            property(dispid::CellScript, "Script", VT_BSTR, &CCell::Script),
            property(dispid::CellColSpan, "ColSpan", VT_I4, &CCell::ColSpan, true),
            property(dispid::CellRowSpan, "RowSpan", VT_I4, &CCell::RowSpan, true),
            Row { dispid::CellRunScript, "RunScript", MemberKind::Method, {}, VT_BOOL,
                [](CCell& self, CDispatchCall& call) { return self.RunScript(call); } },
            property(dispid::CellReadOnly, "ReadOnly", VT_BOOL, &CCell::ReadOnly),
            property(dispid::CellValue, "Value", VT_R8, &CCell::Value, true),
        });
    return table;
}

bool CCell::IsInside() const
{
    return m_core->Report().IsInside(m_row, m_col);
}

Cell CCell::Current() const
{
    return m_core->Report().CellAt(m_row, m_col);
}

bool CCell::Change(const std::function<void(Cell&)>& change)
{
    // Outside the report, nothing changes and no edit step is opened.
    if (!IsInside())
        return false;
    // The step stays alive across the single ChangeCells call it covers.
    CEditStep step(m_core->Editor());
    return m_core->Editor().ChangeCells(CellRange::Single(m_row, m_col), change);
}

HRESULT CCell::RowMember(CDispatchCall& call)
{
    call.SetLong(m_row);
    return S_OK;
}

HRESULT CCell::ColMember(CDispatchCall& call)
{
    call.SetLong(m_col);
    return S_OK;
}

HRESULT CCell::TextField(CDispatchCall& call, std::string Cell::*field)
{
    if (call.IsPut()) {
        Change([&](Cell& cell) { cell.*field = call.Ansi(0); });
        return S_OK;
    }
    // Reads the stored field as it is, with no default filled in.
    call.SetAnsi(Current().*field);
    return S_OK;
}

HRESULT CCell::FormatFlag(CDispatchCall& call, bool CellFormat::*field)
{
    if (call.IsPut()) {
        const bool value = call.Bool(0);
        Change([&](Cell& cell) { cell.format.*field = value; });
        return S_OK;
    }
    call.SetBool(Bool(Current().format.*field));
    return S_OK;
}

HRESULT CCell::Type(CDispatchCall& call)
{
    return TextField(call, &Cell::type);
}

HRESULT CCell::Text(CDispatchCall& call)
{
    if (call.IsPut()) {
        // Text is what the cell shows. A formula stays: the written text
        // shows until the formula is next computed.
        if (IsInside()) {
            CEditStep step(m_core->Editor());
            m_core->Editor().SetText(m_row, m_col, call.Ansi(0));
        }
        return S_OK;
    }
    // Reads the text the report displays, not the stored formula. A position outside gives an
    // empty string.
    call.SetAnsi(IsInside() ? m_core->Report().DisplayText(m_row, m_col) : std::string());
    return S_OK;
}

HRESULT CCell::BackColor(CDispatchCall& call)
{
    if (call.IsPut()) {
        const COLORREF colour = ColourIn(call.Long(0));
        Change([colour](Cell& cell) { cell.format.backColour = colour; });
        return S_OK;
    }
    const COLORREF report = m_core->Report().BackColour();
    // Fallback chain: an unset cell colour reads as the report's back colour, and when that is
    // unset too, as DefaultBackColour.
    call.SetLong(ColourOut(Current().format.backColour, report == DefaultColour ? DefaultBackColour : report));
    return S_OK;
}

HRESULT CCell::Alias(CDispatchCall& call)
{
    return TextField(call, &Cell::alias);
}

HRESULT CCell::Formula(CDispatchCall& call)
{
    if (call.IsPut()) {
        if (IsInside()) {
            CEditStep step(m_core->Editor());
            m_core->Editor().SetFormula(m_row, m_col, call.Ansi(0));
        }
        return S_OK;
    }
    // Reads the stored formula, while Text reads what is displayed.
    call.SetAnsi(Current().formula);
    return S_OK;
}

HRESULT CCell::Name(CDispatchCall& call)
{
    // Derived only from the row and column, so it answers even outside the report.
    call.SetAnsi(cells::CellName(m_row, m_col));
    return S_OK;
}

HRESULT CCell::FontName(CDispatchCall& call)
{
    if (call.IsPut()) {
        std::string name = call.Ansi(0);
        Change([&](Cell& cell) { cell.format.fontName = name; });
        return S_OK;
    }
    const std::string name = Current().format.fontName;
    // An empty name reads as DefaultFontName, so writing "" reads back the default.
    call.SetAnsi(name.empty() ? DefaultFontName : name);
    return S_OK;
}

HRESULT CCell::FontSize(CDispatchCall& call)
{
    if (call.IsPut()) {
        const LONG size = call.Long(0);
        // Sizes outside 1..MaxFontSize, such as 0 or -3, are ignored without error. A stored size
        // of 0 or less reads as DefaultFontSize.
        if (size > 0 && size <= MaxFontSize)
            Change([size](Cell& cell) { cell.format.fontSize = static_cast<int>(size); });
        return S_OK;
    }
    const int size = Current().format.fontSize;
    call.SetLong(size > 0 ? size : DefaultFontSize);
    return S_OK;
}

HRESULT CCell::Bold(CDispatchCall& call)
{
    return FormatFlag(call, &CellFormat::bold);
}

HRESULT CCell::Underline(CDispatchCall& call)
{
    return FormatFlag(call, &CellFormat::underline);
}

HRESULT CCell::Italic(CDispatchCall& call)
{
    return FormatFlag(call, &CellFormat::italic);
}

HRESULT CCell::FontColor(CDispatchCall& call)
{
    if (call.IsPut()) {
        const COLORREF colour = ColourIn(call.Long(0));
        Change([colour](Cell& cell) { cell.format.fontColour = colour; });
        return S_OK;
    }
    call.SetLong(ColourOut(Current().format.fontColour, DefaultFontColour));
    return S_OK;
}

HRESULT CCell::HAlign(CDispatchCall& call)
{
    if (call.IsPut()) {
        const LONG value = call.Long(0);
        // Only 0, 1 and 2 are stored; any other value is ignored and still returns S_OK.
        if (value >= 0 && value <= 2)
            Change([value](Cell& cell) { cell.format.hAlign = static_cast<tessel::HAlign>(value); });
        return S_OK;
    }
    call.SetLong(static_cast<LONG>(Current().format.hAlign));
    return S_OK;
}

HRESULT CCell::VAlign(CDispatchCall& call)
{
    if (call.IsPut()) {
        const LONG value = call.Long(0);
        if (value >= 0 && value <= 2)
            Change([value](Cell& cell) { cell.format.vAlign = static_cast<tessel::VAlign>(value); });
        return S_OK;
    }
    call.SetLong(static_cast<LONG>(Current().format.vAlign));
    return S_OK;
}

HRESULT CCell::URL(CDispatchCall& call)
{
    return TextField(call, &Cell::url);
}

HRESULT CCell::Script(CDispatchCall& call)
{
    return TextField(call, &Cell::script);
}

HRESULT CCell::ColSpan(CDispatchCall& call)
{
    const CellRange merge = m_core->Report().MergeAt(m_row, m_col);
    // A span is reported only on the merge's top-left cell; other cells of the merge and unmerged
    // cells give 0. The value is right minus left, so a merge from column 2 to column 4 reports 2.
    const bool starts = !merge.IsEmpty() && merge.top == m_row && merge.left == m_col;
    call.SetLong(starts ? merge.right - merge.left : 0);
    return S_OK;
}

HRESULT CCell::RowSpan(CDispatchCall& call)
{
    const CellRange merge = m_core->Report().MergeAt(m_row, m_col);
    const bool starts = !merge.IsEmpty() && merge.top == m_row && merge.left == m_col;
    call.SetLong(starts ? merge.bottom - merge.top : 0);
    return S_OK;
}

HRESULT CCell::RunScript(CDispatchCall& call)
{
    // A copy: the script may change this very cell.
    const std::string script = Current().script;
    // The script receives this object as its dispatch, so it can read and change the cell it runs
    // for.
    call.SetBool(Bool(m_core->RunCellScript(script, static_cast<IDispatch*>(this))));
    return S_OK;
}

HRESULT CCell::ReadOnly(CDispatchCall& call)
{
    if (call.IsPut()) {
        const bool value = call.Bool(0);
        Change([value](Cell& cell) { cell.readOnly = value; });
        return S_OK;
    }
    call.SetBool(Bool(Current().readOnly));
    return S_OK;
}

HRESULT CCell::Value(CDispatchCall& call)
{
    const tessel::Value value = m_core->Report().ValueAt(m_row, m_col);
    // Any value that is not a number, text for instance, reads as 0.0.
    call.SetDouble(value.kind == ValueKind::Number ? value.number : 0.0);
    return S_OK;
}

} // namespace tessel
