/*
 * Runs the path command as a user would, by its arguments, and judges it by exit code, standard
 * output and standard error. Sample chapters have to read and survive a round trip, chapter 1 has
 * to print exactly its stored listing, and damaged documents have to give one line of error, with
 * or without a listing. Documents made up in a test go through a temporary file, as the command
 * takes a path. Wrong usage has a code of its own, apart from that of a bad document.
 */
#include "storyrun/ExitCodes.h"
#include "storyrun/StoryRunSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using storyrun::ExitCodes;
using storyrun_test::contentFolder;
using storyrun_test::fileText;
using storyrun_test::fixtureFolder;
using storyrun_test::lines;
using storyrun_test::storyrun;

// A document written to a temporary file for the program to read.
class TempDocument {
public:
    // The counter keeps the names of one process apart even where the seed is the same. Binary
    // mode writes the text byte for byte, and the unnamed stream closes at the end of its
    // statement, so the file is complete before the program opens it.
    explicit TempDocument(const std::string& text)
        : path_(std::filesystem::temp_directory_path() /
                ("storyrun-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 std::to_string(counter_++) + ".json")) {
        std::ofstream(path_, std::ios::binary) << text;
    }
    // The file goes with the object, so keep the object in a named variable until the run is over.
    ~TempDocument() { std::filesystem::remove(path_); }
    std::string path() const { return path_.string(); }

private:
    static inline int counter_ = 0;
    std::filesystem::path path_;
};

TEST(StoryRunPath, EverySampleChapterReadsAndRoundTrips) {
    int chapters = 0;
    // Whatever lies in the folder is taken for a chapter, whatever its extension.
    for (const auto& entry : std::filesystem::directory_iterator(contentFolder() / "story" / "chapter")) {
        SCOPED_TRACE(entry.path().string());
        const auto outcome = storyrun({"path", entry.path().string(), "--check-roundtrip"});
        EXPECT_EQ(outcome.code, ExitCodes::OK) << outcome.err;
        EXPECT_EQ(outcome.err, "");
        ++chapters;
    }
    // Keeps the test from passing on an empty folder, where the loop checks nothing.
    EXPECT_GE(chapters, 2);
}

TEST(StoryRunPath, ChapterOnePrintsItsExpectedOrder) {
    const auto outcome = storyrun({"path", (contentFolder() / "story" / "chapter" / "1.json").string()});
    ASSERT_EQ(outcome.code, ExitCodes::OK) << outcome.err;
    // The whole text is compared, so a change to chapter 1 that alters its listing needs the
    // fixture changed with it.
    EXPECT_EQ(outcome.out, fileText(fixtureFolder() / "chapter-1.path.txt"));
}

// The chapter links 1 to 2, 2 to 3 and 3 back to 1. The closing link is reported and dropped,
// which leaves "3" with no next paragraph and makes it the tail, at distance 2.
TEST(StoryRunPath, ACyclicChapterEndsPrintedAndIsInvalid) {
    const auto outcome = storyrun({"path", (fixtureFolder() / "cycle.json").string(), "--check-roundtrip"});
    EXPECT_EQ(outcome.code, ExitCodes::INVALID_DOCUMENT);
    EXPECT_EQ(outcome.err, "path: cycle 3 -> 1\n");
    EXPECT_EQ(lines(outcome.out), (std::vector<std::string>{R"(chapter "cycle" zone "1" published 0)",
                                                            R"(paragraph "1" distance 0 tasks 0 next ["2"])",
                                                            R"(paragraph "2" distance 1 tasks 1 next ["3"])",
                                                            R"(paragraph "3" distance 2 tasks 1 next [])",
                                                            R"(heads ["1"])", R"(tails ["3"])"}));
}

TEST(StoryRunPath, InvalidDocumentsGiveOneLine) {
    const std::string deep = R"({"paragraphs": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
    struct Case {
        std::string document;
        std::string error;
        // Whether a listing still comes out: not for text that can't be parsed or nests too deep,
        // but it does where a wrong value is replaced or a link ignored.
        bool printed;
    };
    // When there are several complaints the first is written out and the others are counted. In
    // the raw strings \n is two characters, so the newline inside the value is shown escaped and
    // the error remains one line.
    const Case cases[] = {
        {"",
         "[json.exception.parse_error.101] parse error at line 1, column 1: syntax error while parsing value - "
         "unexpected end of input; expected '[', '{', or a literal",
         false},
        {deep, "the document nests deeper than 256 levels", false},
        {"[1]", R"("chapter": expected an object, got [1]; read as a chapter without paragraphs)", true},
        {R"({"paragraphs": [{"id": "1", "tasks": "3"}, {"id": "1"}]})",
         R"("tasks": expected a whole number from 0, got "3"; read as 0 (and 1 more))", true},
        {R"({"paragraphs": [{"id": "1", "steps": [{"t": "w", "seconds": "x\ny"}]}]})",
         R"("seconds": expected a number, got "x\ny"; read as 1)", true},
        {R"({"id": "7", "paragraphs": [{"id": "1", "next": ["2", "9"]}, {"id": "2", "next": ["9", "a"]}]})",
         R"(read: chapter "7": paragraph "1" links to "9", which names no paragraph; the link is ignored (and 1 more))",
         true},
    };
    for (const Case& c : cases) {
        // Cut to 80 characters because the deep document has over 200,000.
        SCOPED_TRACE(c.document.substr(0, 80));
        const TempDocument file(c.document);
        const auto outcome = storyrun({"path", file.path()});
        EXPECT_EQ(outcome.code, ExitCodes::INVALID_DOCUMENT);
        EXPECT_EQ(outcome.err, c.error + "\n");
        EXPECT_EQ(outcome.out.empty(), !c.printed) << outcome.out;
    }
}

TEST(StoryRunPath, UsageErrors) {
    const std::string chapter = (contentFolder() / "story" / "chapter" / "1.json").string();
    // A path to a missing file is a usage error, unlike a file that is there but can't be read as
    // a chapter.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"paths", chapter},
        {"path"},
        {"path", chapter, "--roundtrip"},
        {"path", chapter, chapter},
        {"path", (fixtureFolder() / "missing.json").string()},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(testing::PrintToString(args));
        const auto outcome = storyrun(args);
        EXPECT_EQ(outcome.code, ExitCodes::USAGE);
        EXPECT_NE(outcome.err, "");
        EXPECT_EQ(outcome.out, "");
    }
    EXPECT_EQ(storyrun({"--help"}).code, ExitCodes::OK);
}

} // namespace
