// Upgrade descriptions arrive from the vendor site; filtering cuts the
// entries that need no work out of the text. Whichever entries are cut, what
// is left must be the description with whole pieces taken out (never a byte
// that was not there, nor one out of order), and cutting nothing must leave
// it whole. Which entries need work is decided here from the input, so no
// file or network is asked.

#include "common/markup/XmlDocument.h"
#include "components/mendor/UpgradePlan.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Whether `part` is `whole` with pieces taken out.
bool IsCutFrom(const std::string& part, const std::string& whole)
{
    std::size_t at = 0;
    for (const char c : part) {
        at = whole.find(c, at);
        if (at == std::string::npos)
            return false;
        ++at;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (text.find('\0') != std::string::npos)
        return 0; // descriptions travel as NUL-terminated texts

    // Entries whose NewVersion has an odd length need work.
    const auto oddVersions = [](const std::string&, const CXmlDocument& entry) {
        return entry.GetAttribute("NewVersion").size() % 2 == 1;
    };
    CXmlDocument some(text.c_str());
    std::string filtered;
    if (some.FindElement("Verup") && mendor::CUpgradePlan::DropCurrentEntries(some, oddVersions, filtered)) {
        if (filtered.size() > text.size() || !IsCutFrom(filtered, text))
            std::abort();
        CXmlDocument again(filtered.c_str());
        if (!again.FindElement("Verup"))
            std::abort(); // the root survives every cut
    }

    CXmlDocument all(text.c_str());
    const auto everything = [](const std::string&, const CXmlDocument&) { return true; };
    if (all.FindElement("Verup") && mendor::CUpgradePlan::DropCurrentEntries(all, everything, filtered)
        && filtered != text)
        std::abort();
    return 0;
}
