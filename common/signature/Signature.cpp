#include "common/signature/Signature.h"

#include "platform/registry/Profile.h"

#include <fstream>
#include <iterator>

namespace signature {

// Defined in the source the build generates with the vendor's key.
extern const PublicKey BuiltInVendorKey;

const PublicKey& VendorKey()
{
    return BuiltInVendorKey;
}

bool Verify(std::string_view bytes, std::string_view signatureText)
{
    return VerifyWith(bytes, signatureText, VendorKey());
}

bool VerifyFile(const std::string& path, std::string_view signatureText)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return !file.bad() && Verify(bytes, signatureText);
}

std::string SignatureUrl(const std::string& url)
{
    std::string address = url.substr(0, url.find('#'));
    const std::size_t query = address.find('?');
    address.insert(query == std::string::npos ? address.size() : query, ".sig");
    return address;
}

bool UnsignedUpgradesAccepted()
{
    return registry::Profile::ForComponent("Mendor").GetInt(SettingsSection, AcceptUnsignedEntry, 0) == 1;
}

} // namespace signature
