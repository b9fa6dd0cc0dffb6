/*
 * Shares a transfer's address, byte count and stop request between the worker and the ui thread.
 */
#include "outside/tessel/automation/TransferProgress.h"

#include "common/http/VelInternet.h"

namespace tessel {

void CTransferProgress::Begin(const std::string& address)
{
    // Address reads under the same mutex, so it never sees a half-written string.
    std::lock_guard lock(m_mutex);
    m_address = address;
    m_bytes = 0;
}

void CTransferProgress::Follow(CVelInternet& internet)
{
    internet.SetStopToken(m_stop.get_token());
    // The callback stores each new total in the atomic without locking.
    internet.SetProgress([this](std::uint64_t received) { m_bytes = received; });
}

std::string CTransferProgress::Address() const
{
    std::lock_guard lock(m_mutex);
    return m_address;
}

} // namespace tessel
