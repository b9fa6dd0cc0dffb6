#pragma once

#include "platform/automation/Guid.h"
#include "platform/base/Types.h"

#include <string>
#include <vector>

namespace automation {

// A dual interface that a type library describes, as its registration names it.
struct LibraryInterface {
    IID iid;
    std::string name; // "IVerup"
};

// The type library a component file carries. Registration writes
//
//   TypeLib\{library id}\<major>.<minor>         = help text
//   TypeLib\{library id}\<major>.<minor>\0\win32 = the file's full path
//   TypeLib\{library id}\<major>.<minor>\FLAGS   = "0"
//   TypeLib\{library id}\<major>.<minor>\HELPDIR = the file's folder
//   Interface\{interface id}                     = interface name, with ProxyStubClsid and
//                                                  ProxyStubClsid32 = the automation marshaller and
//                                                  TypeLib = {library id} (value Version = "<major>.<minor>")
//
// with the version numbers in hexadecimal, as the registry holds them.
struct TypeLibrary {
    GUID id;
    std::string name; // "MENDORLib"; the library's own name, kept in the library and not in the registry
    std::string help; // "Mendor 1.0 Type Library"
    WORD majorVersion = 1;
    WORD minorVersion = 0;
    std::vector<LibraryInterface> interfaces;
};

} // namespace automation
