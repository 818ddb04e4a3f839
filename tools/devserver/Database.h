// The server's SQLite database: WAL mode, full sync on commit, numbered migrations applied at open.
// One connection shared by every request thread; transaction() serialises them, one request each.
#pragma once

#include "devserver/Statement.h"

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

struct sqlite3;

namespace devserver {

class Database {
public:
    // Throws std::runtime_error when the file cannot be opened or a migration fails.
    explicit Database(const std::filesystem::path& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs f inside BEGIN IMMEDIATE ... COMMIT with the connection to itself; any exception rolls
    // everything back and passes on. Not re-entrant.
    template <class F> auto transaction(F&& f) -> decltype(f()) {
        std::lock_guard lock(mutex_);
        begin();
        try {
            if constexpr (std::is_void_v<decltype(f())>) {
                f();
                commit();
            } else {
                auto result = f();
                commit();
                return result;
            }
        } catch (...) {
            rollback();
            throw;
        }
    }

    // Only inside transaction().
    Statement prepare(std::string_view sql) { return Statement(db_, sql); }
    void exec(std::string_view sql);
    std::int64_t lastInsertId() const;
    int changes() const;

    int schemaVersion() const;
    // "ok" for a sound file, else SQLite's list of problems.
    std::string integrityCheck();

private:
    void begin();
    void commit();
    void rollback();
    void migrate();

    sqlite3* db_ = nullptr;
    std::mutex mutex_;
};

} // namespace devserver
