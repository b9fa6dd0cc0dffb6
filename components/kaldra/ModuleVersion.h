#pragma once

// The component file's own path and version record.

#include <string>

namespace kaldra {

// The full path of the file that holds this code.
std::string ModulePath();
// "major.minor.build.revision" of the file's version record; "" without one.
std::string ModuleVersionText();

} // namespace kaldra
