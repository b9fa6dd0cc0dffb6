/*
 * Writes a Cell's contents and format as XML attributes and reads them back one attribute at a
 * time. Writing skips values at their defaults: empty text, false flags, a zero font size,
 * DefaultColour, Left and Middle alignment, and a Border equal to Border{}. Reading therefore sets
 * only what is present. Text attributes pass through AppendAttribute and UnescapeText. Numbers,
 * colours and borders are checked, and a bad value makes the read return false.
 */
#include "outside/tessel/files/CellAttributes.h"

#include "outside/tessel/files/TextEscape.h"

namespace tessel {

namespace {

void AppendColour(std::string& out, std::string_view name, COLORREF colour)
{
    // A default colour is not written, so reading leaves that field as it was.
    if (colour == DefaultColour)
        return;
    out.push_back(' ');
    out.append(name);
    out += "='";
    out += ColourText(colour);
    out.push_back('\'');
}

std::string BorderText(const Border& border)
{
    // A border is its style, then a comma and the colour only when the colour is not the default;
    // for example, style 2 with the default colour is "2".
    std::string text = std::to_string(border.style);
    if (border.colour != DefaultColour) {
        text.push_back(',');
        text += ColourText(border.colour);
    }
    return text;
}

bool ReadBorder(const std::string& text, Border& border)
{
    size_t comma = text.find(',');
    long long style = 0;
    // With no comma, npos takes the whole text as the style, which must be 0 to 5; "7" is refused.
    if (!ReadInteger(std::string_view(text).substr(0, comma), 0, 5, style))
        return false;
    border.style = static_cast<int>(style);
    if (comma == std::string::npos)
        return true;
    unsigned colour = 0;
    if (!ReadColour(std::string_view(text).substr(comma + 1), colour))
        return false;
    // The style is stored before the colour is checked, so a bad colour still leaves the new style
    // in the border.
    border.colour = colour;
    return true;
}

} // namespace

void AppendCellAttributes(std::string& out, const Cell& cell)
{
    if (!cell.text.empty())
        AppendAttribute(out, "text", cell.text);
    if (!cell.formula.empty())
        AppendAttribute(out, "formula", cell.formula);
    if (!cell.type.empty())
        AppendAttribute(out, "type", cell.type);
    if (!cell.alias.empty())
        AppendAttribute(out, "alias", cell.alias);
    if (!cell.url.empty())
        AppendAttribute(out, "url", cell.url);
    if (!cell.script.empty())
        AppendAttribute(out, "script", cell.script);
    if (cell.readOnly)
        AppendAttribute(out, "readOnly", 1);
    const CellFormat& f = cell.format;
    if (!f.fontName.empty())
        AppendAttribute(out, "fontName", f.fontName);
    if (f.fontSize != 0)
        AppendAttribute(out, "fontSize", f.fontSize);
    if (f.bold)
        AppendAttribute(out, "bold", 1);
    if (f.italic)
        AppendAttribute(out, "italic", 1);
    if (f.underline)
        AppendAttribute(out, "underline", 1);
    AppendColour(out, "fontColor", f.fontColour);
    AppendColour(out, "backColor", f.backColour);
    // Left and Middle are not written; other alignments go out as their enum number, which the
    // reader accepts from 0 to 2.
    if (f.hAlign != HAlign::Left)
        AppendAttribute(out, "hAlign", static_cast<int>(f.hAlign));
    if (f.vAlign != VAlign::Middle)
        AppendAttribute(out, "vAlign", static_cast<int>(f.vAlign));
    const std::pair<const char*, const Border*> borders[] = { { "borderLeft", &f.left }, { "borderTop", &f.top },
        { "borderRight", &f.right }, { "borderBottom", &f.bottom } };
    for (const auto& [name, border] : borders) {
        if (!(*border == Border {}))
            AppendAttribute(out, name, BorderText(*border));
    }
}

bool ReadCellAttribute(Cell& cell, const std::string& name, const std::string& raw)
{
    struct TextField {
        const char* name;
        std::string Cell::*field;
    };
    static const TextField texts[] = { { "text", &Cell::text }, { "formula", &Cell::formula }, { "type", &Cell::type },
        { "alias", &Cell::alias }, { "url", &Cell::url }, { "script", &Cell::script } };
    for (const TextField& t : texts) {
        if (name == t.name) {
            cell.*(t.field) = UnescapeText(raw);
            // A leading "=" is dropped, so "=A1+B1" is kept as "A1+B1"; only one is removed.
            if (t.field == &Cell::formula && !cell.formula.empty() && cell.formula.front() == '=')
                cell.formula.erase(0, 1);
            return true;
        }
    }
    CellFormat& f = cell.format;
    long long number = 0;
    unsigned colour = 0;
    // Row and col are accepted without effect, since the caller places the cell; this test comes
    // after the text fields.
    if (name == "row" || name == "col")
        return true;
    // Flags take 0 or 1 only; "2" fails the read.
    if (name == "readOnly" || name == "bold" || name == "italic" || name == "underline") {
        if (!ReadInteger(raw, 0, 1, number))
            return false;
        bool flag = number != 0;
        (name == "readOnly"        ? cell.readOnly
                : name == "bold"   ? f.bold
                : name == "italic" ? f.italic
                                   : f.underline)
            = flag;
        return true;
    }
    if (name == "fontName") {
        f.fontName = UnescapeText(raw);
        return true;
    }
    if (name == "fontSize") {
        // A font size of 0 is not written; a value read must lie within 0 to 1000.
        if (!ReadInteger(raw, 0, 1000, number))
            return false;
        f.fontSize = static_cast<int>(number);
        return true;
    }
    if (name == "fontColor" || name == "backColor") {
        if (!ReadColour(raw, colour))
            return false;
        (name == "fontColor" ? f.fontColour : f.backColour) = colour;
        return true;
    }
    if (name == "hAlign" || name == "vAlign") {
        if (!ReadInteger(raw, 0, 2, number))
            return false;
        if (name == "hAlign")
            f.hAlign = static_cast<HAlign>(number);
        else
            f.vAlign = static_cast<VAlign>(number);
        return true;
    }
    if (name == "borderLeft")
        return ReadBorder(raw, f.left);
    if (name == "borderTop")
        return ReadBorder(raw, f.top);
    if (name == "borderRight")
        return ReadBorder(raw, f.right);
    if (name == "borderBottom")
        return ReadBorder(raw, f.bottom);
    // Names not matched above return true, so files with extra attributes still load.
    return true; // written by a later version: skipped
}

} // namespace tessel
