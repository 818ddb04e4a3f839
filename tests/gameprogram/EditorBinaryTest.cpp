// The story editor program, run as an author runs it: headless to ready against the stand-in in its
// own process, its refusal of a credential file others can read, and its ready screen.
#include "ProgramRun.h"
#include "common/SourceRoot.h"
#include "common/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using gameprogram_test::Outcome;

class EditorBinaryTest : public ::testing::Test {
protected:
    // The editor with the arguments, its data in the fixture's folder, in a session of its own
    // (no terminal to ask on); stdout and stderr together.
    Outcome editor(const std::string& arguments) {
        return gameprogram_test::runProgram(STORYEDITOR_BINARY, data.path(), arguments, true);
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
    gameprogram_test::expectShot(file, 1620, 960, "story_editor");
}

} // namespace
