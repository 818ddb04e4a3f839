/*
 * Translates between the Player object and the saved member data, in both directions. Writing lays
 * the player's keys over the data the base class keeps; reading lets the base class take in the
 * JSON first, then applies each key separately, so that one broken key does not stop the others.
 * Both directions reach the player through the same accessor. Episode progress is held raw on the
 * player until its groups are set up, and the writer starts from that raw copy.
 */
#include "match3/controller/player/CMember.h"

#include "match3/controller/app/CMain.h"
#include "match3/model/levels/Episode.h"
#include "match3/model/levels/Level.h"
#include "match3/model/player/Booster.h"
#include "match3/model/player/Player.h"
#include "match3/model/player/SavedCount.h"
#include "match3/model/story/tasks/TasksReward.h"
#include "orvane/log/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace match3 {

using orvane::Value;

namespace {

orvane::Log& log() {
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("match3.controller.player.CMember"));
    return log;
}

// The position of the episode's current level, 0 when it has none.
std::size_t currentPosition(const Episode& episode) {
    // The result 0 is ambiguous: it means the first level or no match. The writer stores the
    // level's id beside it, and that id is null when the episode has no current level.
    for (std::size_t i = 0; i < episode.levels.size(); ++i)
        if (episode.levels[i] == episode.current)
            return i;
    return 0;
}

} // namespace

CMember::CMember(CMain* cmain) : MiniGameMember(cmain), cmain(cmain) {}

// The call to me() comes first because player stays null until createMember has run.
Player& CMember::me_() {
    me();
    return *player;
}

// The controller, the app and the caller share this one object, so a change made through any of
// them is seen by all.
std::shared_ptr<orvane::Member> CMember::createMember() {
    player = std::make_shared<Player>();
    cmain->player = player;
    return player;
}

Value& CMember::getMemberData() {
    // A reference, not a copy: the keys below are written straight into the base class's data,
    // which keeps its other keys.
    Value& data = MiniGameMember::getMemberData();
    Player& p = me_();
    // The count under "nb" is not read back by readLives, which restores the lives from the date
    // alone.
    data["lives"] = Value{{"nb", p.lives()}, {"date", p.livesDate()}};
    data["story"] = Value{{"chapter", p.chapterId ? Value(*p.chapterId) : Value(nullptr)}, {"tasks", p.paragraphTasks}};
    // Groups not set up yet keep their saved progress: a save before the set-up loses none.
    Value episodes = p.episodeGroups.is_object() ? p.episodeGroups : Value::object();
    for (const auto& episode : p.episodes) {
        if (!episode)
            continue;
        // Replaces the group's raw entry with its live state. With the third level current, "lin"
        // is 2; with no current level, "lid" is null and "lin" is 0.
        episodes[episode->group] = Value{{"id", episode->id},
                                         {"lid", episode->current ? Value(episode->current->id) : Value(nullptr)},
                                         {"lin", currentPosition(*episode)}};
    }
    data["episodes"] = std::move(episodes);
    Value boosters = Value::array();
    for (const auto& booster : p.boosters.all)
        if (booster)
            boosters.push_back(
                Value{{"type", booster->type}, {"quantity", booster->quantity()}, {"selected", booster->selected()}});
    data["boosters"] = std::move(boosters);
    if (p.tasksReward)
        data["tasksReward"] = p.tasksReward->toJSON();
    return data;
}

void CMember::fromJSON(Value memberJSON, bool dispatch, Source source) {
    // Passes false whatever the caller asked for: a dispatch from the base class would reach
    // listeners while the player still held its old lives, story and boosters.
    MiniGameMember::fromJSON(std::move(memberJSON), false, source);
    readPlayer(me()->data);
    if (dispatch)
        me()->signalChanged.dispatch();
}

void CMember::readPlayer(const Value& data) {
    Player& p = me_();
    if (const auto lives = data.find("lives"); lives != data.end())
        readLives(*lives);
    if (const auto story = data.find("story"); story != data.end())
        readStory(*story);
    if (const auto episodes = data.find("episodes"); episodes != data.end()) {
        // Only the raw copy changes here. Episodes already built on the player are not touched,
        // and their state wins over this copy at the next write.
        if (episodes->is_object())
            p.episodeGroups = *episodes;
        else
            log().error("fromJSON: \"episodes\" is not an object; the episode progress stays", *episodes);
    }
    if (const auto boosters = data.find("boosters"); boosters != data.end())
        readBoosters(*boosters);
    if (const auto reward = data.find("tasksReward"); reward != data.end()) {
        // A record that cannot be read is logged by the reward and leaves the
        // player's.
        if (auto read = TasksReward::fromJSON(p.boosters, *reward))
            p.tasksReward = std::move(read);
    }
}

void CMember::readLives(const Value& lives) {
    const auto date = lives.is_object() ? lives.find("date") : lives.end();
    // The order of the tests matters: date may be dereferenced only once the value is known to be
    // an object that has the key.
    if (!lives.is_object() || date == lives.end() || !date->is_number() || !std::isfinite(date->get<double>())) {
        log().error("fromJSON: \"lives\" has no date that can be read; the lives stay", lives);
        return;
    }
    // Any date is held within the lives' range when next read; here it only has
    // to fit.
    std::int64_t ms;
    // Unsigned numbers are handled first so that one beyond the signed 64-bit range is capped at
    // its maximum; a plain cast could turn it negative.
    if (date->is_number_unsigned())
        ms = static_cast<std::int64_t>(
            std::min<std::uint64_t>(date->get<std::uint64_t>(), std::numeric_limits<std::int64_t>::max()));
    else if (date->is_number_integer())
        ms = date->get<std::int64_t>();
    else
        ms = static_cast<std::int64_t>(std::floor(std::clamp(date->get<double>(), -4e18, 4e18)));
    me_().setLivesDate(ms);
}

void CMember::readStory(const Value& story) {
    if (!story.is_object()) {
        log().error("fromJSON: \"story\" is not an object; the story progress stays", story);
        return;
    }
    Player& p = me_();
    // Chapter and tasks are judged independently. Text sets the chapter, an explicit null clears
    // it, and a missing key leaves it, which mirrors the null the writer stores for no chapter.
    if (const auto chapter = story.find("chapter"); chapter != story.end()) {
        if (chapter->is_string())
            p.chapterId = chapter->get<std::string>();
        else if (chapter->is_null())
            p.chapterId.reset();
        else
            log().error("fromJSON: \"story.chapter\" is not text; the chapter stays", *chapter);
    }
    if (const auto tasks = story.find("tasks"); tasks != story.end()) {
        if (tasks->is_object())
            p.paragraphTasks = *tasks;
        else
            log().error("fromJSON: \"story.tasks\" is not an object; the paragraph "
                        "progress stays",
                        *tasks);
    }
}

void CMember::readBoosters(const Value& boosters) {
    if (!boosters.is_array()) {
        log().error("fromJSON: \"boosters\" is not a list; the boosters stay", boosters);
        return;
    }
    Player& p = me_();
    // The list is merged into the player's boosters: those it does not name keep their state,
    // entries without a text type or with an unknown one are skipped, and a type listed twice ends
    // with the later entry's values.
    for (const Value& entry : boosters) {
        if (!entry.is_object())
            continue;
        const auto type = entry.find("type");
        if (type == entry.end() || !type->is_string())
            continue;
        const auto booster = p.boosters.getBooster(type->get_ref<const std::string&>());
        if (!booster)
            continue;
        const auto quantity = entry.find("quantity");
        // The quantity goes in before the selection, because a booster without stock refuses to be
        // selected. A missing quantity counts as 0, and a missing or non-boolean selection as off.
        booster->setQuantity(quantity == entry.end() ? 0 : savedCount(*quantity));
        const auto selected = entry.find("selected");
        booster->setSelected(selected != entry.end() && selected->is_boolean() && selected->get<bool>());
    }
}

} // namespace match3
