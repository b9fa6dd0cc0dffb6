/*
 * Runs upgrade checks on detached threads and counts the running ones under one mutex, so that
 * shutdown can wait on a condition variable until the count reaches zero.
 */
#include "designer/upgrade/UpgradeCheckThread.h"

#include "common/SiteUrl.h"
#include "designer/upgrade/UpgradeClient.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

std::mutex g_mutex;
std::condition_variable g_ended;
int g_running = 0;

} // namespace

DWORD UpgradeCheckThread(void* parameter)
{
    if (!parameter)
        return 0;
    CUpgradeClient::CheckServerUpgrade(site::BaseUrl() + CUpgradeCheckThread::UpgradePath);
    return 0;
}

void CUpgradeCheckThread::Start(void* parameter)
{
    {
        std::lock_guard lock(g_mutex);
        // The check is counted before its thread exists, so a wait that starts right after Start
        // can never see zero too early.
        ++g_running;
    }
    std::thread([parameter] {
        UpgradeCheckThread(parameter);
        std::lock_guard lock(g_mutex);
        --g_running;
        g_ended.notify_all();
    }).detach();
}

bool CUpgradeCheckThread::WaitForUpgradeChecks(unsigned milliseconds)
{
    std::unique_lock lock(g_mutex);
    return g_ended.wait_for(lock, std::chrono::milliseconds(milliseconds), [] { return g_running == 0; });
}
