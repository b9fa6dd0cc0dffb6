#pragma once

#include "platform/registry/RegistryStore.h"
#include "platform/system/HandleTable.h"

#include <memory>

namespace registry {

// What a key handle (HKEY) stands for: the store the key lives in (which stays
// when the suite root moves on), the key, and the rights it was opened with.
class KeyHandle : public sys::KernelObject {
public:
    KeyHandle(std::shared_ptr<RegistryStore> store, KeyId key, REGSAM access)
        : m_store(std::move(store))
        , m_key(key)
        , m_access(access)
    {
    }
    const std::shared_ptr<RegistryStore>& Store() const { return m_store; }
    KeyId Key() const { return m_key; }
    REGSAM Access() const { return m_access; }

private:
    std::shared_ptr<RegistryStore> m_store;
    KeyId m_key;
    REGSAM m_access;
};

} // namespace registry
