#pragma once

// A database value as the text a grid cell takes, keeping its type: numbers
// in a form the grid reads back as the same number (so sums and financial
// cell types work), dates as yyyy-MM-dd (with hh:mm:ss for a time of day),
// truth values as 1 or 0, NULL as an empty cell. Text is code page 936.

#include <string>

class QVariant;

namespace fill {

class CCellValue {
public:
    static std::string Text(const QVariant& value);
};

} // namespace fill
