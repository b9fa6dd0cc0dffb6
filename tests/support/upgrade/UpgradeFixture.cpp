/*
 * Sets each upgrade test up inside a temporary suite root, with a system folder for the updater
 * copy and a handoff folder where the recording updater and the fixture exchange files. The
 * destructor releases any updater still waiting, so a held one ends instead of running out its
 * timeout.
 */
#include "tests/support/upgrade/UpgradeFixture.h"
#include "tests/support/FileContent.h"

#include <cstdlib>
#include <filesystem>
#include <thread>

namespace test {

namespace fs = std::filesystem;

UpgradeFixture::UpgradeFixture()
{
    fs::create_directories(SystemDirectory());
}

UpgradeFixture::~UpgradeFixture()
{
    ReleaseRecordingUpdater();
}

std::string UpgradeFixture::SystemDirectory() const
{
    return (m_root.Path() / "system").string();
}

void UpgradeFixture::InstallUpdater(const std::string& program) const
{
    fs::copy_file(program, UpdaterPath(), fs::copy_options::overwrite_existing);
    // Adds the owner's execute bit, which copy_file may not carry over, so the copy can be
    // started.
    fs::permissions(UpdaterPath(), fs::perms::owner_all, fs::perm_options::add);
}

bool UpgradeFixture::WaitForHandOffFile(const char* name) const
{
    const fs::path file = m_root.Path() / "handoff" / name;
    // 3000 tries of 10 ms make the half-minute limit.
    for (int waited = 0; !fs::exists(file) && waited < 3000; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return fs::exists(file);
}

std::string UpgradeFixture::HandOffFile(const char* name) const
{
    WaitForHandOffFile(name);
    return ReadFile((m_root.Path() / "handoff" / name).string());
}

void UpgradeFixture::ReleaseRecordingUpdater() const
{
    std::error_code ignored;
    // Creates the handoff folder in case no updater made it. Errors are ignored because the folder
    // may already exist.
    fs::create_directories(m_root.Path() / "handoff", ignored);
    WriteFile((m_root.Path() / "handoff" / "release").string(), "");
}

void UpgradeFixture::PutFolderOnPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    // Uses ':' as the separator. When PATH is unset it becomes just the program's folder.
    m_environment.Set("PATH", fs::path(program).parent_path().string() + (path ? std::string(":") + path : ""));
}

} // namespace test
