// The story editor program, run as an author runs it: headless to ready against the stand-in in its
// own process, its refusal of a credential file others can read, and its ready screen.
#include "common/SourceRoot.h"
#include "common/TempDir.h"
#include "runtime/display/BitmapCodec.h"
#include "runtime/display/BitmapData.h"
#include "screenshot/GoldenCheck.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

namespace {

struct Outcome {
    int status = -1;
    std::string output;
};

class EditorBinaryTest : public ::testing::Test {
protected:
    // The editor with the arguments, its data in the fixture's folder, in a session of its own
    // (no terminal to ask on); stdout and stderr together.
    Outcome editor(const std::string& arguments) {
        const std::string command = "cd '" + testsupport::sourceRoot().string() + "' && ORVANE_DATA_HOME='" +
                                    data.path().string() + "' setsid -w '" STORYEDITOR_BINARY "' " + arguments +
                                    " </dev/null 2>&1";
        Outcome run;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe)
            return run;
        std::array<char, 4096> buffer{};
        while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe))
            run.output.append(buffer.data(), read);
        const int status = ::pclose(pipe);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    testing_support::TempDir data;
};

TEST_F(EditorBinaryTest, BootsHeadlessToReadyOnTheStandInInItsProcess) {
    const Outcome run = editor("--headless --exit-on-ready --settings settings.sample.json");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("storyeditor: ready"), std::string::npos) << run.output;
}

TEST_F(EditorBinaryTest, RefusesACredentialFileOthersCanReadAndOneWithoutAServer) {
    const auto file = data.path() / "credential";
    std::ofstream(file) << "not-shown-anywhere\n";
    namespace fs = std::filesystem;
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const Outcome open = editor("--headless --exit-on-ready --settings settings.sample.json --server "
                                "http://127.0.0.1:9 --credential-file '" +
                                file.string() + "'");
    EXPECT_EQ(open.status, 2) << open.output;
    EXPECT_NE(open.output.find("only you can read"), std::string::npos) << open.output;
    EXPECT_EQ(open.output.find("not-shown-anywhere"), std::string::npos) << open.output;
    const Outcome alone = editor("--headless --exit-on-ready --credential-file '" + file.string() + "'");
    EXPECT_EQ(alone.status, 2) << alone.output;
    // Without a terminal to ask on, a remote server is refused before anything starts.
    const Outcome unasked = editor("--headless --exit-on-ready --settings settings.sample.json --server "
                                   "http://127.0.0.1:9");
    EXPECT_EQ(unasked.status, 2) << unasked.output;
}

TEST_F(EditorBinaryTest, TheReadyScreenShowsTheTrackBesideTheChapterGraph) {
    const auto file = data.path() / "editor.png";
    const Outcome shot = editor("--headless --settings settings.sample.json --screenshot '" + file.string() + "'");
    ASSERT_EQ(shot.status, 0) << shot.output;
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> png{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const rt::BitmapData ready = rt::BitmapCodec::decode(png);
    EXPECT_EQ(ready.width, 1620u);
    EXPECT_EQ(ready.height, 960u);
    const auto golden = testsupport::sourceRoot() / "tests/golden";
    if (std::getenv("ORVANE_UPDATE_GOLDENS")) {
        screenshot::GoldenCheck::update("story_editor", ready, golden);
        return;
    }
    const auto outcome = screenshot::GoldenCheck::check("story_editor", ready, golden,
                                                        std::filesystem::current_path() / "screenshot-failures");
    EXPECT_TRUE(outcome.matches) << outcome.message << "\n  capture: " << outcome.capture.string();
}

} // namespace
