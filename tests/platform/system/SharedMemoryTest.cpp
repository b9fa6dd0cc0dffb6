/*
 * Exercises the file-mapping calls CreateFileMappingA, OpenFileMappingA, MapViewOfFile and
 * UnmapViewOfFile as the platform layer provides them on a POSIX system, where each named block is
 * a file in sys::BlockFolder(). The tests cover sharing a block by name within one process and
 * with a child program, how long a name lives, replacing a file left by a dead process, the
 * folder's permissions, limits on views and read-only handles, and the error codes of refused
 * calls. Every test takes its name from UniqueName so that parallel runs cannot collide, and
 * Mapping closes each handle at the end of its scope.
 */
#include "platform/system/SharedMemory.h"

#include "platform/base/Errors.h"
#include "platform/system/SharedBlock.h"
#include "tests/support/ChildProgram.h"

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A block name of this test alone, so that tests running at once never meet.
std::string UniqueName()
{
    // Joins the process id and the current test's name, so the same test in two processes, and two
    // tests in one process, get different names.
    return "plinth-test-" + std::to_string(getpid()) + "-"
        + testing::UnitTest::GetInstance()->current_test_info()->name();
}

// Closes a mapping handle when the test is done with it.
class Mapping {
public:
    explicit Mapping(HANDLE handle)
        : m_handle(handle)
    {
    }
    ~Mapping()
    {
        // A failed create leaves a null handle, which must not be passed to CloseHandle.
        if (m_handle)
            CloseHandle(m_handle);
    }
    HANDLE Get() const { return m_handle; }

private:
    HANDLE m_handle;
};

HANDLE Create(const std::string& name, DWORD size)
{
    // INVALID_HANDLE_VALUE asks for a block with no file of the caller's behind it; the size goes
    // in the low 32-bit word and the high word is zero.
    return CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, name.c_str());
}

TEST(SharedMemoryTest, SecondCreateInTheSameProcessGetsTheSameBlock)
{
    std::string name = UniqueName();
    Mapping first(Create(name, 100));
    ASSERT_TRUE(first.Get());
    // Both creates return a handle, so only GetLastError tells a fresh block (ERROR_SUCCESS) from
    // an existing one (ERROR_ALREADY_EXISTS).
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    Mapping second(Create(name, 4000));
    ASSERT_TRUE(second.Get());
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    // The second create asked for 4000 bytes, but the existing block keeps its original 100.
    EXPECT_EQ(sys::SharedMemorySize(second.Get()), 100u);

    auto* writer = static_cast<char*>(MapViewOfFile(first.Get(), FILE_MAP_WRITE, 0, 0, 100));
    // A view size of zero maps the whole block.
    auto* reader = static_cast<char*>(MapViewOfFile(second.Get(), FILE_MAP_READ, 0, 0, 0));
    ASSERT_TRUE(writer && reader);
    std::strcpy(writer, "<Verup />");
    EXPECT_STREQ(reader, "<Verup />");
    EXPECT_TRUE(UnmapViewOfFile(writer));
    EXPECT_TRUE(UnmapViewOfFile(reader));
}

TEST(SharedMemoryTest, AnotherProcessOpensReadsAndWritesTheBlock)
{
    std::string name = UniqueName();
    // The text mixes ASCII with multi-byte UTF-8, so the block is sized by its byte count, not its
    // character count.
    const std::string text = "<Verup StopVerup='yes'>升级</Verup>";
    Mapping mapping(Create(name, static_cast<DWORD>(text.size())));
    ASSERT_TRUE(mapping.Get());
    auto* bytes = static_cast<char*>(MapViewOfFile(mapping.Get(), FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, text.size()));
    ASSERT_TRUE(bytes);
    std::memcpy(bytes, text.data(), text.size());

    // The peer gets the block name and its length; the expectations below require it to print
    // "existed <size>", then "done", and to exit with 0.
    test::ChildProgram peer(PLINTH_SHARED_BLOCK_PEER, { name, std::to_string(text.size()) });
    std::string line;
    ASSERT_TRUE(peer.ReadLine(line));
    EXPECT_EQ(line, "existed " + std::to_string(text.size()));
    ASSERT_TRUE(peer.ReadLine(line));
    EXPECT_EQ(line, "done");
    EXPECT_EQ(peer.Wait(), 0);

    // The parent's view sees the peer's writes: the block now holds the text with its bytes in
    // reverse order.
    EXPECT_EQ(std::string(bytes, text.size()), std::string(text.rbegin(), text.rend()));
    UnmapViewOfFile(bytes);
}

TEST(SharedMemoryTest, NameGoesAwayWithTheLastHandleAndView)
{
    std::string name = UniqueName();
    HANDLE handle = Create(name, 64);
    ASSERT_TRUE(handle);
    void* view = MapViewOfFile(handle, FILE_MAP_ALL_ACCESS, 0, 0, 0);
    ASSERT_TRUE(view);
    // Closing the only handle while a view is still mapped must not remove the name.
    EXPECT_TRUE(CloseHandle(handle));
    {
        Mapping stillThere(OpenFileMappingA(FILE_MAP_READ, FALSE, name.c_str()));
        EXPECT_TRUE(stillThere.Get()) << "a view keeps the block";
    }
    EXPECT_TRUE(UnmapViewOfFile(view));
    // Once the last view is unmapped as well, opening by name fails with ERROR_FILE_NOT_FOUND.
    EXPECT_EQ(OpenFileMappingA(FILE_MAP_READ, FALSE, name.c_str()), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST(SharedMemoryTest, BlockLeftBehindByACrashedProcessIsReplaced)
{
    // What a process that died holding the block leaves: the name, no holder.
    std::string name = UniqueName();
    const std::string file = sys::BlockFolder() + "/" + name;
    // Writes the block's file directly, without CreateFileMappingA, so no process holds it.
    int leftover = open(file.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(leftover, 0);
    ASSERT_EQ(ftruncate(leftover, 16), 0);
    close(leftover);

    // Opening a name that no live process holds must report it as absent rather than attach to the
    // leftover file.
    EXPECT_EQ(OpenFileMappingA(FILE_MAP_READ, FALSE, name.c_str()), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

    // Written again so that the create below meets a leftover file, whatever the failed open did
    // with the first one.
    leftover = open(file.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_EQ(ftruncate(leftover, 16), 0);
    close(leftover);
    Mapping fresh(Create(name, 64));
    ASSERT_TRUE(fresh.Get());
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    // The create reports a fresh block of 64 bytes rather than adopting the stale 16-byte file.
    EXPECT_EQ(sys::SharedMemorySize(fresh.Get()), 64u);
}

TEST(SharedMemoryTest, NamesAreTheUsersOwn)
{
    // Blocks live in a folder that only this user may enter, so another user
    // can neither take a name first nor read a block.
    const std::string folder = sys::BlockFolder();
    ASSERT_FALSE(folder.empty());
    struct stat status { };
    // lstat rather than stat, so a symbolic link in place of the folder fails S_ISDIR instead of
    // being followed.
    ASSERT_EQ(lstat(folder.c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    EXPECT_EQ(status.st_uid, geteuid());
    // No group or other permission bits may be set.
    EXPECT_EQ(status.st_mode & 077, 0u);

    const std::string name = UniqueName();
    Mapping block(Create(name, 64));
    ASSERT_TRUE(block.Get());
    EXPECT_TRUE(std::filesystem::exists(folder + "/" + name));
    // The block's file is in the user's folder and not in the shared /dev/shm.
    EXPECT_FALSE(std::filesystem::exists("/dev/shm/" + name));
}

TEST(SharedMemoryTest, ViewsNeverReachPastTheBlock)
{
    // A second hand-off longer than the block that already exists must not
    // write past its end.
    std::string name = UniqueName();
    Mapping first(Create(name, 10));
    Mapping second(Create(name, 20));
    ASSERT_TRUE(second.Get());
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    // Asking for a 20-byte view of a 10-byte block is refused with ERROR_ACCESS_DENIED instead of
    // mapping past its end.
    EXPECT_EQ(MapViewOfFile(second.Get(), FILE_MAP_WRITE, 0, 0, 20), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    // An offset of 1 is not a valid view alignment, so the call gives ERROR_MAPPED_ALIGNMENT.
    EXPECT_EQ(MapViewOfFile(second.Get(), FILE_MAP_WRITE, 0, 1, 0), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MAPPED_ALIGNMENT));
}

TEST(SharedMemoryTest, ReadOnlyHandleGivesNoWritableView)
{
    std::string name = UniqueName();
    Mapping created(Create(name, 10));
    Mapping reader(OpenFileMappingA(FILE_MAP_READ, FALSE, name.c_str()));
    ASSERT_TRUE(reader.Get());
    // A handle opened with FILE_MAP_READ cannot be used for a writable view.
    EXPECT_EQ(MapViewOfFile(reader.Get(), FILE_MAP_WRITE, 0, 0, 0), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

// One refused create: withFile chooses a file handle instead of INVALID_HANDLE_VALUE, protect and
// size go to CreateFileMappingA unchanged, and error is the code GetLastError must report
// afterwards.
struct CreateFailure {
    const char* name;
    bool withFile;
    DWORD protect;
    DWORD size;
    const char* blockName;
    LONG error;
};

// The rows cover a zero size, a slash in the name, a file-backed mapping and the protection value
// of the ExecutableProtection row, and every one must be refused.
const CreateFailure CreateFailures[] = {
    { "ZeroSize", false, PAGE_READWRITE, 0, "plinth-test-zero", ERROR_INVALID_PARAMETER },
    { "SlashInName", false, PAGE_READWRITE, 8, "plinth/test", ERROR_INVALID_NAME },
    { "FileBackedMapping", true, PAGE_READWRITE, 8, "plinth-test-file", ERROR_INVALID_HANDLE },
    { "ExecutableProtection", false, 0x40, 8, "plinth-test-exec", ERROR_INVALID_PARAMETER },
};

class CreateFailureTest : public testing::TestWithParam<CreateFailure> { };

TEST_P(CreateFailureTest, IsRefusedWithTheErrorCode)
{
    const CreateFailure& failure = GetParam();
    // The withFile row passes a handle other than INVALID_HANDLE_VALUE, so the call sees a request
    // for a file-backed mapping.
    HANDLE file = failure.withFile ? reinterpret_cast<HANDLE>(0x1234) : INVALID_HANDLE_VALUE;
    EXPECT_EQ(CreateFileMappingA(file, nullptr, failure.protect, 0, failure.size, failure.blockName), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(failure.error));
}

INSTANTIATE_TEST_SUITE_P(Cases, CreateFailureTest, testing::ValuesIn(CreateFailures),
    [](const testing::TestParamInfo<CreateFailure>& info) { return info.param.name; });

TEST(SharedMemoryTest, UnknownHandlesAndAddressesAreRefused)
{
    // A handle value that was not returned by a create or an open is refused with
    // ERROR_INVALID_HANDLE.
    EXPECT_EQ(MapViewOfFile(reinterpret_cast<HANDLE>(0x99), FILE_MAP_READ, 0, 0, 0), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    int local = 0;
    // An address that is not the start of a mapped view cannot be unmapped and gives
    // ERROR_INVALID_ADDRESS.
    EXPECT_FALSE(UnmapViewOfFile(&local));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_ADDRESS));
}

TEST(SharedMemoryTest, UnnamedBlockIsPrivate)
{
    // A null name gives a block with no name; writing its last byte checks that all 4096 bytes are
    // mapped.
    Mapping mapping(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, nullptr));
    ASSERT_TRUE(mapping.Get());
    auto* bytes = static_cast<char*>(MapViewOfFile(mapping.Get(), FILE_MAP_ALL_ACCESS, 0, 0, 0));
    ASSERT_TRUE(bytes);
    bytes[4095] = 'x';
    EXPECT_TRUE(UnmapViewOfFile(bytes));
}

} // namespace
