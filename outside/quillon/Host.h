#pragma once

// The object the editor serves (the grid), reached late-bound: its members are
// called by name and read from its type description for completion.

#include "platform/automation/Variant.h"

#include <optional>
#include <string>
#include <vector>

namespace quillon {

class CHost {
public:
    CHost() = default;
    ~CHost();
    CHost(const CHost&) = delete;
    CHost& operator=(const CHost&) = delete;

    // Keeps the object's IDispatch (a reference of its own); a value without
    // one forgets the host.
    void Set(const VARIANT& value);
    bool IsSet() const { return m_dispatch != nullptr; }

    // Calls the method with string arguments (8-bit text); its result, or
    // nothing when there is no host, no such member or the call failed.
    std::optional<automation::CVariant> Call(const char16_t* name, const std::vector<std::string>& arguments) const;

    // The names of the host's members.
    std::vector<std::string> MemberNames() const;

private:
    IDispatch* m_dispatch = nullptr;
};

// The member names of an object's type description (for a class description,
// those of its default interface); empty when it has none.
std::vector<std::string> MemberNamesOf(IDispatch* object);

// The member names of a component created by ProgID and released at once;
// nothing when it cannot be created.
std::optional<std::vector<std::string>> MemberNamesOfProgId(const std::string& progId);

} // namespace quillon
