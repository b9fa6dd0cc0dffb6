/*
 * Keeps registry keys and values in one SQLite file, reached through the shared store that
 * ForSuiteRoot hands out for each suite root. Every public call runs through Locked, which takes
 * the store's mutex and opens the file on first use (ownership check, WAL mode, schema). Calls
 * that need several steps run through InTransaction, which wraps the body in a BEGIN IMMEDIATE
 * transaction so the steps land together or not at all. Keys are rows linked by parent id and
 * found by folded name; values are rows keyed by key id and folded name. A lasting error is
 * latched by MarkBroken, so every later call returns it without touching the file.
 */
#include "platform/registry/RegistryStore.h"

#include "platform/base/Errors.h"
#include "platform/registry/KeyPath.h"
#include "platform/registry/SqliteStatement.h"
#include "platform/system/OwnerOnly.h"
#include "platform/system/SuiteRoot.h"

#include <cstdio>
#include <set>
#include <sqlite3.h>

namespace {

// Writers of the suite hold the file for milliseconds; a longer wait means a
// process is stuck, and the caller gets ERROR_SHARING_VIOLATION.
constexpr int BusyTimeoutMilliseconds = 10000;

// Marks the file as a registry store in its header.
constexpr std::int64_t ApplicationId = 1347178066; // "PLNR"

// Open runs this once the file has passed the ownership check, inside one transaction. IF NOT
// EXISTS and INSERT OR IGNORE make a repeated run change nothing, and the three fixed rows give
// the roots ids 1 to 3 and no parent. UNIQUE(parent, folded) and the (key, folded) primary key
// allow one key or one value per folded name under each key.
constexpr const char* Schema = R"sql(
PRAGMA application_id = 1347178066;
CREATE TABLE IF NOT EXISTS keys(
    id INTEGER PRIMARY KEY,
    parent INTEGER,
    name BLOB NOT NULL,
    folded BLOB NOT NULL,
    UNIQUE(parent, folded));
CREATE TABLE IF NOT EXISTS key_values(
    key INTEGER NOT NULL,
    name BLOB NOT NULL,
    folded BLOB NOT NULL,
    type INTEGER NOT NULL,
    data BLOB NOT NULL,
    PRIMARY KEY(key, folded)) WITHOUT ROWID;
INSERT OR IGNORE INTO keys(id, parent, name, folded) VALUES
    (1, NULL, 'HKEY_CLASSES_ROOT', 'hkey_classes_root'),
    (2, NULL, 'HKEY_LOCAL_MACHINE', 'hkey_local_machine'),
    (3, NULL, 'HKEY_CURRENT_USER', 'hkey_current_user');
)sql";

// The key and all keys below it.
constexpr const char* TreeOfKey
    = "WITH RECURSIVE tree(id) AS (SELECT ?1 UNION ALL SELECT keys.id FROM keys JOIN tree ON keys.parent = tree.id) ";

// Ids 1 to 3 are the three roots the schema inserts, and DeleteKey uses this check to refuse
// removing them.
bool IsRoot(registry::KeyId key)
{
    return key >= registry::ClassesRootKey && key <= registry::CurrentUserKey;
}

LONG ErrorFromSqlite(int result)
{
    // Masking with 0xFF drops SQLite's extended result bits: SQLITE_IOERR_READ (266) becomes
    // SQLITE_IOERR (10) and maps to ERROR_CANTREAD. Any code not listed counts as a damaged
    // registry.
    switch (result & 0xFF) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW:
        return ERROR_SUCCESS;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_SCHEMA:
    case SQLITE_ERROR: // a statement that does not fit the file's tables
        return ERROR_BADDB;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return ERROR_CANTOPEN;
    case SQLITE_READONLY:
        return ERROR_CANTWRITE;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return ERROR_SHARING_VIOLATION;
    case SQLITE_FULL:
        return ERROR_DISK_FULL;
    case SQLITE_NOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    case SQLITE_IOERR:
        return ERROR_CANTREAD;
    default:
        return ERROR_REGISTRY_CORRUPT;
    }
}

// Only these two codes are latched by Locked; busy, full-disk, memory and I/O errors leave the
// store usable, so a later call can still succeed.
bool IsLasting(LONG error)
{
    return error == ERROR_BADDB || error == ERROR_CANTOPEN;
}

// The set is per process and keyed by path, so a second store for the same file, or a repeated
// failure, prints nothing more. An empty path stands for a suite root that could not be made.
void ReportOnce(const std::string& path, LONG error, const char* reason)
{
    static std::mutex mutex;
    static std::set<std::string> reported;
    std::lock_guard lock(mutex);
    if (!reported.insert(path).second)
        return;
    std::fprintf(stderr,
        "plinth: registry store %s cannot be used (%s); every registry call fails with error %d "
        "until the file is repaired or moved away\n",
        path.empty() ? "(no suite root)" : path.c_str(), reason, static_cast<int>(error));
}

// One write transaction; rolled back unless committed.
class Transaction {
public:
    // BEGIN IMMEDIATE takes the write lock at the start, so any wait on another writer happens
    // here under the busy timeout. A failed begin is kept in Status, and the destructor then does
    // no rollback.
    explicit Transaction(sqlite3* database)
        : m_database(database)
        , m_status(sqlite3_exec(database, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr))
    {
    }
    // Rolls back when the begin succeeded but Commit was never called or failed, so an early
    // return from a body undoes its partial changes.
    ~Transaction()
    {
        if (m_status == SQLITE_OK && !m_committed)
            sqlite3_exec(m_database, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    int Status() const { return m_status; }
    int Commit()
    {
        int result = sqlite3_exec(m_database, "COMMIT", nullptr, nullptr, nullptr);
        m_committed = result == SQLITE_OK;
        return result;
    }

private:
    sqlite3* m_database;
    int m_status;
    bool m_committed = false;
};

} // namespace

namespace registry {

RegistryStore::RegistryStore(std::string filePath)
    : m_filePath(std::move(filePath))
{
}

RegistryStore::~RegistryStore()
{
    sqlite3_close_v2(m_database);
}

// Reads the suite root on every call and swaps in a new store only when the resulting path
// differs; the new store is not opened here. Callers still holding the old pointer keep using the
// old file. An empty root gives an empty path, and that store fails in Open with ERROR_CANTOPEN.
std::shared_ptr<RegistryStore> RegistryStore::ForSuiteRoot()
{
    static std::mutex mutex;
    static std::shared_ptr<RegistryStore> current;
    std::string root = sys::SuiteRoot();
    std::string path = root.empty() ? std::string() : root + "/registry.db";
    std::lock_guard lock(mutex);
    if (!current || current->FilePath() != path)
        current = std::make_shared<RegistryStore>(path);
    return current;
}

LONG RegistryStore::ErrorOf(int sqliteResult)
{
    // With a connection, its last message is taken; before a connection exists, only the result
    // code can be described.
    m_failureReason = m_database ? sqlite3_errmsg(m_database) : sqlite3_errstr(sqliteResult);
    return ErrorFromSqlite(sqliteResult);
}

void RegistryStore::MarkBroken(LONG error, const std::string& reason)
{
    // The first lasting error wins, and later ones keep the original code and message.
    if (m_brokenError)
        return;
    m_brokenError = error;
    ReportOnce(m_filePath, error, reason.c_str());
}

LONG RegistryStore::Open()
{
    // A broken store never retries the file, and an open connection is reused.
    if (m_brokenError)
        return m_brokenError;
    if (m_database)
        return ERROR_SUCCESS;
    if (m_filePath.empty()) {
        MarkBroken(ERROR_CANTOPEN, "the suite root cannot be created");
        return m_brokenError;
    }
    // NOMUTEX leaves the connection unserialized by SQLite, so m_mutex in Locked is what keeps
    // calls from overlapping.
    int result = sqlite3_open_v2(
        m_filePath.c_str(), &m_database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (result == SQLITE_OK) {
        // The timeout is set before the first read, so the ownership check already waits out a
        // writer instead of failing with SQLITE_BUSY.
        sqlite3_busy_timeout(m_database, BusyTimeoutMilliseconds);
        result = CheckOwnership();
    }
    // Only a file that is ours, or empty, is changed from here on.
    if (result == SQLITE_OK)
        result
            = sqlite3_exec(m_database, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    // Tables and root rows are created in one transaction, so another process never sees a partly
    // created schema.
    if (result == SQLITE_OK) {
        Transaction transaction(m_database);
        result = transaction.Status();
        if (result == SQLITE_OK)
            result = sqlite3_exec(m_database, Schema, nullptr, nullptr, nullptr);
        if (result == SQLITE_OK)
            result = transaction.Commit();
    }
    // The store and its journal files are the owner's alone (0600); SQLite
    // gives journals the store's own permissions.
    if (result == SQLITE_OK) {
        for (const char* suffix : { "", "-wal", "-shm" })
            sys::KeepToOwner(m_filePath + suffix);
        return ERROR_SUCCESS;
    }
    // ErrorOf runs before the close so that it can still read the connection's message. Resetting
    // m_database lets a later call try again, unless Locked latches the error.
    LONG error = ErrorOf(result);
    sqlite3_close_v2(m_database);
    m_database = nullptr;
    return error;
}

// One query returns how many schema objects the file has and which application id its header
// carries. A file with no objects is new and taken as the store's; any other file must carry the
// matching id. When the step yields no row, for example SQLITE_NOTADB for a file that is not a
// database, the code is passed back for Open to map.
int RegistryStore::CheckOwnership()
{
    SqliteStatement owner(Database(),
        "SELECT (SELECT count(*) FROM sqlite_master), application_id FROM "
        "pragma_application_id");
    int result = owner.Step();
    if (result != SQLITE_ROW)
        return result;
    bool empty = owner.ColumnInt(0) == 0;
    if (empty || owner.ColumnInt(1) == ApplicationId)
        return SQLITE_OK;
    // Latched here, before Open maps the result, so the reported reason names the foreign file
    // rather than a SQLite message.
    MarkBroken(ERROR_BADDB, "the file is a database of another program");
    return SQLITE_NOTADB;
}

template <typename Body> LONG RegistryStore::Locked(Body body)
{
    // The mutex is held through Open and the whole body, so one store serves one call at a time
    // across threads.
    std::lock_guard lock(m_mutex);
    LONG error = Open();
    if (error == ERROR_SUCCESS)
        error = body();
    // A damaged or foreign file stays so: the store gives up on it for good.
    if (IsLasting(error))
        MarkBroken(error, m_failureReason);
    return error;
}

template <typename Body> LONG RegistryStore::InTransaction(Body body)
{
    // Any error from the body returns before Commit, and the Transaction destructor then rolls
    // back. Keys CreateKey already inserted, or RemoveTree's first delete, therefore never outlive
    // a later failure.
    return Locked([&]() -> LONG {
        Transaction transaction(Database());
        if (transaction.Status() != SQLITE_OK)
            return ErrorOf(transaction.Status());
        if (LONG error = body())
            return error;
        int result = transaction.Commit();
        return result == SQLITE_OK ? ERROR_SUCCESS : ErrorOf(result);
    });
}

LONG RegistryStore::KeyExists(KeyId key)
{
    // A vanished id gives ERROR_KEY_DELETED, so a caller holding an id from an earlier OpenKey can
    // tell a deleted key from a missing child.
    SqliteStatement select(Database(), "SELECT 1 FROM keys WHERE id = ?1");
    select.Bind(1, key);
    int result = select.Step();
    if (result == SQLITE_ROW)
        return ERROR_SUCCESS;
    return result == SQLITE_DONE ? ERROR_KEY_DELETED : ErrorOf(result);
}

// Example: when QueryValue finds no row, it returns ERROR_FILE_NOT_FOUND if the key still exists,
// and ERROR_KEY_DELETED or a store error otherwise.
LONG RegistryStore::Missing(KeyId key, LONG missing)
{
    LONG error = KeyExists(key);
    return error ? error : missing;
}

LONG RegistryStore::FindChild(KeyId parent, std::string_view name, KeyId& child)
{
    // Matches on the folded name, so any spelling that folds the same finds the key, and
    // UNIQUE(parent, folded) allows at most one row; child is written only on a match.
    SqliteStatement select(Database(), "SELECT id FROM keys WHERE parent = ?1 AND folded = ?2");
    select.Bind(1, parent);
    select.Bind(2, FoldName(name));
    int result = select.Step();
    if (result == SQLITE_ROW) {
        child = select.ColumnInt(0);
        return ERROR_SUCCESS;
    }
    return result == SQLITE_DONE ? ERROR_FILE_NOT_FOUND : ErrorOf(result);
}

LONG RegistryStore::FindKey(KeyId parent, const std::vector<std::string>& names, KeyId& key)
{
    // The parent is checked first, so an empty name list, which yields the parent itself, still
    // fails on a deleted key.
    if (LONG error = KeyExists(parent))
        return error;
    key = parent;
    // Each step passes key both as the parent searched and as the output; on ERROR_FILE_NOT_FOUND,
    // key is left at the deepest key found.
    for (const std::string& name : names) {
        if (LONG error = FindChild(key, name, key))
            return error;
    }
    return ERROR_SUCCESS;
}

LONG RegistryStore::OpenKey(KeyId parent, std::string_view subPath, KeyId& key)
{
    std::vector<std::string> names;
    // The path is split before taking the lock, so a malformed path fails without opening the
    // store.
    if (LONG error = SplitKeyPath(subPath, names))
        return error;
    return Locked([&] { return FindKey(parent, names, key); });
}

LONG RegistryStore::CreateKey(KeyId parent, std::string_view subPath, KeyId& key, bool& created)
{
    created = false;
    std::vector<std::string> names;
    if (LONG error = SplitKeyPath(subPath, names))
        return error;
    return InTransaction([&]() -> LONG {
        if (LONG error = KeyExists(parent))
            return error;
        key = parent;
        for (const std::string& name : names) {
            LONG error = FindChild(key, name, key);
            // Once one name is missing and inserted, every later name is looked up under a fresh
            // key and is missing too. So created ends true exactly when the final key was inserted
            // by this call. For names A then B, with A present and B absent, A is reused, B is
            // inserted, and created is true.
            created = error == ERROR_FILE_NOT_FOUND;
            if (!created) {
                if (error)
                    return error;
                continue;
            }
            // The name is stored as given with its folded form beside it, and the new row's id
            // becomes the parent for the next name.
            SqliteStatement insert(Database(), "INSERT INTO keys(parent, name, folded) VALUES (?1, ?2, ?3)");
            insert.Bind(1, key);
            insert.Bind(2, name);
            insert.Bind(3, FoldName(name));
            if (int result = insert.Step(); result != SQLITE_DONE)
                return ErrorOf(result);
            key = sqlite3_last_insert_rowid(Database());
        }
        return ERROR_SUCCESS;
    });
}

LONG RegistryStore::QueryValue(KeyId key, std::string_view name, StoredValue& value)
{
    return Locked([&] {
        SqliteStatement select(Database(), "SELECT type, data FROM key_values WHERE key = ?1 AND folded = ?2");
        select.Bind(1, key);
        // Looked up by folded name, so any spelling that folds the same finds the value.
        select.Bind(2, FoldName(name));
        int result = select.Step();
        if (result == SQLITE_ROW) {
            value.type = static_cast<DWORD>(select.ColumnInt(0));
            value.data = select.ColumnBytes(1);
            return ERROR_SUCCESS;
        }
        return result == SQLITE_DONE ? Missing(key, ERROR_FILE_NOT_FOUND) : ErrorOf(result);
    });
}

LONG RegistryStore::SetValue(KeyId key, std::string_view name, DWORD type, std::string_view data)
{
    // The existence check and the upsert share one transaction, so the value cannot be written
    // under a key that another process deletes in between.
    return InTransaction([&] {
        if (LONG error = KeyExists(key))
            return error;
        // On conflict only type and data change, so the name column keeps the spelling of the
        // first write.
        SqliteStatement upsert(Database(),
            "INSERT INTO key_values(key, name, folded, type, data) VALUES (?1, ?2, ?3, ?4, ?5) "
            "ON CONFLICT(key, folded) DO UPDATE SET type = excluded.type, data = excluded.data");
        upsert.Bind(1, key);
        upsert.Bind(2, name);
        upsert.Bind(3, FoldName(name));
        upsert.Bind(4, static_cast<std::int64_t>(type));
        upsert.Bind(5, data);
        int result = upsert.Step();
        return result == SQLITE_DONE ? ERROR_SUCCESS : ErrorOf(result);
    });
}

LONG RegistryStore::DeleteValue(KeyId key, std::string_view name)
{
    return Locked([&] {
        // A single DELETE commits on its own, which is why plain Locked is used here.
        SqliteStatement remove(Database(), "DELETE FROM key_values WHERE key = ?1 AND folded = ?2");
        remove.Bind(1, key);
        remove.Bind(2, FoldName(name));
        int result = remove.Step();
        if (result != SQLITE_DONE)
            return ErrorOf(result);
        // sqlite3_changes tells a removed row from no match; no match becomes
        // ERROR_FILE_NOT_FOUND, or ERROR_KEY_DELETED if the key itself is gone.
        return sqlite3_changes(Database()) > 0 ? ERROR_SUCCESS : Missing(key, ERROR_FILE_NOT_FOUND);
    });
}

// Values go first, then keys, each over the recursive set of the key and its descendants; callers
// run this inside a transaction, so the two deletes stand or fall together. With includingKey, the
// excluded id is -1, which this code never gives a key; otherwise it is the key itself. Example:
// key 7 with child 9 and grandchild 12 gives the set {7, 9, 12}. Without includingKey, 9 and 12
// are removed and 7 stays, emptied of values.
LONG RegistryStore::RemoveTree(KeyId key, bool includingKey)
{
    SqliteStatement values(Database(), (std::string(TreeOfKey) + "DELETE FROM key_values WHERE key IN tree").c_str());
    values.Bind(1, key);
    int result = values.Step();
    if (result != SQLITE_DONE)
        return ErrorOf(result);
    SqliteStatement keys(
        Database(), (std::string(TreeOfKey) + "DELETE FROM keys WHERE id IN tree AND id <> ?2").c_str());
    keys.Bind(1, key);
    keys.Bind(2, includingKey ? KeyId(-1) : key);
    result = keys.Step();
    return result == SQLITE_DONE ? ERROR_SUCCESS : ErrorOf(result);
}

LONG RegistryStore::DeleteKey(KeyId parent, std::string_view subPath)
{
    std::vector<std::string> names;
    if (LONG error = SplitKeyPath(subPath, names))
        return error;
    return InTransaction([&] {
        KeyId key = 0;
        if (LONG error = FindKey(parent, names, key))
            return error;
        // With an empty subPath, key is the parent itself, so this refuses deleting a root
        // directly.
        if (IsRoot(key))
            return ERROR_ACCESS_DENIED;
        // Only whether one child exists matters, hence LIMIT 1; with none, RemoveTree removes just
        // the key's values and the key.
        SqliteStatement children(Database(), "SELECT 1 FROM keys WHERE parent = ?1 LIMIT 1");
        children.Bind(1, key);
        int result = children.Step();
        if (result == SQLITE_ROW)
            return ERROR_ACCESS_DENIED;
        return result == SQLITE_DONE ? RemoveTree(key, true) : ErrorOf(result);
    });
}

LONG RegistryStore::DeleteTree(KeyId parent, std::string_view subPath)
{
    std::vector<std::string> names;
    if (LONG error = SplitKeyPath(subPath, names))
        return error;
    return InTransaction([&] {
        KeyId key = 0;
        if (LONG error = FindKey(parent, names, key))
            return error;
        // includingKey is false only for an empty subPath, which keeps parent. A non-empty path
        // always ends at a child, never a root, because roots have no parent to be found under.
        return RemoveTree(key, !names.empty());
    });
}

LONG RegistryStore::EnumKey(KeyId key, DWORD index, std::string& name)
{
    return Locked([&] {
        // Each call reruns the query and skips index rows, so keys added or removed between calls
        // shift later indices. Example: with two subkeys, indices 0 and 1 answer, and index 2
        // gives ERROR_NO_MORE_ITEMS.
        SqliteStatement select(
            Database(), "SELECT name FROM keys WHERE parent = ?1 ORDER BY folded, name LIMIT 1 OFFSET ?2");
        select.Bind(1, key);
        select.Bind(2, static_cast<std::int64_t>(index));
        int result = select.Step();
        if (result == SQLITE_ROW) {
            name = select.ColumnBytes(0);
            return ERROR_SUCCESS;
        }
        return result == SQLITE_DONE ? Missing(key, ERROR_NO_MORE_ITEMS) : ErrorOf(result);
    });
}

} // namespace registry
