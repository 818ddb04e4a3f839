#include "devserver/Database.h"

#include "devserver/Migrations.h"

#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace devserver {

Database::Database(const std::filesystem::path& file) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("sqlite: cannot open " + file.string() + ": " + message);
    }
    try {
        sqlite3_busy_timeout(db_, 5000);
        exec("PRAGMA journal_mode=WAL");
        // An acknowledged request survives a crash of the process and of the machine.
        exec("PRAGMA synchronous=FULL");
        exec("PRAGMA foreign_keys=ON");
        migrate();
    } catch (...) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

Database::~Database() {
    sqlite3_close(db_);
}

void Database::exec(std::string_view sql) {
    char* error = nullptr;
    const std::string text(sql);
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errmsg(db_);
        sqlite3_free(error);
        throw std::runtime_error("sqlite: " + message);
    }
}

std::int64_t Database::lastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

int Database::changes() const {
    return sqlite3_changes(db_);
}

int Database::schemaVersion() const {
    Statement st(db_, "PRAGMA user_version");
    st.step();
    return static_cast<int>(st.integer(0));
}

std::string Database::integrityCheck() {
    std::lock_guard lock(mutex_);
    Statement st(db_, "PRAGMA integrity_check");
    std::string out;
    while (st.step())
        out += (out.empty() ? "" : "\n") + st.text(0);
    return out;
}

void Database::begin() {
    exec("BEGIN IMMEDIATE");
}

void Database::commit() {
    exec("COMMIT");
}

void Database::rollback() {
    // A failed COMMIT may already have ended the transaction.
    if (!sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Database::migrate() {
    const auto& steps = Migrations::steps();
    const int current = schemaVersion();
    if (current > static_cast<int>(steps.size()))
        throw std::runtime_error("sqlite: the database has schema " + std::to_string(current) +
                                 ", newer than this server's " + std::to_string(steps.size()));
    for (int v = current; v < static_cast<int>(steps.size()); ++v) {
        std::lock_guard lock(mutex_);
        begin();
        try {
            exec(steps[static_cast<std::size_t>(v)]);
            exec("PRAGMA user_version=" + std::to_string(v + 1));
            commit();
        } catch (const std::exception& e) {
            rollback();
            throw std::runtime_error("migration " + std::to_string(v + 1) + " failed: " + e.what());
        }
    }
}

} // namespace devserver
