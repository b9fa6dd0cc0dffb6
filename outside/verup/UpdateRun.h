#pragma once

// One update run: every COM and EXE entry is downloaded into its place (a new
// file takes the old one's place only once it has fully arrived and its
// signature holds, so a failed download leaves the installed file as it was),
// components that ask for it are registered with "regsvr /s", and programs
// get their run bit. Then the programs to start afterwards are started: each
// AutoRun entry's FileName with its Param, and each EXE entry's
// AfterVerupRun, a program named twice with the same parameters being started
// once. Only a file this run installed or the program that started the
// upgrade is started, by its full path and never through PATH; Param becomes
// its arguments, without a shell.
//
// Trust: each download must come with the vendor's signed statement naming
// its file name and the version offered, and must not be older than the file
// it replaces (see DownloadTrust.h). A download may be at most
// MaxDownloadSize bytes long.
//
// Programs started afterwards: the program that started the upgrade is
// started again with the arguments it was started with (CallerArguments),
// never with a Param from the description; another program this run
// installed gets its Param, which may not hold options beginning with "-".

#include "outside/verup/DownloadTrust.h"
#include "outside/verup/InstallTarget.h"
#include "outside/verup/UpdateDescription.h"

#include <set>
#include <string>
#include <vector>

namespace verup {

// Told about each step, on the thread that runs the update.
class IUpdateObserver {
public:
    virtual ~IUpdateObserver() = default;
    virtual void StepStarted(std::size_t step) = 0;
    virtual void StepFinished(std::size_t step, bool succeeded, const std::string& message) = 0;
};

class CUpdateRun {
public:
    static constexpr std::size_t MaxDownloadSize = 256 * 1024 * 1024;

    CUpdateRun(const UpdateDescription& description, CTrustedFolders folders, bool requireSignatures = true,
        bool allowDowngrade = false);

    // The entries in the order they are worked: installs first, then starts.
    const std::vector<UpdateEntry>& Steps() const { return m_steps; }

    // True when every step succeeded.
    bool Run(IUpdateObserver& observer) const;

private:
    bool Install(const UpdateEntry& entry, std::set<std::string>& installed, std::string& message) const;
    bool Download(const UpdateEntry& entry, const InstallPlace& place, std::string& message) const;
    bool Start(const UpdateEntry& entry, const std::set<std::string>& installed, std::string& message) const;
    static bool Register(const std::string& path, std::string& message);

    CInstallTarget m_target;
    CDownloadTrust m_trust;
    std::vector<UpdateEntry> m_steps;
};

} // namespace verup
