#pragma once

// The hand-off to the updater program: the filtered description goes into the
// named shared block "VERUP_XML_SHARE", exactly as long as the description
// and holding its bytes from offset 0, and the updater is started from the
// system directory with the command line " " + that length. The updater
// inherits a hold on the block, so the block stays until the updater has
// taken it even when this process ends at once; the block's name is this
// user's own (see platform/system/SharedBlock.h). The updater's environment
// names the program that asked for the upgrade (CallerVariable), the one
// program besides the suite's own files that it may replace and start, and
// the arguments that program was started with (CallerArgumentsVariable),
// which it is started with again.
//
// This process lets go of the block as soon as the updater has started. A
// later hand-off waits up to TakeWait for the updater of the earlier one to
// take its copy (the updater clears the block's bytes when it has, and the
// block goes when it lets go; an updater that has ended has taken all it
// will) and makes a new block of the new length. A block of that name that
// is still there, unread or held by another process, refuses the hand-off
// rather than overwrite a description nobody has read.

#include "platform/base/Types.h"
#include "platform/system/Process.h"

#include <mutex>
#include <string>

namespace mendor {

class CHandOff {
public:
    inline static constexpr const char* BlockName = "VERUP_XML_SHARE";
    // The variable the updater reads the calling program from (the updater
    // knows it by the same name).
    inline static constexpr const char* CallerVariable = "PLINTH_VERUP_CALLER";
    inline static constexpr const char* CallerArgumentsVariable = "PLINTH_VERUP_CALLER_ARGUMENTS";
    // How long a hand-off waits for the updater of the previous one.
    inline static constexpr DWORD TakeWait = 5000;

    // The one hand-off of this process.
    static CHandOff& Instance();

    // False, with the reason in lastError, when the block cannot be made or
    // the updater cannot be started.
    bool Start(const std::string& description, const std::string& updaterPath, std::string& lastError);

private:
    CHandOff() = default;

    bool EarlierTaken() const;
    bool WaitForEarlier();
    void CloseUpdater();

    std::mutex m_mutex;
    PROCESS_INFORMATION m_updater {};
};

} // namespace mendor
