#include "road/support/Road.h"

#include "common/SourceRoot.h"
#include "devserver/Database.h"
#include "devserver/DevServer.h"
#include "orvane/log/Log.h"
#include "pwk/entry/GameProgram.h"
#include "pwk/entry/ProgramOptions.h"
#include "runtime/loop/Loop.h"
#include "runtime/loop/ManualClock.h"
#include "runtime/random/Random.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <exception>
#include <iostream>
#include <stdexcept>
#include <stdlib.h>

namespace road {

namespace {

std::optional<std::string> environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void restore(const char* name, const std::optional<std::string>& value) {
    if (value)
        ::setenv(name, value->c_str(), 1);
    else
        ::unsetenv(name);
}

} // namespace

GameData::GameData() : oldXdg_(environment("XDG_DATA_HOME")), oldOwn_(environment("ORVANE_DATA_HOME")) {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvane-road-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("GameData: mkdtemp failed");
    path_ = pattern;
    ::setenv("XDG_DATA_HOME", path_.c_str(), 1);
    ::unsetenv("ORVANE_DATA_HOME");
}

GameData::~GameData() {
    restore("XDG_DATA_HOME", oldXdg_);
    restore("ORVANE_DATA_HOME", oldOwn_);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path GameData::database() const {
    return pwk::GameProgram::dataFolder() / "devserver.sqlite";
}

std::vector<nlohmann::ordered_json> GameData::actions(const std::string& name) const {
    devserver::Database db(database());
    return db.transaction([&] {
        std::vector<nlohmann::ordered_json> bodies;
        auto rows = db.prepare("SELECT body FROM actions WHERE name = ? ORDER BY id");
        rows.bind(1, name);
        while (rows.step())
            bodies.push_back(nlohmann::ordered_json::parse(rows.text(0)));
        return bodies;
    });
}

nlohmann::ordered_json GameData::member() const {
    devserver::Database db(database());
    return db.transaction([&] {
        auto rows = db.prepare("SELECT id, premium, data FROM members ORDER BY id");
        nlohmann::ordered_json member;
        int count = 0;
        while (rows.step()) {
            ++count;
            member = {{"id", rows.integer(0)},
                      {"premium", rows.integer(1)},
                      {"data", nlohmann::ordered_json::parse(rows.text(2))}};
        }
        if (count != 1)
            throw std::runtime_error("GameData.member: the stand-in holds " + std::to_string(count) + " members");
        return member;
    });
}

std::vector<std::string> GameData::column(const std::string& sql) const {
    devserver::Database db(database());
    return db.transaction([&] {
        std::vector<std::string> values;
        auto rows = db.prepare(sql);
        while (rows.step())
            values.push_back(rows.isNull(0) ? std::string() : rows.text(0));
        return values;
    });
}

int play(GameData& data, const std::function<void(Player&)>& body, const Options& options) {
    if (pwk::GameProgram::dataFolder().parent_path() != data.path())
        throw std::logic_error("road::play: the data folder is not the road's");
    pwk::ProgramOptions program;
    program.headless = true;
    program.scale = options.scale;
    program.verbose = options.verbose || std::getenv("ORVANE_ROAD_VERBOSE") != nullptr;
    program.settings = testsupport::sourceRoot() / "settings.sample.json";
    pwk::GameProgram game(program, testsupport::sourceRoot());
    rt::Random::shared().seed(options.seed);
    if (options.steppedTime)
        game.clock = std::make_shared<rt::ManualClock>();
    const unsigned logLevel = orvane::Log::globalLogLevel();
    if (program.verbose)
        orvane::Log::setGlobalLogLevel(orvane::Log::LOG_LEVEL_DEBUG);
    if (!options.serverFaults.empty())
        game.standInMade = [](devserver::Settings& settings) { settings.testMode = true; };
    bool ran = false;
    game.drive = [&](pwk::GameProgram::Session& session) {
        ran = true;
        for (const auto& fault : options.serverFaults) {
            httplib::Client client("127.0.0.1", game.standIn()->port());
            httplib::Params fields(fault.begin(), fault.end());
            const auto res = client.Post("/_test/fail", fields);
            if (!res || res->status != 200) {
                ADD_FAILURE() << "road: the stand-in refused a fault: " << (res ? res->body : "(no answer)");
                return;
            }
        }
        // A throw the loop caught is a fault of the game: the road fails on it.
        session.loop.setUncaughtErrorHandler([](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                ADD_FAILURE() << "road: the game threw: " << e.what();
            } catch (...) {
                ADD_FAILURE() << "road: the game threw";
            }
        });
        Player player(session);
        try {
            body(player);
        } catch (const RoadStopped&) {
            // Reported where it stopped.
        }
        session.loop.setUncaughtErrorHandler(nullptr);
    };
    const int status = game.run();
    orvane::Log::setGlobalLogLevel(logLevel);
    if (!ran)
        ADD_FAILURE() << "road: the game did not start (exit status " << status << ")";
    return status;
}

} // namespace road
