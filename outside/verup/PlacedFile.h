#pragma once

// Writes one downloaded file into its place without ever following a link.
// The folders below the trusted folder are opened one at a time with
// O_NOFOLLOW (missing ones are made), the new content goes into a part file
// beside the target, ".<name>.<pid>.verup.part", and Commit renames it over
// the target relative to the folder's descriptor. The target must be a
// regular file or missing: a link, folder, pipe or device is refused. Modes
// are set on the open part file: an existing target's permission bits
// (0777 only: set-user-id, set-group-id and sticky bits are dropped), 0644
// for a new file, plus the run bit for programs.
//
// A part file left behind by an updater that was killed is removed by
// RemoveStaleParts at the next start.

#include "outside/verup/InstallTarget.h"

#include <string>
#include <string_view>

namespace verup {

class CPlacedFile {
public:
    CPlacedFile() = default;
    ~CPlacedFile();
    CPlacedFile(const CPlacedFile&) = delete;
    CPlacedFile& operator=(const CPlacedFile&) = delete;

    // Opens the place and a new part file in it. False with the reason in error.
    bool Open(const InstallPlace& place, std::string& error);
    // Appends to the part file; false on a file error (errno is kept).
    bool Write(std::string_view bytes);
    // The whole part file as written so far, at most `limit` bytes; false when
    // it is longer or cannot be read.
    bool ReadBack(std::string& bytes, std::size_t limit) const;
    // Puts the part file in the target's place; `runnable` adds the run bit
    // for whoever may read it.
    bool Commit(bool runnable, std::string& error);

    // Removes part files of updaters that no longer run from `folder`.
    static void RemoveStaleParts(const std::string& folder);

private:
    void Discard();

    int m_folder = -1;
    int m_part = -1;
    std::string m_path;
    std::string m_name;
    std::string m_partName;
    bool m_exists = false;
    unsigned m_mode = 0644;
    bool m_committed = false;
};

} // namespace verup
