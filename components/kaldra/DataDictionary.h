#pragma once

// The tables and fields an alias can be bound to, as sets (tables) of items
// (fields, with Name and Type). When the component's profile names a
// database (section "Kaldra_Data": "Driver", a Qt SQL driver, QSQLITE when
// absent, and "Database", its name), that database's tables and columns are
// offered; without one, or when it cannot be opened, the built-in dictionary.

#include "components/kaldra/SetCollection.h"

#include <string>

namespace kaldra {

class CDataDictionary {
public:
    enum class Source { BuiltIn, Database };

    // Fills the collection; the answer tells where the tables came from.
    static Source Read(CSetCollection& dictionary);
    static void ReadBuiltIn(CSetCollection& dictionary);
    // False (and nothing read) when the database cannot be opened.
    static bool ReadDatabase(const std::string& driver, const std::string& database, CSetCollection& dictionary);
};

} // namespace kaldra
