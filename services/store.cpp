/*
 * Keeps users, login tokens and roles behind one SQLite connection, which the methods share under
 * one mutex. A Query prepares, binds and runs its statement while it is constructed and finalizes
 * it when destroyed, so a temporary Query is a complete statement. LogInGuest files a token as its
 * digest, and UserOf digests the presented token again to find that row. A role is stored as JSON,
 * with its two gold amounts as text in columns of their own that Load puts back over the parsed
 * object.
 */
#include "services/store.h"

#include <fmt/core.h>
#include <sqlite3.h>

#include "base/digest.h"
#include "base/json.h"

namespace services {
namespace {

// A token filed at 1000 expires at 87400; UserOf asks for a later expiry than now, so it is
// refused from that very second.
constexpr int64_t kTokenLifeSeconds = 24 * 60 * 60;

// With a write-ahead log, NORMAL loses no commit when the process is killed, and syncs no request to the disk.
constexpr const char* kSchema = R"(
    PRAGMA journal_mode = WAL;
    PRAGMA synchronous = NORMAL;
    BEGIN;
    CREATE TABLE IF NOT EXISTS users (id INTEGER PRIMARY KEY, device TEXT NOT NULL UNIQUE);
    CREATE TABLE IF NOT EXISTS tokens (digest TEXT PRIMARY KEY, user INTEGER NOT NULL, expires INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS roles (
        id INTEGER PRIMARY KEY, gold TEXT NOT NULL, offline_gold TEXT NOT NULL, state TEXT NOT NULL);
    COMMIT;
)";

[[noreturn]] void Fail(sqlite3* database) {
    throw std::runtime_error(fmt::format("the database failed: {}", sqlite3_errmsg(database)));
}

// Runs a statement up to its first row.
class Query {
public:
    // The statement is handed to its owner before anything is bound, so a throw from a later step
    // still finalizes it.
    Query(sqlite3* database, const char* sql, const auto&... parameters) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) != SQLITE_OK) Fail(database);
        statement_.reset(statement);
        [[maybe_unused]] int index = 0;
        // The fold runs left to right and stops at the first error, which numbers the parameters
        // 1, 2, 3 as SQLite counts them. Without parameters it is simply false.
        if (((Bind(++index, parameters) != SQLITE_OK) || ...)) Fail(database);
        const int result = sqlite3_step(statement);
        if (result != SQLITE_ROW && result != SQLITE_DONE) Fail(database);
        hasRow_ = result == SQLITE_ROW;
    }

    bool HasRow() const { return hasRow_; }
    std::optional<int64_t> Number() const {
        return hasRow_ ? std::optional<int64_t>(sqlite3_column_int64(statement_.get(), 0)) : std::nullopt;
    }
    // The view points into memory of the statement, so it must not outlive this Query. The text is
    // fetched before its length, because the fetch may convert the value.
    std::string_view Text(int column) const {
        const uint8_t* text = sqlite3_column_text(statement_.get(), column);
        return AsText(ByteView(text, sqlite3_column_bytes(statement_.get(), column)));
    }

private:
    int Bind(int index, int64_t number) { return sqlite3_bind_int64(statement_.get(), index, number); }
    int Bind(int index, const std::string& text) {
        return sqlite3_bind_text64(statement_.get(), index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }

    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement_{nullptr, sqlite3_finalize};
    bool hasRow_ = false;
};

// A stolen database must not let anyone log in.
std::string DigestOf(const std::string& token) { return ToHex(Sha256(AsBytes(token))); }

}  // namespace

Store::Store(const std::string& path) : database_(nullptr, sqlite3_close) {
    sqlite3* database = nullptr;
    const int opened = sqlite3_open(path.c_str(), &database);
    // SQLite can hand back a connection even when opening fails; owning it first gets it closed,
    // and its message can still be read below.
    database_.reset(database);
    if (opened != SQLITE_OK || sqlite3_exec(database, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        throw std::runtime_error(fmt::format("cannot open {}: {}", path, sqlite3_errmsg(database)));
    }
}

int64_t Store::LogInGuest(const std::string& deviceId, const std::string& token, int64_t now) {
    const std::scoped_lock lock(mutex_);
    sqlite3* database = database_.get();
    Query(database, "BEGIN");
    try {
        // A known device keeps its row and id here, so the SELECT that follows finds the user in
        // both cases.
        Query(database, "INSERT OR IGNORE INTO users (device) VALUES (?)", deviceId);
        const int64_t user = Query(database, "SELECT id FROM users WHERE device = ?", deviceId).Number().value();
        // Clears expired tokens of all users; a device's earlier tokens that are still valid stay
        // usable.
        Query(database, "DELETE FROM tokens WHERE expires <= ?", now);
        Query(database, "INSERT INTO tokens VALUES (?, ?, ?)", DigestOf(token), user, now + kTokenLifeSeconds);
        Query(database, "COMMIT");
        return user;
    } catch (...) {
        // Not run through Query, whose own throw would replace the error being passed on.
        sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

std::optional<int64_t> Store::UserOf(const std::string& token, int64_t now) {
    const std::scoped_lock lock(mutex_);
    return Query(database_.get(), "SELECT user FROM tokens WHERE digest = ? AND expires > ?", DigestOf(token), now)
        .Number();
}

std::optional<Role> Store::Load(int64_t roleId) {
    const std::scoped_lock lock(mutex_);
    const Query row(database_.get(), "SELECT gold, offline_gold, state FROM roles WHERE id = ?", roleId);
    if (!row.HasRow()) return std::nullopt;
    Role role = FromJson<Role>(JsonValue::Parse(row.Text(2)));
    role.id = roleId;
    role.gold.init(row.Text(0));
    role.offlineGold.init(row.Text(1));
    return role;
}

void Store::Save(const Role& role) {
    const std::scoped_lock lock(mutex_);
    Query(database_.get(), "INSERT OR REPLACE INTO roles VALUES (?, ?, ?, ?)", role.id, role.gold.getStringValue(),
          role.offlineGold.getStringValue(), ToJson(role).Dump());
}

std::optional<int64_t> Store::LatestRoleId() {
    const std::scoped_lock lock(mutex_);
    // Query stops at the first row, so the sort decides: equal logins go to the higher id, and a
    // state without the field sorts last.
    return Query(database_.get(), "SELECT id FROM roles ORDER BY json_extract(state, '$.lastLoginAt') DESC, id DESC")
        .Number();
}

}  // namespace services
