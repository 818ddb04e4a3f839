/*
 * Holds the content documents to what they promise one another: configured chapters name known
 * zones, paragraphs have task names in both languages, the introduction brings the hero into view,
 * and the tasks cover the default levels. Configuration, language and episode documents are
 * examined as plain values, while chapters go through the path command's reader, so the tests see
 * links and steps as the program's model holds them. A step is turned back into JSON where a test
 * needs its written keys. The tests share no state: each reads its documents anew.
 */
#include "match3/model/story/StoryChapter.h"
#include "match3/model/story/StoryParagraph.h"
#include "match3/model/story/StoryStep.h"
#include "storyrun/Documents.h"
#include "storyrun/PathCommand.h"
#include "storyrun/StoryRunSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <sstream>

namespace {

using orvane::Value;
using storyrun::Documents;
using storyrun_test::contentFolder;

// A file that can't be read records a failure with the reader's message and yields a null value,
// so the caller goes on. It has to be EXPECT, because ASSERT returns without a value and won't
// compile in a function that returns one.
Value readContent(const std::filesystem::path& relative) {
    std::ostringstream err;
    const auto text = Documents::readFile((contentFolder() / relative).string(), err);
    EXPECT_TRUE(text) << err.str();
    return text ? Documents::parse(*text) : Value();
}

std::shared_ptr<match3::StoryChapter> chapter(const std::string& id) {
    return storyrun::PathCommand::readChapter(readContent(std::filesystem::path("story") / "chapter" / (id + ".json")),
                                              id);
}

TEST(StoryContent, EveryConfiguredChapterHasItsDocumentZoneAndTaskNames) {
    const Value config = readContent("story/config.json");
    std::set<std::string> zones;
    // The zones are gathered first so that the chapters below can be looked up among them.
    for (const Value& zone : config["zones"]["zones"]) {
        EXPECT_GT(zone["height"].get<unsigned>(), 0u);
        zones.insert(zone["id"].get<std::string>());
    }
    const Value languages[] = {readContent("lang/en.json"), readContent("lang/fr.json")};
    // Without a fixed count an empty chapter list would pass, since the loop would check nothing.
    // Adding a chapter means changing this number and the {"1", "2"} lists below.
    ASSERT_EQ(config["story"]["chapters"].size(), 2u);
    for (const Value& entry : config["story"]["chapters"]) {
        const std::string id = entry["id"].get<std::string>();
        SCOPED_TRACE("chapter " + id);
        EXPECT_TRUE(zones.count(entry["zone"].get<std::string>()));
        const auto read = chapter(id);
        EXPECT_EQ(read->zone, entry["zone"].get<std::string>());
        // The dotted string is one key of the language document, not a path through nested
        // objects.
        for (const auto& paragraph : read->paragraphs)
            for (const Value& language : languages)
                EXPECT_TRUE(language.contains("tasks.story." + paragraph->name)) << paragraph->name;
    }
}

TEST(StoryContent, TheSampleChaptersShowEveryStepKindSequenceAndSelector) {
    // The sets fill up over both chapters, so a kind may appear in just one of them. They are
    // compared for equality: a kind or sequence new to the samples fails here as much as one that
    // vanished.
    std::set<std::string> kinds;
    std::set<std::string> sequences;
    std::set<std::string> selectors;
    for (const char* id : {"1", "2"}) {
        const auto read = chapter(id);
        for (const auto& paragraph : read->paragraphs)
            for (const auto& step : paragraph->steps) {
                // Type and sequence come from the step's own fields because the JSON may omit
                // them; the selectors have to be found by their keys.
                const Value json = step->toJSON();
                kinds.insert(step->type);
                sequences.insert(step->sequence);
                for (const char* key : {"i", "g", "f"})
                    if (json.contains(key))
                        selectors.insert(key);
            }
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"a", "b", "d", "f", "s", "w"}));
    EXPECT_EQ(sequences, (std::set<std::string>{"after", "end", "start", "with"}));
    EXPECT_EQ(selectors, (std::set<std::string>{"f", "g", "i"}));

    const auto two = chapter("2");
    ASSERT_EQ(two->published, 2u);
    EXPECT_FALSE(two->paragraphs.back()->isPublished()) << "its published depth leaves the last paragraph out";
}

} // namespace

namespace {

TEST(StoryContent, ChapterOnesFirstTaskIsTheOneTheFirstStartIntroductionWaitsFor) {
    const auto one = chapter("1");
    // ASSERT and not EXPECT, as front() on an empty list is undefined; the same goes for the next
    // paragraphs below.
    ASSERT_EQ(one->heads.size(), 1u);
    const auto& intro = one->heads.front();
    EXPECT_EQ(intro->tasks, 0u) << "the introduction plays at the first start";
    ASSERT_FALSE(intro->next.empty());
    EXPECT_EQ(intro->next.front()->id, "5");
    // The hero comes onto the square in it, and every step that moves the hero later shows it.
    bool shown = false;
    for (const auto& step : intro->steps) {
        const Value json = step->toJSON();
        // The doubled backslash is a single one in the id. "s" is tested with contains first,
        // since a const value must not be indexed by a key it lacks.
        if (json.value("i", "") == "hero\\skeleton#1" && json.contains("s") && json["s"].value("v", "") == "y")
            shown = true;
    }
    EXPECT_TRUE(shown);
}

TEST(StoryContent, EveryLevelIsPublishedAndTheTasksReachTheLastOneOfTheDefaultGroup) {
    const Value episodes = readContent("episodes/config.json");
    std::size_t defaults = 0;
    for (const Value& episode : episodes["episodes"]) {
        SCOPED_TRACE(episode["id"].get<std::string>());
        EXPECT_EQ(episode["published"].get<std::size_t>(), episode["levels"].size());
        // An episode that names no group counts towards the default one.
        if (episode.value("group", "default") == "default")
            defaults += episode["levels"].size();
    }
    // A task plays the default group's current level: the published missions' wins take the
    // player through all of them.
    std::size_t wins = 0;
    for (const char* id : {"1", "2"}) {
        const auto read = chapter(id);
        // Unpublished paragraphs add nothing, as the player can't reach their tasks. More wins
        // than levels are fine: with 8 default levels, 8 or 10 tasks pass and 7 fail.
        for (const auto& paragraph : read->paragraphs)
            if (paragraph->isPublished())
                wins += paragraph->tasks;
    }
    EXPECT_GE(wins, defaults);
}

// A track step played "after" centres the camera again at its own zoom: one that follows a zoomed
// focus before the next line would undo the zoom the line was meant to show.
TEST(StoryContent, TheTrackStepsAfterAZoomedFocusKeepItsZoomUntilTheNextLine) {
    for (const char* id : {"1", "2"}) {
        const auto read = chapter(id);
        for (const auto& paragraph : read->paragraphs) {
            // Empty while no zoom has to be kept: at the start of a paragraph and after each line
            // or black.
            std::optional<double> focused;
            for (const auto& step : paragraph->steps) {
                const Value json = step->toJSON();
                const std::string type = json.value("t", "d");
                if (type == "d" || type == "b") {
                    focused.reset();
                    continue;
                }
                if (type != "f" && type != "a")
                    continue;
                // A step that writes its sequence neither sets the zoom nor is held to it.
                if (json.contains("sq"))
                    continue;
                // A missing zoom counts as 1. After a focus at 2, an animation without "z" gives 1
                // against 2 and fails; with a dialogue line between them it passes, because the
                // line cleared the focus.
                const double zoom = json.value("z", 1.0);
                if (type == "f") {
                    focused = zoom;
                } else if (focused) {
                    EXPECT_EQ(zoom, *focused)
                        << "chapter " << id << ", paragraph " << paragraph->id << ": " << json.dump();
                }
            }
        }
    }
}

} // namespace
