// The spreadsheet document reader under the spreadsheet readers' fuzzing checks.

#include "fuzz/tessel_xlsx/SpreadsheetFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzSpreadsheet(data, size, "fuzz.ods");
}
