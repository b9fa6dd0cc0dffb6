#pragma once

// A large report as a workbook, its parts written directly: the sheet's XML
// is made row by row straight from the stored cells and compressed on other
// threads while the next rows are made (CZipWriter). It holds what the
// library-written workbook of a large report holds: values (numbers as
// numbers, texts inline), formulas with their values, fonts, colours,
// alignments, borders, financial number formats, merges, row heights and
// column widths. Reports with pictures, charts or links are left to the
// library, which writes those parts.

#include <string>

namespace tessel {

class CReport;
struct CellFormat;

class CXlsxStream {
public:
    enum class Outcome {
        Written,
        NotHandled, // the report holds what only the library writes; nothing was written
        Failed,
    };

    static Outcome Write(const CReport& report, std::string& bytes);

    // The same text for the same format, for caching formats by their look.
    static std::string FormatKey(const CellFormat& format);
};

} // namespace tessel
