/*
 * Adapts COdsReader to the report-format interface: reading forwards to it, and writing always
 * fails with a message.
 */
#include "outside/tessel/files/OdsFormat.h"

#include "outside/tessel/files/OdsReader.h"

namespace tessel {

FileResult COdsFormat::Read(std::string_view bytes, CReport& report) const
{
    return COdsReader::Read(bytes, report);
}

FileResult COdsFormat::Write(const CReport&, std::string&) const
{
    return FileResult::Failure("The grid opens .ods spreadsheets but does not save them; save as .xlsx or .orn.");
}

} // namespace tessel
