#pragma once

// An upgrade description as the updater reads it: markup rooted in a Verup
// element whose COM, EXE and AutoRun children are the entries.

#include "outside/verup/UpdateEntry.h"

#include <string>
#include <vector>

namespace verup {

struct UpdateDescription {
    std::vector<UpdateEntry> entries; // COM, EXE and AutoRun children, in order
};

// Reads a description rooted in a Verup element (tags in any letter case);
// children other than COM, EXE and AutoRun are passed over. Attribute values
// are read with their character references decoded. False, with the reason in
// error, when the text has no Verup root.
bool ReadDescription(const std::string& text, UpdateDescription& description, std::string& error);

} // namespace verup
