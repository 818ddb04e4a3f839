#include "devserver/Database.h"

#include "devserver/Migrations.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace devserver {

namespace {

// The files hold session and code digests, payments and error reports: the owner alone reads them. SQLite
// gives its -wal and -shm files the mode of the database file.
void ownerOnly(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return; // sqlite3_open_v2 reports why
    ::fchmod(fd, 0600);
    ::close(fd);
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::string companion = file.string() + suffix;
        if (::access(companion.c_str(), F_OK) == 0)
            ::chmod(companion.c_str(), 0600);
    }
}

} // namespace

Database::Database(const std::filesystem::path& file) {
    // An in-memory database has no file to protect (and must not leave one named after it).
    if (!file.empty() && file != ":memory:")
        ownerOnly(file);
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
    return transaction([&] {
        Statement st(db_, "PRAGMA integrity_check");
        std::string out;
        while (st.step())
            out += (out.empty() ? "" : "\n") + st.text(0);
        return out;
    });
}

void Database::run(const std::function<void()>& work) {
    Job job{&work, nullptr};
    std::unique_lock lock(queueMutex_);
    queue_.push_back(&job);
    // Whoever finds nobody committing takes everything queued so far and commits it in one go.
    while (!job.done) {
        if (committing_) {
            finished_.wait(lock);
            continue;
        }
        committing_ = true;
        std::vector<Job*> batch;
        batch.swap(queue_);
        lock.unlock();
        commitTogether(batch);
        lock.lock();
        committing_ = false;
        for (Job* j : batch)
            j->done = true;
        finished_.notify_all();
    }
    lock.unlock();
    if (job.error)
        std::rethrow_exception(job.error);
}

void Database::commitTogether(const std::vector<Job*>& batch) {
    std::vector<Job*> held; // done and waiting for the commit
    bool open = false;
    const auto lose = [&](std::exception_ptr why) {
        for (Job* j : held)
            j->error = why;
        held.clear();
        open = false;
    };
    for (Job* job : batch) {
        bool saved = false;
        try {
            if (!open) {
                begin();
                open = true;
            }
            exec("SAVEPOINT job");
            saved = true;
            (*job->work)();
            exec("RELEASE job");
            held.push_back(job);
        } catch (...) {
            job->error = std::current_exception();
            if (!open)
                continue;
            // Some failures end the whole transaction: the work held so far is lost with it.
            if (sqlite3_get_autocommit(db_)) {
                lose(std::make_exception_ptr(std::runtime_error("sqlite: the transaction was rolled back")));
                continue;
            }
            try {
                if (saved) {
                    exec("ROLLBACK TO job");
                    exec("RELEASE job");
                }
            } catch (...) {
                rollback();
                lose(std::current_exception());
            }
        }
    }
    if (!open)
        return;
    try {
        commit();
    } catch (...) {
        rollback();
        lose(std::current_exception());
    }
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
