/*
 * Counts wins against a headless member's task reward and prints what each win leads to. The
 * player's tasksReward is the state shared by the loop and the tasks controller: run sets it,
 * initTasks works on it, and incrementTask then moves it on, win by win. When an increment reports
 * a completed reward, its packs are credited and the next reward is drawn before the loop goes on.
 * A failed start-up skips the counting and a failed draw stops it; the warnings logged so far are
 * still written to err.
 */
#include "storyrun/RewardsCommand.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/player/CPlayerBoosters.h"
#include "match3/controller/story/CTasks.h"
#include "match3/model/player/Booster.h"
#include "match3/model/player/PackOfBoosters.h"
#include "match3/model/player/Player.h"
#include "match3/model/story/StoryParagraph.h"
#include "match3/model/story/tasks/TaskStory.h"
#include "match3/model/story/tasks/TasksReward.h"
#include "storyrun/Documents.h"
#include "storyrun/ExitCodes.h"
#include "storyrun/HeadlessApp.h"
#include "storyrun/Problems.h"

#include <charconv>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>

namespace storyrun {

using orvane::Value;

namespace {

struct Options {
    std::filesystem::path content = "content";
    unsigned wins = 1;
    // Left as parsed; whether it describes a reward is for TasksReward::fromJSON to decide.
    std::optional<Value> record;
};

std::optional<Options> parse(const std::vector<std::string>& args, std::ostream& err) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool last = i + 1 == args.size();
        if (arg == "--content" && !last) {
            options.content = args[++i];
        } else if (arg == "--wins" && !last) {
            const std::string& n = args[++i];
            unsigned wins = 0;
            // An unsigned from_chars takes no sign and no leading blank, and the test of end
            // refuses leftovers: "12" passes, while "12x", "-1" and an empty text do not. 0 passes
            // too and prints just the reward held at the start.
            const auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), wins);
            if (ec != std::errc() || end != n.data() + n.size() || wins > 100000) {
                err << "storyrun: rewards: --wins takes a count up to 100000, not \"" << n << "\"\n";
                return std::nullopt;
            }
            options.wins = wins;
        } else if (arg == "--record" && !last) {
            try {
                options.record = Documents::parse(args[++i]);
            } catch (const std::exception& e) {
                err << "storyrun: rewards: --record is no JSON: " << Documents::oneLine(e.what()) << '\n';
                return std::nullopt;
            }
        } else {
            err << "storyrun: rewards: unexpected argument \"" << arg << "\"\n";
            return std::nullopt;
        }
    }
    return options;
}

// Two wins counted out of five read as the id followed by "2/5".
std::string countOf(const match3::TasksReward& reward) {
    return reward.id + " " + std::to_string(reward.done) + "/" + std::to_string(reward.tasks);
}

} // namespace

int RewardsCommand::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const std::optional<Options> options = parse(args, err);
    if (!options)
        return ExitCodes::USAGE;
    if (!std::filesystem::is_directory(options->content)) {
        err << "storyrun: rewards: no content folder " << options->content.string() << '\n';
        return ExitCodes::USAGE;
    }
    // Keeps the controller under its own type for the calls below; the factory fills it while the
    // app is being made.
    std::shared_ptr<match3::CTasks> tasks;
    match3::CMainFactories factories;
    factories.tasks = [&tasks](match3::CMain& app) { return tasks = std::make_shared<match3::CTasks>(&app); };

    int code = ExitCodes::OK;
    std::vector<std::string> logged;
    {
        // Outlives the app declared after it, so the listener is still there while the app is torn
        // down.
        Problems problems;
        std::unique_ptr<HeadlessApp> made;
        try {
            made = std::make_unique<HeadlessApp>(options->content, factories);
        } catch (const std::runtime_error& e) {
            err << "storyrun: rewards: the stand-in cannot serve " << options->content.string() << ": "
                << Documents::oneLine(e.what()) << '\n';
            return ExitCodes::INVALID_DOCUMENT;
        }
        HeadlessApp& headless = *made;
        match3::CMain& app = headless.app();
        if (const auto failed = headless.settle(headless.start())) {
            err << "storyrun: rewards: the start-up failed: " << Documents::oneLine(*failed) << '\n';
            code = ExitCodes::INVALID_DOCUMENT;
        }
        if (code == ExitCodes::OK) {
            match3::Player& player = *app.player;
            // As the member controller restores it: a broken record is no reward.
            player.tasksReward =
                options->record ? match3::TasksReward::fromJSON(player.boosters, *options->record) : nullptr;
            // Has to follow the assignment above, which may have set null. The "reward" line
            // further down dereferences tasksReward, so a reward must be in place once this
            // returns.
            tasks->initTasks();
            // One task that never runs out of wins.
            auto paragraph = std::make_shared<match3::StoryParagraph>();
            paragraph->id = "task";
            // With --wins 3 the paragraph asks for 4, so one is still open after the last win. The
            // limit of 100000 in parse keeps the sum far from overflow.
            paragraph->tasks = options->wins + 1;
            const match3::TaskStory task(paragraph);
            // Null if the controller is of another class; the packs are then printed but not
            // credited.
            auto* boosters = dynamic_cast<match3::CPlayerBoosters*>(&app.cboosters());
            out << "reward " << countOf(*player.tasksReward) << '\n';
            for (unsigned win = 1; win <= options->wins; ++win) {
                const unsigned result = tasks->incrementTask(task);
                // Taken before the next reward is drawn, because the packs to pay belong to the
                // one just completed.
                const auto reward = player.tasksReward;
                out << "win " << win << ": " << (reward ? countOf(*reward) : std::string("none")) << '\n';
                if (result != match3::TasksReward::INC_REWARD)
                    continue;
                for (const auto& pack : reward->boosters) {
                    if (boosters)
                        boosters->creditBoosterPack(*pack, "tasks");
                    out << "booster/add " << pack->booster->type << ' ' << pack->quantity << " reason=tasks\n";
                }
                // Settled inside the loop so that the following win counts towards the new reward
                // and not the one already paid.
                if (const auto failed = headless.settle(tasks->getNextTasksReward())) {
                    err << "storyrun: rewards: getNextTasksReward: " << Documents::oneLine(*failed) << '\n';
                    code = ExitCodes::INVALID_DOCUMENT;
                    break;
                }
                out << "next " << countOf(*player.tasksReward) << '\n';
            }
        }
        // A failed draw breaks out of the loop to here, so the warnings that led up to it are
        // reported as well.
        logged = problems.messages();
    }
    for (const std::string& line : logged)
        err << Documents::oneLine(line) << '\n';
    return code;
}

} // namespace storyrun
