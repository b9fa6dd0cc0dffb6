#pragma once

// A started child process as the handle table holds it. Both handles that
// CreateProcessA gives out refer to one object; it waits for the child and
// keeps its exit code.

#include "platform/system/HandleTable.h"

#include <mutex>
#include <optional>
#include <sys/types.h>

namespace sys {

class ChildProcess : public KernelObject {
public:
    explicit ChildProcess(pid_t pid)
        : m_pid(pid)
    {
    }
    ~ChildProcess() override;

    static constexpr DWORD LostExitCode = 0xFFFFFFFF;

    pid_t Pid() const { return m_pid; }

    // True once the child has ended, waiting at most `milliseconds`
    // (INFINITE: without limit).
    bool Wait(DWORD milliseconds);

    // The exit status once the child has ended; a child ended by a signal
    // reports 128 plus the signal number, as shells do, and one whose status
    // someone else collected reports LostExitCode.
    std::optional<DWORD> ExitCode();

private:
    bool Collect(); // with m_mutex held

    pid_t m_pid;
    std::mutex m_mutex;
    std::optional<DWORD> m_exitCode;
};

} // namespace sys
