/*
 * Wraps the dispatch interface of one grid cell behind typed calls. Each getter and setter passes
 * one member id from the table below to the base driver's GetLong, GetString, GetBool, SetLong,
 * SetString, SetBool or CallBool, so the object keeps no cell values of its own and every call
 * goes to the grid. The format and formula commands take cells from the grid or from a selection
 * walk and change them one at a time through these calls.
 */
#pragma once

// One cell of the grid as the grid hands it out (GetCell, GetFocusCell, the
// selection corners, the focus event). Held only for the length of one
// command. Rows and columns are 1-based. An empty cell object answers empty
// values and ignores writes.

#include "designer/grid/DispatchDriver.h"

#include <string>

class CTesselCell : public CDispatchDriver {
public:
    // Dispatch ids of the cell's members.
    enum Member : DISPID {
        // The values are the grid's own dispatch ids, so they must not be renumbered; the gaps
        // between them are members this wrapper does not use.
        MemberRow = 0x01,
        MemberCol = 0x02,
        MemberType = 0x04,
        MemberText = 0x05,
        MemberBackColor = 0x09,
        MemberAlias = 0x0D,
        MemberFormula = 0x11,
        MemberName = 0x15,
        MemberFontName = 0x17,
        MemberFontSize = 0x18,
        MemberBold = 0x19,
        MemberUnderline = 0x1A,
        MemberItalic = 0x1C,
        MemberFontColor = 0x1D,
        MemberHAlign = 0x1E,
        MemberVAlign = 0x1F,
        MemberURL = 0x2C,
        MemberScript = 0x2D,
        MemberColSpan = 0x2E,
        MemberRowSpan = 0x2F,
        MemberRunScript = 0x30,
    };

    // The empty cell that the event code and the grid return when there is no cell, and that
    // callers test with IsEmpty.
    CTesselCell() = default;
    // Takes a new reference.
    explicit CTesselCell(IDispatch* cell)
        : CDispatchDriver(cell)
    {
    }

    LONG GetRow() const { return GetLong(MemberRow); }
    LONG GetCol() const { return GetLong(MemberCol); }
    // The formula commands join two of these names into a range such as SUM(first:last), so this
    // must be the name the grid's formulas accept.
    std::string GetName() const { return GetString(MemberName); }
    std::string GetAlias() const { return GetString(MemberAlias); }
    // Only written here; the format commands pass the grid's type texts, such as the financial
    // ones.
    void SetType(const std::string& type) const { SetString(MemberType, type); }
    // The shown text, kept apart from the formula; the sum commands write the evaluated result
    // here after setting the formula.
    void SetText(const std::string& text) const { SetString(MemberText, text); }
    std::string GetFormula() const { return GetString(MemberFormula); }
    void SetFormula(const std::string& formula) const { SetString(MemberFormula, formula); }
    std::string GetURL() const { return GetString(MemberURL); }
    void SetURL(const std::string& url) const { SetString(MemberURL, url); }
    std::string GetScript() const { return GetString(MemberScript); }
    void SetScript(const std::string& script) const { SetString(MemberScript, script); }
    std::string GetFontName() const { return GetString(MemberFontName); }
    void SetFontName(const std::string& name) const { SetString(MemberFontName, name); }
    LONG GetFontSize() const { return GetLong(MemberFontSize); }
    void SetFontSize(LONG points) const { SetLong(MemberFontSize, points); }
    bool GetBold() const { return GetBool(MemberBold); }
    void SetBold(bool on) const { SetBool(MemberBold, on); }
    bool GetItalic() const { return GetBool(MemberItalic); }
    void SetItalic(bool on) const { SetBool(MemberItalic, on); }
    bool GetUnderline() const { return GetBool(MemberUnderline); }
    void SetUnderline(bool on) const { SetBool(MemberUnderline, on); }
    LONG GetFontColor() const { return GetLong(MemberFontColor); }
    // Colours travel as the LONG form of a COLORREF, the way ApplyColour casts them.
    void SetFontColor(LONG colour) const { SetLong(MemberFontColor, colour); }
    LONG GetBackColor() const { return GetLong(MemberBackColor); }
    void SetBackColor(LONG colour) const { SetLong(MemberBackColor, colour); }
    // 0 left, 1 centre, 2 right.
    LONG GetHAlign() const { return GetLong(MemberHAlign); }
    void SetHAlign(LONG align) const { SetLong(MemberHAlign, align); }
    // 0 top, 1 middle, 2 bottom.
    LONG GetVAlign() const { return GetLong(MemberVAlign); }
    void SetVAlign(LONG align) const { SetLong(MemberVAlign, align); }
    LONG GetColSpan() const { return GetLong(MemberColSpan); }
    LONG GetRowSpan() const { return GetLong(MemberRowSpan); }
    // Runs the cell's own script.
    bool RunScript() const { return CallBool(MemberRunScript); }
};
