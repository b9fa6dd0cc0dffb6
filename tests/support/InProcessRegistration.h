#pragma once

// Registers an in-process component file into the current suite root the way
// regsvr does, without starting it: the file is loaded and its
// DllRegisterServer called. Header-only: the test programs that use it link
// the dynamic loader already.

#include "platform/base/Types.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

namespace test {

inline testing::AssertionResult RegisterInProcess(const std::string& file)
{
    void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return testing::AssertionFailure() << file << " cannot be loaded: " << dlerror();
    auto registerServer = reinterpret_cast<HRESULT (*)()>(dlsym(library, "DllRegisterServer"));
    if (!registerServer)
        return testing::AssertionFailure() << file << " has no DllRegisterServer";
    const HRESULT result = registerServer();
    if (result != S_OK)
        return testing::AssertionFailure() << file << ": DllRegisterServer answered " << std::hex << result;
    return testing::AssertionSuccess();
}

} // namespace test
