/*
 * Builds a temporary content folder, assets folder and database path, then runs a DevServer on
 * them inside the test process. Tests reach it over HTTP through rest(), or look past it by
 * opening the database file directly. The settings are kept, so restart() can bring up another
 * server on the same data.
 */
#include "devserver/support/ServerHarness.h"

#include "devserver/Database.h"
#include "devserver/Members.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace devserver_test {

namespace {

// A file that cannot be opened gives an empty string, not an exception.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

} // namespace

std::filesystem::path ServerHarness::sourceRoot() {
    return DEVSERVER_SOURCE_ROOT;
}

std::filesystem::path ServerHarness::fixture(const std::string& name) {
    return sourceRoot() / "tests" / "fixtures" / "devserver" / name;
}

ServerHarness::ServerHarness(const std::function<void(devserver::Settings&)>& tweak) {
    namespace fs = std::filesystem;
    const fs::path content = temp_.path() / "content";
    fs::create_directories(content / "config");
    // The configuration is copied, so writeContent can replace it without touching the repository.
    fs::copy_file(sourceRoot() / "content" / "config" / "config.json", content / "config" / "config.json");
    fs::copy_file(sourceRoot() / "content" / "config" / "versions_light.json",
                  content / "config" / "versions_light.json");
    // Seven of the eight levels are published.
    writeContent(
        "episodes/config",
        {{"episodes",
          {{{"id", "1"}, {"name", "intro"}, {"levels", {"1", "2", "3", "4", "5", "6", "7", "8"}}, {"published", 7}}}}});
    writeContent("level/1", {{"size", {9, 9}}, {"moves", 20}});

    settings_.contentDir = content;
    settings_.assetsDir = temp_.path() / "assets";
    fs::create_directories(settings_.assetsDir);
    settings_.dbPath = temp_.path() / "server.sqlite";
    settings_.storePublicKeyPem = readFile(fixture("test_store_public.pem"));
    settings_.verifPublicKeyPem = readFile(fixture("test_verif_public.pem"));
    settings_.editorCredential = editorCredential;
    settings_.testMode = true;
    settings_.threads = 64;
    // Runs after all the defaults, so a test can override any of them. writeContent and dir() keep
    // using the temporary folder even if contentDir is changed here.
    if (tweak)
        tweak(settings_);
    restart();
}

// The server goes before temp_, which holds its files, is destroyed.
ServerHarness::~ServerHarness() {
    stop();
}

// May be called twice. rest_ survives but has no server to reach, and port() must not be called
// until restart().
void ServerHarness::stop() {
    if (server_)
        server_->stop();
    server_.reset();
}

// The new server may get another port, so the RestClient is replaced as well. References taken
// from rest() end here, including the one inside a MemberClient, which has to be created anew.
void ServerHarness::restart() {
    stop();
    server_ = std::make_unique<devserver::DevServer>(settings_);
    rest_ = std::make_unique<RestClient>(server_->start());
}

// Slashes in the key become folders: "level/1" is written to content/level/1.json.
void ServerHarness::writeContent(const std::string& key, const Json& value) const {
    const std::filesystem::path file = temp_.path() / "content" / (key + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << value.dump();
}

} // namespace devserver_test

namespace devserver_test {

// Opens the database file itself, so it also works while the server is stopped. The id must be a
// decimal number, or std::stoll throws.
Json ServerHarness::record(const std::string& memberId) const {
    devserver::Database db(settings_.dbPath);
    return db.transaction([&] { return devserver::Members(db).record(std::stoll(memberId)); });
}

// Reads the first column of the first row, so the query must yield a row, as a COUNT does.
std::int64_t ServerHarness::count(const std::string& sql) const {
    devserver::Database db(settings_.dbPath);
    return db.transaction([&] {
        auto st = db.prepare(sql);
        st.step();
        return st.integer(0);
    });
}

// Goes over HTTP and so needs a running server. The data travels as JSON text in a form field.
std::int64_t ServerHarness::queueMessage(const std::string& memberId, const std::string& type, const Json& data) const {
    const auto [status, body] = rest_->post(
        "/_test/message", RestClient::form({{"memberId", memberId}, {"type", type}, {"data", data.dump()}}));
    if (status != 200)
        throw std::runtime_error("queueMessage: " + body);
    return Json::parse(body)["id"].get<std::int64_t>();
}

// An answer of 200 with "expired" false also throws, so a test cannot go on with a session that
// was not expired.
void ServerHarness::expireSession(const std::string& sid) const {
    const auto [status, body] = rest_->post("/_test/expire", RestClient::form({{"sid", sid}}));
    if (status != 200 || !Json::parse(body)["expired"].get<bool>())
        throw std::runtime_error("expireSession: " + body);
}

} // namespace devserver_test
