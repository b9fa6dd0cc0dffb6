/*
 * Tests the SQLite-backed registry store through the Win32-style Reg* calls, each test under a
 * TempSuiteRoot whose Path() holds registry.db. Two writer processes running at once must lose no
 * values. A writer killed mid-run must keep every value it reported. A store file that is not a
 * usable database must fail every call with one message and stay unchanged. The store must use
 * write-ahead logging and owner-only permissions.
 */
#include "platform/registry/RegistryStore.h"

#include "platform/base/Errors.h"
#include "platform/registry/Registry.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/TempSuiteRoot.h"

#include <csignal>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sqlite3.h>

namespace {

namespace fs = std::filesystem;

// The writer helper from the build; as used here it takes a key path, a first value number and a
// count, and prints the numbers it has committed, one per line.
const std::string Writer = PLINTH_REGISTRY_WRITER;

// Reads in binary so the before-and-after comparison sees the exact bytes.
std::string ReadAll(const fs::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

// Which of the values v<first>..v<first+count-1> the key holds with the right data.
int CountValues(const char* path, long first, long count)
{
    // A key that cannot be opened counts as holding no values, so the failure shows up as a wrong
    // count.
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return 0;
    int found = 0;
    for (long i = first; i < first + count; ++i) {
        DWORD value = 0, size = sizeof value, type = 0;
        std::string name = "v" + std::to_string(i);
        // A value counts only if it exists as a DWORD equal to its own number, so a missing or
        // mistyped write is caught.
        if (RegQueryValueExA(key, name.c_str(), nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size) == ERROR_SUCCESS
            && type == REG_DWORD && value == static_cast<DWORD>(i))
            ++found;
    }
    RegCloseKey(key);
    return found;
}

TEST(RegistryStoreProcessesTest, TwoProcessesWritingAtOnceLoseNothing)
{
    test::TempSuiteRoot root;
    // Both start on a root without a store, so they also race to create it.
    test::ChildProgram first(Writer, {R"(Software\Shared)", "0", "300"});
    // The second writer spells the path in other case, yet all 600 values must land in one key, so
    // key names match regardless of case.
    test::ChildProgram second(Writer, {R"(software\SHARED)", "300", "300"});
    std::string line, lastFirst, lastSecond;
    // Each child's output is read to the end, and its last line is kept to explain a bad exit
    // code.
    while (first.ReadLine(line))
        lastFirst = line;
    while (second.ReadLine(line))
        lastSecond = line;
    EXPECT_EQ(first.Wait(), 0) << lastFirst;
    EXPECT_EQ(second.Wait(), 0) << lastSecond;
    EXPECT_EQ(CountValues(R"(Software\Shared)", 0, 600), 600);
}

TEST(RegistryStoreProcessesTest, WriterKilledInTheMiddleKeepsWhatItCommitted)
{
    test::TempSuiteRoot root;
    // Holds the last number the writer printed; reading stops once it reaches 200.
    long committed = -1;
    {
        test::ChildProgram writer(Writer, {R"(Software\Killed)", "0", "1000000"});
        std::string line;
        while (committed < 200 && writer.ReadLine(line))
            committed = std::stol(line);
        ASSERT_GE(committed, 200);
        writer.Kill(SIGKILL);
        // The child must report death by the signal, 128 plus SIGKILL, rather than a normal exit.
        EXPECT_EQ(writer.Wait(), 128 + SIGKILL);
    }
    // Every value it reported committed is there, and the store still takes writes.
    EXPECT_EQ(CountValues(R"(Software\Killed)", 0, committed + 1), committed + 1);
    // A fresh writer on the same key must still finish, which shows the killed one left the store
    // writable.
    test::ChildProgram after(Writer, {R"(Software\Killed)", "0", "10"});
    std::string line;
    while (after.ReadLine(line)) {
    }
    EXPECT_EQ(after.Wait(), 0);
}

// One kind of broken store: a name, a function that creates it at the given path, and the error
// code every call must return.
struct BrokenStore {
    const char* name;
    std::function<void(const fs::path& file)> make;
    LONG error;
};

const BrokenStore BrokenStores[] = {
    {"GarbageBytes",
     [](const fs::path& file) {
         // Fills 8192 bytes from a fixed arithmetic pattern, so every run writes the same bytes.
         std::string garbage(8192, '\0');
         for (std::size_t i = 0; i < garbage.size(); ++i)
             garbage[i] = static_cast<char>((i * 7919 + 13) % 251);
         std::ofstream(file, std::ios::binary) << garbage;
     },
     ERROR_BADDB},
    {"TextFile", [](const fs::path& file) { std::ofstream(file) << "registry settings, not a database\n"; },
     ERROR_BADDB},
    {"ForeignDatabase",
     [](const fs::path& file) {
         // A valid SQLite database whose keys table has a foreign shape, which the store must
         // still refuse.
         sqlite3* database = nullptr;
         sqlite3_open(file.c_str(), &database);
         sqlite3_exec(database, "CREATE TABLE keys(something TEXT)", nullptr, nullptr, nullptr);
         sqlite3_close(database);
     },
     ERROR_BADDB},
    {"Folder", [](const fs::path& file) { fs::create_directory(file); }, ERROR_CANTOPEN},
};

class BrokenStoreTest : public testing::TestWithParam<BrokenStore> {};

TEST_P(BrokenStoreTest, EveryCallFailsWithOneMessageAndTheFileStaysAsItWas)
{
    test::TempSuiteRoot root;
    fs::path file = root.Path() / "registry.db";
    GetParam().make(file);
    // Only regular files have content to compare afterwards; a folder gets an empty string.
    std::string before = fs::is_regular_file(file) ? ReadAll(file) : "";
    const LONG error = GetParam().error;

    // stderr is captured across all six calls, so the message count covers them together.
    testing::internal::CaptureStderr();
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &key), error);
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              error);
    // A failed open or create must leave the key null.
    EXPECT_EQ(key, nullptr);
    DWORD value = 1;
    // Calls under HKEY_CLASSES_ROOT and HKEY_LOCAL_MACHINE fail the same way, so every root used
    // here reaches the same broken file.
    EXPECT_EQ(RegSetValueExA(HKEY_CLASSES_ROOT, "Name", 0, REG_DWORD, reinterpret_cast<BYTE*>(&value), 4), error);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExA(HKEY_LOCAL_MACHINE, "Name", nullptr, nullptr, nullptr, &size), error);
    char name[32];
    DWORD length = sizeof name;
    EXPECT_EQ(RegEnumKeyExA(HKEY_CLASSES_ROOT, 0, name, &length, nullptr, nullptr, nullptr, nullptr), error);
    EXPECT_EQ(RegDeleteTreeA(HKEY_CURRENT_USER, "Software"), error);
    std::string messages = testing::internal::GetCapturedStderr();

    // Six failing calls must produce exactly one line, and that line must name the file.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 1) << messages;
    EXPECT_NE(messages.find(file.string()), std::string::npos) << messages;
    if (fs::is_regular_file(file)) {
        EXPECT_EQ(ReadAll(file), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenStoreTest, testing::ValuesIn(BrokenStores),
                         [](const testing::TestParamInfo<BrokenStore>& info) { return info.param.name; });

TEST(RegistryStoreTest, StoreIsInWriteAheadLogMode)
{
    test::TempSuiteRoot root;
    // Opens the store directly and creates a key, so the database file is written before a
    // separate SQLite connection inspects it.
    registry::RegistryStore store((root.Path() / "registry.db").string());
    registry::KeyId key = 0;
    bool created = false;
    ASSERT_EQ(store.CreateKey(registry::CurrentUserKey, "Software", key, created), ERROR_SUCCESS);
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open((root.Path() / "registry.db").c_str(), &database), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(database, "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    // WAL mode is stored in the database file, so a new connection reporting "wal" shows the store
    // set it.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
    sqlite3_finalize(statement);
    sqlite3_close(database);
}

// The store and its journals are the owner's alone, also when an older
// suite left the file readable by others.
TEST(RegistryStoreTest, StoreIsKeptToItsOwner)
{
    // Runs once on a fresh root and once with an empty file already present and readable by all.
    for (const bool existing : { false, true }) {
        SCOPED_TRACE(existing ? "existing file" : "new file");
        test::TempSuiteRoot root;
        const fs::path file = root.Path() / "registry.db";
        if (existing) {
            std::ofstream(file).close();
            fs::permissions(file, fs::perms(0644));
        }
        registry::RegistryStore store(file.string());
        registry::KeyId key = 0;
        bool created = false;
        ASSERT_EQ(store.CreateKey(registry::CurrentUserKey, "Software", key, created), ERROR_SUCCESS);
        // Both the database and its "-wal" journal must have mode 0600 once bits outside
        // fs::perms::all are masked off.
        for (const char* suffix : { "", "-wal" }) {
            const fs::path path = file.string() + suffix;
            ASSERT_TRUE(fs::exists(path)) << path;
            EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms(0600)) << path;
        }
    }
}

} // namespace
