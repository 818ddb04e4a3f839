/*
 * Brings up a headless app over a content folder, puts a member's record into its player, ends the
 * paragraphs asked for and replays the story up to that point. The steps share one exit code: once
 * the app is made, a failure skips the later steps, but the save and the basic printout still take
 * place. The story controller comes from a factory hook, which gives run a typed handle on it; the
 * same object collects the ids of the applied paragraphs for the printout. Logged warnings are
 * held back and written to err after the app is gone.
 */
#include "storyrun/ProgressCommand.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/story/CStory.h"
#include "match3/controller/story/CTrack.h"
#include "match3/model/player/Player.h"
#include "match3/model/story/StoryChapter.h"
#include "match3/model/story/StoryParagraph.h"
#include "match3/model/track/Track.h"
#include "match3/model/track/TrackEntity.h"
#include "match3/model/track/TrackZone.h"
#include "storyrun/Cli.h"
#include "storyrun/Documents.h"
#include "storyrun/ExitCodes.h"
#include "storyrun/HeadlessApp.h"
#include "storyrun/Problems.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>

namespace storyrun {

using orvane::Value;

namespace {

// Notes each paragraph whose changes the replay applies.
class NotingStory : public match3::CStory {
public:
    using CStory::CStory;
    // In the order of the calls; a paragraph skipped twice is listed twice.
    std::vector<std::string> applied;
    void skipParagraph(match3::StoryParagraph& paragraph, bool all, const match3::StoryStep* step) override {
        // A call with all false, or for a paragraph without steps, goes through to the base class
        // unnoted.
        if (all && !paragraph.steps.empty())
            applied.push_back(paragraph.id);
        CStory::skipParagraph(paragraph, all, step);
    }
};

// Gives a single line without indentation. The replace handler substitutes U+FFFD for bytes that
// are not valid UTF-8, where the strict default would throw in the middle of the printout.
std::string json(const Value& value) {
    return value.dump(-1, ' ', false, Value::error_handler_t::replace);
}

// Has the shape that --record takes, so a printed record can be fed back in. A player without a
// chapter id writes null, which restore turns into none again.
Value recordOf(const match3::Player& player) {
    return Value{{"chapter", player.chapterId ? Value(*player.chapterId) : Value()}, {"tasks", player.paragraphTasks}};
}

struct Options {
    // Empty means that no folder was given; run then falls back to "content".
    std::filesystem::path content;
    std::optional<Value> record;
    std::vector<std::string> ends;
    bool skipLevels = false;
    bool states = false;
};

// Null when the arguments are wrong, with the reason on err.
std::optional<Options> parse(const std::vector<std::string>& args, std::ostream& err) {
    Options options;
    // True while ids may follow --end. The two branches that continue bypass the reset at the
    // loop's end: in "--end a b --skip-levels c", a and b are taken, --skip-levels closes the list
    // and c is refused.
    bool ending = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool last = i + 1 == args.size();
        if (arg == "--content" && !last) {
            options.content = args[++i];
        } else if (arg == "--record" && !last) {
            try {
                options.record = Documents::parse(args[++i]);
            } catch (const std::exception& e) {
                err << "storyrun: progress: --record is no JSON: " << Documents::oneLine(e.what()) << '\n';
                return std::nullopt;
            }
        } else if (arg == "--end") {
            ending = true;
            continue;
        } else if (arg == "--skip-levels") {
            options.skipLevels = true;
        } else if (arg == "--print" && !last && args[i + 1] == "states") {
            options.states = true;
            ++i;
        } else if (ending && !arg.empty() && arg.front() != '-') {
            options.ends.push_back(arg);
            continue;
        } else {
            err << "storyrun: progress: unexpected argument \"" << arg << "\"\n";
            return std::nullopt;
        }
        ending = false;
    }
    // Text that parses may still be a list or a number, and restore looks keys up by name, so the
    // shape is settled here.
    if (options.record && !options.record->is_object()) {
        err << "storyrun: progress: --record must be an object {\"chapter\", \"tasks\"}\n";
        return std::nullopt;
    }
    return options;
}

// The record as the member's data gives it: "chapter" a text or null, "tasks" taken as it is.
void restore(match3::Player& player, const Value& record) {
    // An absent key leaves the player's value as it was; a chapter that is present but no text
    // clears it.
    if (const auto chapter = record.find("chapter"); chapter != record.end())
        player.chapterId =
            chapter->is_string() ? std::optional<std::string>(chapter->get<std::string>()) : std::nullopt;
    if (const auto tasks = record.find("tasks"); tasks != record.end())
        player.paragraphTasks = *tasks;
}

// Also serves a run that failed half-way, so player.chapter may be null here and is tested before
// it is used. The states part describes the outcome of the replay, which is why run asks for it
// only after success.
void print(std::ostream& out, match3::CMain& app, const NotingStory& story, bool states) {
    const match3::Player& player = *app.player;
    out << "chapter " << (player.chapter ? Documents::quoted(player.chapter->id) : std::string("none")) << '\n';
    for (const auto& paragraph : player.paragraphs)
        out << "open " << Documents::quoted(paragraph->id) << ' ' << paragraph->done << '/' << paragraph->tasks << ' '
            << (paragraph->seen ? "seen" : "unseen") << '\n';
    const auto next = player.chapter ? story.getNextUnseenParagraph() : nullptr;
    out << "next " << (next ? Documents::quoted(next->id) : std::string("none")) << '\n';
    out << "record " << json(recordOf(player)) << '\n';
    if (!states)
        return;
    out << "applied";
    for (const std::string& id : story.applied)
        out << ' ' << Documents::quoted(id);
    out << "\nseen";
    if (player.chapter)
        for (const auto& paragraph : player.chapter->paragraphs)
            if (paragraph->seen)
                out << ' ' << Documents::quoted(paragraph->id);
    out << '\n';
    const auto& track = dynamic_cast<const match3::CTrack&>(*app.ctrack);
    // Without a chapter, a track or the chapter's zone, the printout ends after the seen line and
    // no error is raised.
    const auto zone = player.chapter && track.track ? track.track->getZone(player.chapter->zone) : nullptr;
    if (!zone)
        return;
    for (const auto& entity : zone->entities)
        out << "state " << Documents::quoted(entity->id) << ' '
            << json(match3::TrackEntity::getStateJSON(entity->state)) << '\n';
}

} // namespace

int ProgressCommand::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const std::optional<Options> options = parse(args, err);
    if (!options) {
        err << Cli::usage();
        return ExitCodes::USAGE;
    }
    const std::filesystem::path content =
        options->content.empty() ? std::filesystem::path("content") : options->content;
    if (!std::filesystem::is_directory(content)) {
        err << "storyrun: progress: no content folder " << content.string() << '\n';
        return ExitCodes::USAGE;
    }

    // Filled by the factory as it hands the controller to the app. The steps below use it without
    // a null check, so they have to come after the app is made.
    std::shared_ptr<NotingStory> story;
    match3::CMainFactories factories;
    factories.story = [&story](match3::CMain& app) { return story = std::make_shared<NotingStory>(&app); };
    // The flag is a static of CMain and outlives this command, so its old value is kept here and
    // put back at both returns further down.
    const bool skipLevels = match3::CMain::TESTING_SKIP_LEVELS;
    match3::CMain::TESTING_SKIP_LEVELS = options->skipLevels;

    int code = ExitCodes::OK;
    std::vector<std::string> logged;
    {
        // Declared before the app and so destroyed after it: the log listener outlasts the app
        // that logs. The messages die with this object, hence the copy into logged at the end of
        // the block.
        Problems problems;
        std::unique_ptr<HeadlessApp> made;
        try {
            made = std::make_unique<HeadlessApp>(content, factories);
        } catch (const std::runtime_error& e) {
            err << "storyrun: progress: the stand-in cannot serve " << content.string() << ": "
                << Documents::oneLine(e.what()) << '\n';
            match3::CMain::TESTING_SKIP_LEVELS = skipLevels;
            return ExitCodes::INVALID_DOCUMENT;
        }
        HeadlessApp& headless = *made;
        match3::CMain& app = headless.app();
        if (const auto failed = headless.settle(headless.start())) {
            err << "storyrun: progress: the start-up failed: " << Documents::oneLine(*failed) << '\n';
            code = ExitCodes::INVALID_DOCUMENT;
        }
        // Sits between the start-up and the chapter load, so that the load finds the restored
        // chapter and tasks in the player.
        if (code == ExitCodes::OK && options->record)
            restore(*app.player, *options->record);
        if (code == ExitCodes::OK) {
            if (const auto failed = headless.settle(story->loadCurrentChapter())) {
                err << "storyrun: progress: loadCurrentChapter: " << Documents::oneLine(*failed) << '\n';
                code = ExitCodes::INVALID_DOCUMENT;
            }
        }
        // After a failure the list is empty and nothing is ended.
        for (const std::string& id : code == ExitCodes::OK ? options->ends : std::vector<std::string>()) {
            // The story player ends only the paragraphs it plays: open ones.
            const auto chapter = app.player->chapter;
            const auto& open = app.player->paragraphs;
            const auto paragraph = chapter ? chapter->getParagraph(id) : nullptr;
            // The chapter and its open paragraphs are read again for each id, since ending a
            // chapter can change both. Belonging to the chapter is not enough: a paragraph that is
            // not open is refused as well.
            if (!paragraph || std::find(open.begin(), open.end(), paragraph) == open.end()) {
                err << "storyrun: progress: --end " << id << ": no open paragraph of the current chapter\n";
                // Earlier ends stand. With "--end a x b" and x unknown, a has been ended and is
                // still saved and printed, while b is not tried.
                code = ExitCodes::USAGE;
                break;
            }
            story->endParagraph(*paragraph);
            if (chapter->complete()) {
                out << "ended chapter " << Documents::quoted(chapter->id) << '\n';
                if (const auto failed = headless.settle(story->endChapter(*chapter))) {
                    err << "storyrun: progress: endChapter: " << Documents::oneLine(*failed) << '\n';
                    code = ExitCodes::INVALID_DOCUMENT;
                    break;
                }
            }
        }
        if (code == ExitCodes::OK)
            story->skipToCurrentProgress();
        // The saves of the paragraphs ended reach the stand-in before it stops.
        headless.settle(app.save());
        print(out, app, *story, options->states && code == ExitCodes::OK);
        logged = problems.messages();
    }
    match3::CMain::TESTING_SKIP_LEVELS = skipLevels;
    for (const std::string& line : logged)
        err << Documents::oneLine(line) << '\n';
    return code;
}

} // namespace storyrun
