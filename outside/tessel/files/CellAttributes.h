#pragma once

// A cell's contents and format as XML attributes, the same in the grid's own
// files and in the cell data it imports: text, formula, type, alias, url,
// script, readOnly, fontName, fontSize, bold, italic, underline, fontColor,
// backColor, hAlign, vAlign, borderLeft/Top/Right/Bottom. Only what differs
// from an empty cell is written.

#include "outside/tessel/model/Cell.h"

#include <string>

namespace tessel {

// Appends ` name='value'` for each attribute the cell sets.
void AppendCellAttributes(std::string& out, const Cell& cell);
// Applies one attribute (its value as the markup reader gives it). Unknown
// names are skipped (true); a bad value gives false. "row" and "col" are
// left to the caller.
bool ReadCellAttribute(Cell& cell, const std::string& name, const std::string& raw);

} // namespace tessel
