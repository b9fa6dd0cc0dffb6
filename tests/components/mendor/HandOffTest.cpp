/*
 * Tests CHandOff::Instance().Start, which places an upgrade description in a shared block named by
 * CHandOff::BlockName and starts the updater. The fixture installs a recording updater that writes
 * what it found into files under the handoff folder: its command line, the block, the block size,
 * its caller and the caller's arguments. MENDOR_TEST_UPDATER makes it exit at once, stay, hold or
 * open the block late. Tests cover block sizing across calls and reusing a block once its reader
 * has ended or taken its copy. They also cover refusing an unread block, a caller that exits at
 * once, a squatted name and an updater that cannot start.
 */
#include "components/mendor/HandOff.h"

#include "platform/system/CommandLine.h"
#include "platform/system/SharedMemory.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/upgrade/UpgradeFixture.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Expected m_lastError text when Start meets a block whose updater has not yet read it; compared
// as it stands.
const std::string Busy = "升级程序还在读取上一次的升级信息,请稍后再试!";

class HandOffTest : public test::UpgradeFixture {
protected:
    // Each test begins with the recording updater installed at UpdaterPath.
    void SetUp() override { InstallUpdater(PLINTH_MENDOR_RECORDING_UPDATER); }

    bool Start(const std::string& description)
    {
        // Start reports failure both by its return value and through m_lastError, and tests check
        // both.
        return mendor::CHandOff::Instance().Start(description, UpdaterPath(), m_lastError);
    }

    // The description the recording updater found, after it has ended.
    std::string Recorded()
    {
        // Waits until the updater has written its command line. It then takes the recorded block
        // and deletes the handoff folder, so the next Start's files cannot be mistaken for these.
        EXPECT_TRUE(WaitForHandOffFile("command-line"));
        const std::string block = HandOffFile("block");
        fs::remove_all(m_root.Path() / "handoff");
        return block;
    }

    // The bytes of the block as it stands, read as another holder would.
    static std::string BlockNow()
    {
        HANDLE mapping = OpenFileMappingA(FILE_MAP_READ, FALSE, mendor::CHandOff::BlockName);
        if (!mapping)
            return "<none>";
        const auto size = static_cast<std::size_t>(sys::SharedMemorySize(mapping));
        auto* bytes = static_cast<const char*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0));
        std::string copy(bytes, size);
        UnmapViewOfFile(bytes);
        CloseHandle(mapping);
        return copy;
    }

    std::string m_lastError;
};

TEST_F(HandOffTest, BlockHoldsExactlyTheDescriptionAndItsLengthIsTheCommandLine)
{
    const std::string description = "<Verup StopVerup='yes'>\r\n<COM SoftName='组件' />\r\n</Verup>";
    ASSERT_TRUE(Start(description));
    // The updater's command line is only the description's byte count, which includes the
    // multi-byte characters, and the block is exactly that many bytes.
    EXPECT_EQ(HandOffFile("command-line"), std::to_string(description.size()));
    EXPECT_EQ(HandOffFile("block-size"), std::to_string(description.size()));
    EXPECT_EQ(HandOffFile("block"), description);
    EXPECT_EQ(m_lastError, "");
}

TEST_F(HandOffTest, LaterHandOffGetsABlockOfItsOwnLength)
{
    const std::string shorter = "<Verup><A/></Verup>";
    const std::string longer = "<Verup><COM ProgID='Probe.Widget' NewVersion='1.0.0.4'/><B/></Verup>";
    // Longer, then shorter, then longer again: each block-size equals that call's description, so
    // no block keeps an earlier call's size.
    ASSERT_TRUE(Start(longer));
    EXPECT_EQ(Recorded(), longer);
    ASSERT_TRUE(Start(shorter));
    EXPECT_EQ(HandOffFile("block-size"), std::to_string(shorter.size()));
    EXPECT_EQ(Recorded(), shorter);
    ASSERT_TRUE(Start(longer));
    EXPECT_EQ(HandOffFile("block-size"), std::to_string(longer.size()));
    EXPECT_EQ(Recorded(), longer);
}

TEST_F(HandOffTest, UpdaterThatEndedWithoutReadingFreesTheBlock)
{
    // "exit" makes the updater end without reading, yet the second, longer Start still succeeds
    // and delivers.
    m_environment.Set("MENDOR_TEST_UPDATER", "exit");
    ASSERT_TRUE(Start("<Verup><First/></Verup>"));
    // Passing nullptr unsets the variable, so later updaters record normally.
    m_environment.Set("MENDOR_TEST_UPDATER", nullptr);
    ASSERT_TRUE(Start("<Verup><Second and='longer'/></Verup>"));
    EXPECT_EQ(Recorded(), "<Verup><Second and='longer'/></Verup>");
}

TEST_F(HandOffTest, UpdaterStillRunningAfterTakingItsCopyFreesTheBlock)
{
    m_environment.Set("MENDOR_TEST_UPDATER", "stay");
    ASSERT_TRUE(Start("<Verup><First/></Verup>"));
    m_environment.Set("MENDOR_TEST_UPDATER", nullptr);
    // 23 is the byte length of "<Verup><First/></Verup>": 7 + 8 + 8.
    EXPECT_EQ(HandOffFile("command-line"), "23");
    EXPECT_EQ(HandOffFile("block"), "<Verup><First/></Verup>");
    // Removing these files makes the next Recorded wait for the second updater's output instead of
    // finding the first's.
    for (const char* file : { "command-line", "block", "block-size" })
        fs::remove(m_root.Path() / "handoff" / file);
    // The earlier updater still runs; its cleared block says it has its copy.
    ASSERT_TRUE(Start("<Verup><Second and='longer'/></Verup>"));
    EXPECT_EQ(Recorded(), "<Verup><Second and='longer'/></Verup>");
}

TEST_F(HandOffTest, UnreadDescriptionIsNeverOverwritten)
{
    const std::string first = "<Verup><First/></Verup>";
    // "hold" keeps the updater running without taking its copy until ReleaseRecordingUpdater; the
    // holding file shows it got that far.
    m_environment.Set("MENDOR_TEST_UPDATER", "hold");
    ASSERT_TRUE(Start(first));
    ASSERT_TRUE(WaitForHandOffFile("holding"));
    m_environment.Set("MENDOR_TEST_UPDATER", nullptr);

    // While the first block is unread, a longer second Start fails with Busy and leaves the block
    // byte-for-byte as the first description.
    EXPECT_FALSE(Start("<Verup><Second and='much longer than the first'/></Verup>"));
    EXPECT_EQ(m_lastError, Busy);
    EXPECT_EQ(BlockNow(), first);

    ReleaseRecordingUpdater(); // it ends without taking its copy
    fs::remove_all(m_root.Path() / "handoff");
    m_lastError.clear();
    ASSERT_TRUE(Start("<Verup><Third/></Verup>"));
    EXPECT_EQ(Recorded(), "<Verup><Third/></Verup>");
}

TEST_F(HandOffTest, DescriptionSurvivesACallerThatEndsAtOnce)
{
    // The updater opens the block only once the caller has ended.
    m_environment.Set("MENDOR_TEST_UPDATER", "late");
    const std::string description = "<Verup><COM SoftName='x'/></Verup>";
    // Runs the hand-off caller program, which exits right after Start. Exit code 0 means the
    // updater started, and "late" makes it open the block only after the caller has gone.
    test::ChildProgram caller(PLINTH_MENDOR_HANDOFF_CALLER, { description, UpdaterPath() });
    ASSERT_EQ(caller.Wait(), 0);
    ReleaseRecordingUpdater();
    EXPECT_EQ(HandOffFile("command-line"), std::to_string(description.size()));
    EXPECT_EQ(HandOffFile("block"), description);
    EXPECT_EQ(HandOffFile("caller"), PLINTH_MENDOR_HANDOFF_CALLER) << "the updater learns who asked";
    // The recorded caller arguments, decoded by sys::DecodeArguments, are the description and
    // updater path the caller was given.
    EXPECT_EQ(sys::DecodeArguments(HandOffFile("caller-arguments")),
        (std::vector<std::string> { description, UpdaterPath() }))
        << "and what it was started with";
}

TEST_F(HandOffTest, ANameTakenInTheSharedNamespaceBlocksNothing)
{
    // Another process (of another user, say) took the bare name first and holds it.
    const std::string squatted = std::string("/") + mendor::CHandOff::BlockName;
    // Creates the bare "/"+BlockName shared memory object, sizes it to 4 bytes and holds a shared
    // flock on it; Start must still succeed and the updater must record this description.
    const int squatter = shm_open(squatted.c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(squatter, 0);
    ASSERT_EQ(ftruncate(squatter, 4), 0);
    ASSERT_EQ(flock(squatter, LOCK_SH), 0);
    const std::string description = "<Verup><Mine/></Verup>";
    EXPECT_TRUE(Start(description)) << m_lastError;
    EXPECT_EQ(Recorded(), description);
    // Closing and unlinking removes the squatter's object so later tests do not meet it.
    close(squatter);
    shm_unlink(squatted.c_str());
}

TEST_F(HandOffTest, UpdaterThatCannotStartFailsAndLeavesNoBlock)
{
    // With the updater file removed, Start fails with the fixed message and BlockNow finds no
    // block of that name.
    fs::remove(UpdaterPath());
    EXPECT_FALSE(Start("<Verup><A/></Verup>"));
    EXPECT_EQ(m_lastError, "不能启动升级程序!");
    EXPECT_EQ(BlockNow(), "<none>");
}

} // namespace
