// Test helper: a caller that hands a description over and ends at once.
//   plinth_test_handoff_caller DESCRIPTION UPDATER
// Exit code 0 when the hand-off started the updater, 1 when it failed.

#include "components/mendor/HandOff.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    std::string lastError;
    if (!mendor::CHandOff::Instance().Start(argv[1], argv[2], lastError)) {
        std::fprintf(stderr, "hand-off failed\n");
        return 1;
    }
    return 0;
}
