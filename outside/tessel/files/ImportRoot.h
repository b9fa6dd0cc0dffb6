#pragma once

// The root every XML import of the grid starts from: the text is loaded and
// the cursor put on its <Orlan> (or <Tessel>) root element, whose child
// elements the readers of the import walk.

#include "outside/tessel/files/FileResult.h"

#include <string>
#include <string_view>

class CXmlDocument;

namespace tessel {

// Loads `text` (kept alive by the caller) and finds the root; a failure says
// why in words fit for the user.
FileResult EnterImportRoot(CXmlDocument& doc, const std::string& text);

// The current element's attribute whose name matches in any letter case; ""
// when it has none.
std::string ImportAttribute(const CXmlDocument& doc, std::string_view name);

} // namespace tessel
