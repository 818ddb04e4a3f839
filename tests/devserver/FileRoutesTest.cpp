// The plain files the stand-in serves: the language files come from the content, other assets from
// the assets folder, and each request is listed by the test switch.
#include "devserver/support/RestClient.h"
#include "devserver/support/ServerHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using devserver_test::Json;
using devserver_test::ServerHarness;

namespace {

// The parent folders are made first because an ofstream does not create them and would fail
// without a sound. Binary mode keeps the text byte for byte, so a test can compare it with the
// reply body.
void write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

TEST(FileRoutesTest, LanguagesComeFromTheContentAndEveryFileRequestIsListed) {
    ServerHarness server([](devserver::Settings& s) {
        // Both folders hold a lang/fr.json with different text, so the body alone shows which one
        // was served.
        write(s.contentDir / "lang/fr.json", R"({"from": "content"})");
        write(s.assetsDir / "lang/fr.json", R"({"from": "assets"})");
        write(s.assetsDir / "SD/main.txt", "main");
    });
    struct Case {
        const char* path;
        int status;
        const char* body;
    };
    // A numbered suffix before the extension is dropped to find the file: fr_3.json answers with
    // fr.json and main_7.txt with main.txt. A language in neither folder gives 404, and so does
    // %FF, a byte that UTF-8 never contains.
    const Case cases[] = {{"/assets/lang/fr.json", 200, R"({"from": "content"})"},
                          {"/assets/lang/fr_3.json", 200, R"({"from": "content"})"},
                          {"/assets/lang/de.json", 404, ""},
                          {"/assets/SD/main_7.txt", 200, "main"},
                          {"/assets/%FF.txt", 404, ""}};
    for (const Case& c : cases) {
        const auto [status, body] = server.rest().get(c.path);
        EXPECT_EQ(status, c.status) << c.path;
        EXPECT_EQ(body, c.body) << c.path;
    }
    const auto [status, body] = server.rest().get("/_test/requests");
    ASSERT_EQ(status, 200) << body;
    Json paths = Json::array();
    for (const Json& request : Json::parse(body)) {
        EXPECT_EQ(request["fields"], Json::object());
        paths.push_back(request["path"]);
    }
    // The list keeps the order of arrival, the names as asked for with their suffix, and the 404s
    // too.
    EXPECT_EQ(paths, (Json{"/assets/lang/fr.json", "/assets/lang/fr_3.json", "/assets/lang/de.json",
                           "/assets/SD/main_7.txt", "(a path that is not UTF-8)"}));
}

} // namespace
