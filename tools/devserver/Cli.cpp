/*
 * Turns the argument list into one of three runs: printing one member's record, printing the
 * stored reports, or serving until a stop signal. The arguments are all sorted into variables
 * first; the two printing runs then return before any settings are read, so the database path is
 * the one option they use. An exception after the parsing becomes a message on standard error and
 * exit code 1, while a wrong command line gives code 2.
 */
#include "devserver/Cli.h"

#include "devserver/Database.h"
#include "devserver/DevServer.h"
#include "devserver/ErrorReports.h"
#include "devserver/Members.h"
#include "devserver/Settings.h"

#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <pthread.h>

namespace devserver {

namespace {

constexpr const char* kUsage = "usage: devserver [--port N] [--content DIR] [--db FILE] [--assets DIR] "
                               "[--settings FILE] [--test]\n"
                               "       devserver member ID --db FILE\n"
                               "       devserver reports --db FILE\n";

int usage(const std::string& problem) {
    std::cerr << "devserver: " << problem << "\n" << kUsage;
    return 2;
}

// Accepts the text only when stoll used all of it: "80x" stops after 2 of 3 characters and gives
// nothing. Both exceptions of stoll, for no digits and for a value out of range, derive from
// std::logic_error.
std::optional<long long> number(const std::string& text) {
    try {
        std::size_t used = 0;
        const long long n = std::stoll(text, &used);
        if (used == text.size())
            return n;
    } catch (const std::logic_error&) {
    }
    return std::nullopt;
}

int printMember(const std::string& id, const std::string& dbPath) {
    const std::optional<long long> memberId = number(id);
    if (!memberId)
        return usage("member ID must be a number");
    if (dbPath.empty())
        return usage("member needs --db FILE");
    Database db(dbPath);
    const auto record = db.transaction([&] { return Members(db).record(*memberId); });
    if (record.is_null()) {
        std::cerr << "devserver: no member " << id << "\n";
        return 1;
    }
    std::cout << record.dump(2) << "\n";
    return 0;
}

int printReports(const std::string& dbPath) {
    if (dbPath.empty())
        return usage("reports needs --db FILE");
    Database db(dbPath);
    const auto reports = db.transaction([&] { return ErrorReports(db).list(); });
    for (const auto& report : reports)
        std::cout << report.dump() << "\n";
    return 0;
}

} // namespace

int Cli::run(const std::vector<std::string>& args) {
    std::optional<std::string> port, content, db, assets, settingsFile, memberId;
    bool test = false;
    bool reports = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The slot the next argument goes into, null for words that take no value. "member" is
        // treated like an option whose value is the ID.
        std::optional<std::string>* into = a == "--port"       ? &port
                                           : a == "--content"  ? &content
                                           : a == "--db"       ? &db
                                           : a == "--assets"   ? &assets
                                           : a == "--settings" ? &settingsFile
                                           : a == "member"     ? &memberId
                                                               : nullptr;
        if (a == "--test") {
            test = true;
        } else if (a == "reports" && !reports) {
            // A second "reports" falls through to the next branch, where its null slot makes it a
            // usage error.
            reports = true;
        } else if (!into || into->has_value() || i + 1 >= args.size()) {
            return usage("unknown, repeated or incomplete argument \"" + a + "\"");
        } else {
            *into = args[++i];
        }
    }
    try {
        if (memberId && reports)
            return usage("member and reports go alone");
        if (memberId)
            return printMember(*memberId, db.value_or(""));
        if (reports)
            return printReports(db.value_or(""));

        // The file or the defaults come first, so that options given on the command line override
        // them. testMode is the exception: it is set in every case, to false without --test.
        Settings settings = settingsFile ? Settings::load(*settingsFile) : Settings();
        if (port) {
            const std::optional<long long> n = number(*port);
            if (!n || *n < 0 || *n > 65535)
                return usage("--port must be 0 to 65535");
            settings.port = static_cast<int>(*n);
        }
        if (content)
            settings.contentDir = *content;
        if (db)
            settings.dbPath = *db;
        if (assets)
            settings.assetsDir = *assets;
        settings.testMode = test;

        // The serving threads inherit this mask, so the signals reach sigwait below.
        sigset_t stopSignals;
        sigemptyset(&stopSignals);
        sigaddset(&stopSignals, SIGINT);
        sigaddset(&stopSignals, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

        DevServer server(std::move(settings));
        // The port printed is the one start() returned, not the one asked for. std::endl flushes
        // it, so a process reading a pipe sees the line before sigwait blocks.
        const int bound = server.start();
        std::cout << "listening on 127.0.0.1:" << bound << std::endl;
        int received = 0;
        // A signal that came after the mask was set is still pending and is taken here, so stop()
        // runs instead of the signal's default action ending the process.
        sigwait(&stopSignals, &received);
        server.stop();
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "devserver: " << e.what() << "\n";
        return 1;
    }
}

} // namespace devserver
