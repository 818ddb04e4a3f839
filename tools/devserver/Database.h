// The server's SQLite database: WAL mode, full sync on commit, numbered migrations applied at open, its
// files readable by their owner only. One connection shared by every request thread: transaction() runs
// each request's work on it one at a time, and the work of requests that arrive together is committed
// together (group commit), each in a savepoint of its own, so one sync serves them all and nobody returns
// before the sync that made their work durable.
#pragma once

#include "devserver/Statement.h"

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

struct sqlite3;

namespace devserver {

class Database {
public:
    // Throws std::runtime_error when the file cannot be opened or a migration fails.
    explicit Database(const std::filesystem::path& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs f with the connection to itself inside a transaction and returns once that is committed; an
    // exception from f rolls back everything f did and passes on, as does a failed commit. Not re-entrant.
    template <class F> auto transaction(F&& f) -> decltype(f()) {
        using Result = decltype(f());
        if constexpr (std::is_void_v<Result>) {
            run([&] { f(); });
        } else {
            std::optional<Result> result;
            run([&] { result.emplace(f()); });
            return std::move(*result);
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
    struct Job {
        const std::function<void()>* work;
        std::exception_ptr error;
        bool done = false;
    };

    void run(const std::function<void()>& work);
    void commitTogether(const std::vector<Job*>& batch);
    void begin();
    void commit();
    void rollback();
    void migrate();

    sqlite3* db_ = nullptr;
    std::mutex queueMutex_;
    std::condition_variable finished_;
    std::vector<Job*> queue_;
    bool committing_ = false;
};

} // namespace devserver
