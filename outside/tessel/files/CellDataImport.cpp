/*
 * Reads the Cell elements of every CellData element under an <Orlan> or <Tessel> root and merges
 * them into a report. Each public entry first parses the whole text into ImportedCell records,
 * checking every attribute on a scratch Cell, so bad input is refused before anything changes.
 * Apply then fetches pictures if given a fetch, grows the report, writes plain cells through
 * ChangeCell and rebuilds the anchored items for picture cells. FetchPictures and FromFetched
 * split that fetch off: read the pictures ahead into a map, then hand Apply a fetch that answers
 * only from it.
 */
#include "outside/tessel/files/CellDataImport.h"

#include "common/markup/AttributeValue.h"
#include "common/markup/XmlDocument.h"
#include "outside/tessel/base/AsciiText.h"
#include "outside/tessel/files/CellAttributes.h"
#include "outside/tessel/files/ImportRoot.h"
#include "outside/tessel/files/TextEscape.h"
#include "outside/tessel/model/Report.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace tessel {

namespace {

// One parsed Cell element. Its attributes keep their document order and letter case, so they can
// be replayed onto the real cell or written back out as a picture element.
struct ImportedCell {
    int row = 0;
    int col = 0;
    bool isPicture = false;
    std::vector<std::pair<std::string, std::string>> attributes; // all but row and col
};

// Rebuilds the Cell element that a picture item stores. Row, col and type='picture' are written
// first, and any TYPE attribute in the list is skipped so type is not written twice. Only the
// values are entity-encoded; the names are written as they came.
std::string PictureElement(const ImportedCell& cell)
{
    std::string xml
        = "<Cell type='picture' row='" + std::to_string(cell.row) + "' col='" + std::to_string(cell.col) + "'";
    for (const auto& [name, value] : cell.attributes) {
        if (AsciiUpper(name) != "TYPE")
            xml += " " + name + "='" + markup::EncodeValue(value) + "'";
    }
    return xml + "/>";
}

// Gives a picture cell its picture's data, read through `fetch`.
bool FetchPicture(ImportedCell& cell, const CCellDataImport::PictureFetch& fetch, std::string& error)
{
    // A `data` attribute anywhere in the list means the picture is already present, so nothing is
    // fetched, even when `src` comes before it.
    std::string src;
    for (const auto& [name, value] : cell.attributes) {
        const std::string upper = AsciiUpper(name);
        if (upper == "DATA")
            return true;
        if (upper == "SRC")
            src = value;
    }
    const std::string where = "The picture at row " + std::to_string(cell.row) + ", column " + std::to_string(cell.col);
    // Either a picture cell with no src, or one whose src the fetch refuses, fails the whole
    // import with a message that names the cell's place.
    if (src.empty()) {
        error = where + " names no picture (src).";
        return false;
    }
    std::string data;
    std::string reason;
    if (!fetch(src, data, reason)) {
        error = where + " cannot be read from " + src + ": " + reason;
        return false;
    }
    // The fetched bytes are appended as a `data` attribute. HasPicturesToFetch and this function's
    // own early return then treat the cell as done.
    cell.attributes.push_back({ "data", std::move(data) });
    return true;
}

// Reads every Cell of the current CellData element; false with `error` set at the first bad one.
bool ReadCells(CXmlDocument& doc, std::vector<ImportedCell>& cells, std::string& error)
{
    // Non-Cell children are skipped. The tag comparison ignores letter case, so <cell> and <CELL>
    // both count.
    while (doc.FindChildElement()) {
        if (AsciiUpper(doc.GetChildTagName()) != "CELL")
            continue;
        doc.EnterElement();
        ImportedCell cell;
        long long row = 0;
        long long col = 0;
        std::string rowText = doc.GetAttribute("row");
        std::string colText = doc.GetAttribute("col");
        // Row must lie in 1..MaxRows and col in 1..MaxCols. For example, row='0', an empty col or
        // a col past MaxCols rejects the cell, and the message repeats both raw texts.
        if (!ReadInteger(rowText, 1, CReport::MaxRows, row) || !ReadInteger(colText, 1, CReport::MaxCols, col)) {
            error
                = "A cell of the imported data has no place in a report (row='" + rowText + "' col='" + colText + "').";
            return false;
        }
        cell.row = static_cast<int>(row);
        cell.col = static_cast<int>(col);
        // A throwaway Cell that only checks each attribute. The real cell is changed later in
        // Apply, after the whole text has been accepted.
        Cell check;
        // The attributes are walked by index until an empty name comes back.
        for (int n = 0;; ++n) {
            std::string name = doc.GetAttributeName(n);
            if (name.empty())
                break;
            std::string upper = AsciiUpper(name);
            if (upper == "ROW" || upper == "COL")
                continue;
            std::string value = doc.GetAttribute(name.c_str());
            // Any letter case of type='picture' marks the cell. The type attribute itself still
            // goes through the check and into the list.
            if (upper == "TYPE" && AsciiUpper(value) == "PICTURE")
                cell.isPicture = true;
            if (!ReadCellAttribute(check, name, value)) {
                error = "The imported cell at row " + rowText + ", column " + colText + " has a bad value: " + name
                    + "='" + value + "'.";
                return false;
            }
            cell.attributes.push_back({ name, value });
        }
        cells.push_back(std::move(cell));
        doc.LeaveElement();
    }
    return true;
}

// Every Cell of the CellData elements of an import text.
FileResult ReadAllCells(std::string_view xml, std::vector<ImportedCell>& cells)
{
    // Load takes a C string, and a string_view need not end in a null, so the text is copied
    // first.
    std::string text(xml);
    CXmlDocument doc;
    if (!doc.Load(text.c_str()))
        return FileResult::Failure("The imported XML cannot be read: " + doc.GetError());
    // The text is loaded again before looking for <Tessel>, so that search runs on a freshly
    // loaded document, as the first did.
    if (!doc.FindElement("Orlan")) {
        doc.Load(text.c_str());
        if (!doc.FindElement("Tessel"))
            return FileResult::Failure("The imported XML has no <Orlan> or <Tessel> root.");
    }
    std::string error;
    // Every CellData child of the root is read in turn, and all their cells are collected into one
    // list. The element is left again before a failure is returned.
    while (doc.FindChildElement()) {
        if (AsciiUpper(doc.GetChildTagName()) != "CELLDATA")
            continue;
        doc.EnterElement();
        bool read = ReadCells(doc, cells, error);
        doc.LeaveElement();
        if (!read)
            return FileResult::Failure(error);
    }
    return FileResult::Success();
}

} // namespace

FileResult CCellDataImport::FetchPictures(std::string_view xml, const PictureFetch& fetch, FetchedPictures& fetched)
{
    std::vector<ImportedCell> cells;
    if (FileResult read = ReadAllCells(xml, cells); !read)
        return read;
    // Wraps `fetch` so each src is read at most once. A src already in `fetched`, from an earlier
    // cell or an earlier call, is answered from the map, and each new one is stored there. The
    // wrapper holds `fetched` by reference.
    const PictureFetch once = [&](const std::string& src, std::string& data, std::string& error) {
        if (const auto found = fetched.find(src); found != fetched.end()) {
            data = found->second;
            return true;
        }
        if (!fetch(src, data, error))
            return false;
        fetched.emplace(src, data);
        return true;
    };
    std::string error;
    // Only picture cells without `data` reach the fetch. The first failure stops the loop and
    // returns its message.
    for (ImportedCell& cell : cells) {
        if (cell.isPicture && !FetchPicture(cell, once, error))
            return FileResult::Failure(error);
    }
    return FileResult::Success();
}

bool CCellDataImport::HasPicturesToFetch(std::string_view xml)
{
    std::vector<ImportedCell> cells;
    if (!ReadAllCells(xml, cells))
        return false;
    // True as soon as one picture cell lacks a `data` attribute. Text that cannot be read gives
    // false.
    return std::any_of(cells.begin(), cells.end(), [](const ImportedCell& cell) {
        return cell.isPicture
            && std::none_of(cell.attributes.begin(), cell.attributes.end(),
                [](const auto& attribute) { return AsciiUpper(attribute.first) == "DATA"; });
    });
}

CCellDataImport::PictureFetch CCellDataImport::FromFetched(FetchedPictures fetched)
{
    // The map is moved into the returned function, which owns it from then on. A src not read
    // ahead fails with a reason that ends the caller's message.
    return [fetched = std::move(fetched)](const std::string& src, std::string& data, std::string& error) {
        const auto found = fetched.find(src);
        if (found == fetched.end()) {
            error = "it was not fetched with the rest of the import";
            return false;
        }
        data = found->second;
        return true;
    };
}

FileResult CCellDataImport::Apply(std::string_view xml, CReport& report, const PictureFetch& fetch)
{
    std::vector<ImportedCell> cells;
    if (FileResult read = ReadAllCells(xml, cells); !read)
        return read;
    std::string error;
    // Without a fetch, picture cells keep only what the text gave them, such as a src with no
    // data.
    if (fetch) {
        for (ImportedCell& cell : cells) {
            if (cell.isPicture && !FetchPicture(cell, fetch, error))
                return FileResult::Failure(error);
        }
    }

    // Growth covers the largest row and col among all the cells. It comes after every check and
    // fetch, so a refusal here still leaves the report unchanged.
    if (FileResult grown = GrowForImport(report, cells, "cells"); !grown)
        return grown;
    // Works on a copy of the items. A picture cell first drops any item anchored at the same row
    // and col, then adds its own, so two pictures for one cell leave the last.
    std::vector<AnchoredItem> items = report.Items();
    bool pictures = false;
    for (const ImportedCell& cell : cells) {
        if (cell.isPicture) {
            std::erase_if(
                items, [&](const AnchoredItem& item) { return item.row == cell.row && item.col == cell.col; });
            items.push_back({ "picture", cell.row, cell.col, PictureElement(cell) });
            pictures = true;
            continue;
        }
        // Plain cells replay their attributes onto the existing cell, so attributes not named keep
        // their values. The results are already known to pass the check in ReadCells.
        report.ChangeCell(cell.row, cell.col, [&](Cell& target) {
            for (const auto& [name, value] : cell.attributes)
                ReadCellAttribute(target, name, value);
        });
    }
    // The items are replaced only when a picture came in, so an import without pictures leaves
    // them as they were.
    if (pictures)
        report.ReplaceItems(std::move(items));
    return FileResult::Success();
}

} // namespace tessel
