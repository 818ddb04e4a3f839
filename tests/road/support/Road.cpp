#include "road/support/Road.h"

#include "common/SourceRoot.h"
#include "devserver/Database.h"
#include "devserver/DevServer.h"
#include "match3/controller/app/CMain.h"
#include "match3/view/story/track/VTrack.h"
#include "match3/view/story/track/VTrackEntity.h"
#include "match3/viewcontroller/VCMain.h"
#include "orvane/communication/Http.h"
#include "orvane/log/Log.h"
#include "orvane/utils/TimeUtils.h"
#include "pwk/editor/EditorProgram.h"
#include "pwk/entry/GameProgram.h"
#include "pwk/entry/PWKConfig.h"
#include "pwk/entry/ProgramOptions.h"
#include "runtime/loop/Loop.h"
#include "runtime/loop/ManualClock.h"
#include "runtime/native/Settings.h"
#include "runtime/random/Random.h"
#include "utils/view/vprops/VProperties.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <exception>
#include <iostream>
#include <stdexcept>
#include <stdlib.h>

namespace road {

namespace {

// Copies the value, since a later setenv may overwrite what getenv points to. An empty optional
// means the variable was unset, which restore() tells apart from set but empty.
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

// The old values are saved first, and the environment is changed only once the folder exists: a
// throw from this constructor skips the destructor, so nothing would put the variables back.
GameData::GameData() : oldXdg_(environment("XDG_DATA_HOME")), oldOwn_(environment("ORVANE_DATA_HOME")) {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvane-road-XXXXXX").string();
    // mkdtemp writes the folder's final name over the six X characters in place, so it needs the
    // string's own writable buffer.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("GameData: mkdtemp failed");
    path_ = pattern;
    ::setenv("XDG_DATA_HOME", path_.c_str(), 1);
    ::unsetenv("ORVANE_DATA_HOME");
}

// Puts the environment back before the folder goes. With two GameData alive, the newer must end
// first, as nested scopes do, because each restores the values it found.
GameData::~GameData() {
    restore("XDG_DATA_HOME", oldXdg_);
    restore("ORVANE_DATA_HOME", oldOwn_);
    // With an error code a failed removal does not throw out of the destructor; the folder is then
    // left behind.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path GameData::database() const {
    return pwk::GameProgram::dataFolder() / "devserver.sqlite";
}

// An unknown name gives an empty list. A stored body that is not valid JSON makes parse throw
// instead of being skipped.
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
        // Checked after the whole scan so that the message carries the real count. With two rows
        // the loop has kept the last one, and the throw stops it from being taken for the player.
        if (count != 1)
            throw std::runtime_error("GameData.member: the stand-in holds " + std::to_string(count) + " members");
        return member;
    });
}

std::vector<std::string> GameData::column(const std::string& sql) const {
    devserver::Database db(database());
    return db.transaction([&] {
        std::vector<std::string> values;
        // A NULL and an empty text both come back as an empty string; a query that must tell them
        // apart has to do so in its SQL.
        auto rows = db.prepare(sql);
        while (rows.step())
            values.push_back(rows.isNull(0) ? std::string() : rows.text(0));
        return values;
    });
}

void GameData::execute(const std::string& sql) const {
    devserver::Database db(database());
    db.transaction([&] { db.exec(sql); });
}

// Objects are merged key by key, a null in the patch removes its key, and an array is replaced as
// a whole. For example {"a": 1, "b": null} over {"a": 0, "b": 2, "c": 3} leaves {"a": 1, "c": 3}.
void GameData::mergeMemberData(const nlohmann::ordered_json& patch) {
    const nlohmann::ordered_json saved = member();
    nlohmann::ordered_json merged = saved["data"];
    merged.merge_patch(patch);
    // member() has thrown by now unless there is exactly one row, and its own Database object is
    // gone before this one opens.
    devserver::Database db(database());
    db.transaction([&] {
        db.prepare("UPDATE members SET data = ? WHERE id = ?")
            .bind(1, merged.dump())
            .bind(2, saved["id"].get<std::int64_t>())
            .run();
    });
}

namespace {

pwk::ProgramOptions programOptions(const Options& options) {
    pwk::ProgramOptions program;
    program.headless = true;
    program.scale = options.scale;
    // The variable counts as soon as it is set, whatever its value, so "0" turns the log on too.
    program.verbose = options.verbose || std::getenv("ORVANE_ROAD_VERBOSE") != nullptr;
    program.settings = testsupport::sourceRoot() / "settings.sample.json";
    return program;
}

// Gives the program the road's clock and the body as its driver; `ran` is set once the body runs.
void drive(pwk::GameProgram& game, const std::function<void(Player&)>& body, const Options& options, bool& ran) {
    rt::Random::shared().seed(options.seed);
    // Each start is a fresh program: its wall clock starts from the system's, as a new process's does.
    orvane::TimeUtils::useSystemClock();
    if (options.steppedTime)
        game.clock = std::make_shared<rt::ManualClock>();
    if (!options.serverFaults.empty())
        game.standInMade = [](devserver::Settings& settings) { settings.testMode = true; };
    // The body, options, flag and game are captured by reference: they must outlive the program's
    // run, which they do as locals or arguments of play and edit.
    game.drive = [&body, &ran, &options, &game](pwk::GameProgram::Session& session) {
        // Set before the faults are posted, so that a refused fault is reported as itself and not
        // also as a program that did not start.
        ran = true;
        for (const auto& fault : options.serverFaults) {
            httplib::Client client("127.0.0.1", game.standIn()->port());
            httplib::Params fields(fault.begin(), fault.end());
            const auto res = client.Post("/_test/fail", fields);
            if (!res || res->status != 200) {
                ADD_FAILURE() << "road: the stand-in refused a fault: " << (res ? res->body : "(no answer)");
                // The body is not run without its faults, since it would then play against a
                // server that behaves differently from the one the road describes.
                return;
            }
        }
        // A throw the loop caught is a fault of the program: the road fails on it.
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
        // Reached after a normal return and after RoadStopped alike, so keys held by a stopped
        // body are let go too.
        player.releaseKeys();
        session.loop.setUncaughtErrorHandler(nullptr);
    };
}

// Runs the program with the log level the options ask for; fails the road when the body never ran.
int run(const pwk::ProgramOptions& program, const std::function<int()>& start, const bool& ran) {
    const unsigned logLevel = orvane::Log::globalLogLevel();
    if (program.verbose)
        orvane::Log::setGlobalLogLevel(orvane::Log::LOG_LEVEL_DEBUG);
    const int status = start();
    orvane::Log::setGlobalLogLevel(logLevel);
    // `ran` is a reference that the driver sets while start() runs, so it means something only
    // from here on.
    if (!ran)
        ADD_FAILURE() << "road: the program did not start (exit status " << status << ")";
    return status;
}

// The data folder must lie directly under the road's temporary folder. The check fails, for
// instance, when a second GameData made later has redirected the variable, and it stops the game
// from playing over another folder's records.
void checkFolder(const GameData& data, const char* road) {
    if (pwk::GameProgram::dataFolder().parent_path() != data.path())
        throw std::logic_error(std::string(road) + ": the data folder is not the road's");
}

// The process-wide switches the editor's host sets once and never clears, as they were.
class EditorSwitches {
public:
    EditorSwitches()
        : editor_(match3::CMain::IS_EDITOR), assetMode_(match3::CMain::ASSET_MODE),
          skipLevels_(match3::CMain::TESTING_SKIP_LEVELS), trackEditorMode_(match3::VTrack::EDITOR_MODE),
          editorModeChanged_(match3::VTrack::signalEditorModeChanged), mainWidth_(match3::VCMain::WIDTH),
          mainHeight_(match3::VCMain::HEIGHT), missing_(match3::VTrackEntity::TEXTURE_MISSING),
          logRequests_(orvane::Http::DEBUG_LOG_REQUESTS), filters_(utils::VProperties::DISPLAY_FILTERS) {}
    // A further static switch needs a member, an initialiser in the constructor and an assignment
    // here; with one left out it leaks into the next game in this process.
    ~EditorSwitches() {
        match3::CMain::IS_EDITOR = editor_;
        match3::CMain::ASSET_MODE = assetMode_;
        match3::CMain::TESTING_SKIP_LEVELS = skipLevels_;
        match3::VTrack::EDITOR_MODE = trackEditorMode_;
        match3::VTrack::signalEditorModeChanged = editorModeChanged_;
        match3::VCMain::WIDTH = mainWidth_;
        match3::VCMain::HEIGHT = mainHeight_;
        match3::VTrackEntity::TEXTURE_MISSING = missing_;
        orvane::Http::DEBUG_LOG_REQUESTS = logRequests_;
        utils::VProperties::DISPLAY_FILTERS = filters_;
    }
    EditorSwitches(const EditorSwitches&) = delete;
    EditorSwitches& operator=(const EditorSwitches&) = delete;

private:
    bool editor_;
    std::optional<std::string> assetMode_;
    bool skipLevels_;
    bool trackEditorMode_;
    // Holding the pointer keeps the earlier signal alive, with its listeners, even if the static
    // is given another one meanwhile.
    std::shared_ptr<rt::Signal<>> editorModeChanged_;
    unsigned mainWidth_;
    unsigned mainHeight_;
    std::shared_ptr<rt::Texture> missing_;
    bool logRequests_;
    std::vector<utils::VProperties::Filter> filters_;
};

} // namespace

int play(GameData& data, const std::function<void(Player&)>& body, const Options& options) {
    checkFolder(data, "road::play");
    const pwk::ProgramOptions program = programOptions(options);
    pwk::GameProgram game(program, testsupport::sourceRoot());
    bool ran = false;
    drive(game, body, options, ran);
    return run(
        program, [&] { return game.run(); }, ran);
}

int edit(GameData& data, const std::function<void(Player&)>& body, const Options& options) {
    checkFolder(data, "road::edit");
    pwk::EditorOptions editorOptions;
    editorOptions.program = programOptions(options);
    // Declared before the editor so that it is destroyed after it: the switches go back only once
    // the editor's own destructor has run.
    const EditorSwitches switches;
    pwk::EditorProgram editor(editorOptions, testsupport::sourceRoot());
    bool ran = false;
    // The editor makes its GameProgram itself, so the driver is attached when this hook hands the
    // game over. If the hook is not called, `ran` stays false and run() fails the road.
    editor.programMade = [&](pwk::GameProgram& game) { drive(game, body, options, ran); };
    return run(
        editorOptions.program, [&] { return editor.run(); }, ran);
}

int standInPort() {
    // The program points its REST address at the stand-in: "http://127.0.0.1:PORT/rest".
    const std::string url = rt::Settings::shared().get(pwk::PWKConfig::REST_URL, "");
    const auto colon = url.rfind(':');
    const auto slash = url.find('/', colon == std::string::npos ? 0 : colon);
    if (url.rfind("http://127.0.0.1:", 0) != 0 || colon == std::string::npos || slash == std::string::npos)
        throw std::logic_error("road::standInPort: the game speaks to no stand-in (" + url + ")");
    return std::stoi(url.substr(colon + 1, slash - colon - 1));
}

} // namespace road
