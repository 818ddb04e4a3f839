/*
 * Takes the player from a stored chapter id and task record to a list of open paragraphs, and
 * back. setStoryData gives the chapters; loadCurrentChapter picks one, loads its document and
 * zone, and then setupCurrentChapter turns the record into the player's paragraphs. That list is
 * the working state: endParagraph marks an entry seen, unlockNewParagraphs swaps it for its
 * successors, and updatePlayerProgressData writes the list back as the record.
 * skipToCurrentProgress and skipTo replay animation steps through skipParagraph to bring the
 * zone's entities to the matching point.
 */
#include "match3/controller/story/CStory.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/datastore/CDataStore.h"
#include "match3/controller/story/CTrack.h"
#include "match3/controller/story/ContentId.h"
#include "match3/model/levels/Episode.h"
#include "match3/model/player/Player.h"
#include "match3/model/story/Story.h"
#include "match3/model/story/StoryChapter.h"
#include "match3/model/story/StoryJSON.h"
#include "match3/model/story/StoryParagraph.h"
#include "match3/model/story/StoryStep.h"
#include "match3/model/story/steps/StoryStepTrackAnimation.h"
#include "match3/model/track/Track.h"
#include "match3/model/track/TrackEntity.h"
#include "match3/model/track/TrackZone.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/MiniGameMember.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_set>

namespace match3 {

using orvane::Promise;
using orvane::Value;

namespace {

orvane::Log& log() {
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("match3.controller.CStory"));
    return log;
}

// A record value that marks no progress; restoreRecord logs and drops an entry that holds it.
constexpr std::string_view DELETED = "--delete";

using Paragraphs = std::vector<std::shared_ptr<StoryParagraph>>;

void sortByDistance(Paragraphs& list) {
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->distance < b->distance; });
}

// A stored count taken on trust: a finite number floored into [0, tasks]; anything else 0.
unsigned storedCount(const Value& value, unsigned tasks) {
    if (!value.is_number())
        return 0;
    // With 3 tasks, 2.7 gives 2, 9 gives 3 and -1 gives 0.
    const double number = std::floor(value.get<double>());
    // Infinity and NaN must go before the cast below, which is undefined for a double that does
    // not fit an unsigned.
    if (!std::isfinite(number) || number <= 0)
        return 0;
    return number >= tasks ? tasks : static_cast<unsigned>(number);
}

} // namespace

CStory::CStory(CMain* cmain) : CController(cmain) {}

CStory::~CStory() = default;

// Returns a live player or throws, so callers need no null check. It may create the player on the
// way, which getCurrentChapter avoids by reading cmain->player directly.
Player& CStory::player() const {
    // The member controller makes its player on the first use of its member.
    if (!cmain->player && cmain->member)
        cmain->member->me();
    if (!cmain->player)
        throw std::logic_error("CStory: the app has no player");
    return *cmain->player;
}

CTrack& CStory::track() const {
    auto* track = dynamic_cast<CTrack*>(cmain->ctrack.get());
    if (!track)
        throw std::logic_error("CStory: the app's track controller is no CTrack");
    return *track;
}

void CStory::setStoryData(const Value& data) {
    // Replaced before the data is checked, so unusable data leaves an empty story and not the
    // former one. A chapter the player still holds lives on through its shared pointer.
    story = std::make_shared<Story>();
    const Value* chapters = StoryJSON::find(data, "chapters");
    if (!chapters)
        return;
    if (!chapters->is_array()) {
        StoryJSON::wrongType(log(), "chapters", "an array", *chapters, "no chapters");
        return;
    }
    // Null when the app has no CTrack; zone names are then kept as they come, where track() would
    // throw.
    const auto* names = dynamic_cast<const CTrack*>(cmain->ctrack.get());
    for (const Value& entry : *chapters) {
        // One malformed entry is logged and skipped, and the rest of the list is still read.
        if (!entry.is_object()) {
            StoryJSON::wrongType(log(), "chapters", "objects in the array", entry, "nothing");
            continue;
        }
        std::string zone = StoryJSON::text(entry, "zone", "", log());
        if (names)
            if (const auto mapped = names->namesToIds.find(zone); mapped != names->namesToIds.end())
                zone = mapped->second;
        story->add(std::make_shared<StoryChapter>(StoryJSON::text(entry, "id", "", log()),
                                                  StoryJSON::text(entry, "name", "", log()), std::move(zone)));
    }
}

// Zones are written as stored in the chapters, so a name that setStoryData mapped comes out as its
// id. Without a story the list is empty.
Value CStory::getStoryData() const {
    Value list = Value::array();
    if (story)
        for (const auto& chapter : story->chapters)
            list.push_back(Value{{"id", chapter->id}, {"name", chapter->name}, {"zone", chapter->zone}});
    return Value{{"chapters", std::move(list)}};
}

std::shared_ptr<StoryChapter> CStory::getCurrentChapter() const {
    return cmain->player ? cmain->player->chapter : nullptr;
}

Promise<void> CStory::loadCurrentChapter() {
    Player& me = player();
    std::string id;
    // A stored id wins over the first chapter even when the story does not know it; that case is
    // rejected below.
    if (me.chapterId)
        id = *me.chapterId;
    else if (story && !story->chapters.empty())
        id = story->chapters.front()->id;
    std::shared_ptr<StoryChapter> chapter = story ? story->getChapter(id) : nullptr;
    if (!chapter) {
        // A fallback would overwrite the stored progress on the next save.
        log().error("loadCurrentChapter: unknown chapter", id);
        return Promise<void>::rejectedWith(
            orvane::Err(orvane::Err::NOT_FOUND, "loadCurrentChapter: unknown chapter " + id));
    }
    // Both refusals stand before the first write to the player, which is what leaves the stored
    // progress untouched.
    if (!ContentId::isValid(id)) {
        log().error("loadCurrentChapter: invalid chapter id", id);
        return Promise<void>::rejectedWith(ContentId::invalid("chapter", id));
    }
    if (!me.chapterId)
        me.chapterId = id;
    me.chapter = chapter;
    // These paragraphs belong to the chapter being left. The record in paragraphTasks stays as it
    // is, because setupCurrentChapter reads it once the load is through.
    me.paragraphs.clear();
    std::weak_ptr<void> life = lifeToken();
    return loadChapterAndZones(id).then([this, life, chapter] {
        if (life.expired())
            throw orvane::Reason(orvane::Err::REBOOTING);
        // A later load may have made another chapter current meanwhile.
        if (player().chapter == chapter)
            setupCurrentChapter();
    });
}

Promise<void> CStory::loadChapterAndZones(const std::string& id) {
    std::shared_ptr<StoryChapter> chapter = story ? story->getChapter(id) : nullptr;
    // A refused chapter asks for its zone neither.
    if (!chapter || !ContentId::isValid(id))
        return loadChapter(id).then([](const std::shared_ptr<StoryChapter>&) {});
    // The zone id comes from the story data, not from the chapter document, so neither load has to
    // wait for the other.
    return Promise<void>::all(loadChapter(id), track().loadZoneAndNeighbours(chapter->zone)).then([](const auto&) {});
}

Promise<std::shared_ptr<StoryChapter>> CStory::loadChapter(const std::string& id) {
    using Loaded = Promise<std::shared_ptr<StoryChapter>>;
    if (!ContentId::isValid(id)) {
        log().error("loadChapter: invalid chapter id", id);
        return Loaded::rejectedWith(ContentId::invalid("chapter", id));
    }
    std::shared_ptr<StoryChapter> chapter = story ? story->getChapter(id) : nullptr;
    if (!chapter) {
        log().error("loadChapter: unknown chapter", id);
        return Loaded::rejectedWith(orvane::Err(orvane::Err::NOT_FOUND, id));
    }
    // A repeated load gives back the same object without a request, with the progress its
    // paragraphs hold by now.
    if (chapter->isLoaded)
        return Loaded::resolvedWith(chapter);
    std::weak_ptr<void> life = lifeToken();
    // The callback holds the chapter itself, so a setStoryData during the request cannot destroy
    // it.
    return cmain->cdatastore->loadChapter(id).then([this, life, chapter](const Value& document) {
        if (life.expired())
            throw orvane::Reason(orvane::Err::REBOOTING);
        // The editor would save an empty chapter over a stored document it cannot read: the
        // chapter stays unloaded.
        if (CMain::IS_EDITOR && !document.is_object() && !document.is_null())
            throw orvane::Reason(orvane::Err(orvane::Err::INVALID_DATA, CDataStore::getChapterKey(chapter->id)));
        // Two loads at once build it once.
        if (!chapter->isLoaded) {
            // The flag follows the build: if reading the document throws, the chapter still counts
            // as unloaded and a later load tries again.
            buildChapter(document, *chapter);
            chapter->isLoaded = true;
            chapter->path();
        }
        return chapter;
    });
}

StoryChapter& CStory::buildChapter(const Value& document, StoryChapter& chapter) {
    chapter.read(document, CDataStore::getChapterKey(chapter.id));
    return chapter;
}

std::shared_ptr<StoryParagraph> CStory::createParagragh(const Value& entry) {
    return StoryChapter::readParagraph(entry);
}

// Walks the record once and edits it in place. erase returns the next entry, so the iterator is
// advanced by hand only for entries that stay.
Paragraphs CStory::restoreRecord(StoryChapter& chapter) {
    Player& me = player();
    // A record of another type holds nothing to restore; an empty object lets the chapter begin at
    // its heads.
    if (!me.paragraphTasks.is_object()) {
        log().error("setupCurrentChapter: invalid tasks", StoryJSON::shown(me.paragraphTasks));
        me.paragraphTasks = Value::object();
    }
    Paragraphs open;
    for (auto it = me.paragraphTasks.begin(); it != me.paragraphTasks.end();) {
        const std::string& key = it.key();
        Value& value = it.value();
        if (value.is_string() && value.get_ref<const std::string&>() == DELETED) {
            log().error("setupCurrentChapter: invalid task", key, value);
            it = me.paragraphTasks.erase(it);
            continue;
        }
        // Ids the chapter does not know are dropped without a log line.
        std::shared_ptr<StoryParagraph> paragraph = chapter.getParagraph(key);
        if (!paragraph) {
            it = me.paragraphTasks.erase(it);
            continue;
        }
        // A stored true means finished and seen, while a number is a count of finished tasks. With
        // 3 tasks, true gives done 3 and seen, and 5 gives done 3 but not seen, so the paragraph's
        // story is still to come.
        if (value.is_boolean() && value.get<bool>()) {
            paragraph->done = paragraph->tasks;
            paragraph->seen = true;
        } else {
            paragraph->done = storedCount(value, paragraph->tasks);
            paragraph->seen = false;
            // The cleaned count replaces the stored value: 5 of 3 becomes 3, a text becomes 0.
            value = paragraph->done;
        }
        open.push_back(std::move(paragraph));
        ++it;
    }
    return open;
}

void CStory::setupCurrentChapter() {
    Player& me = player();
    if (!me.chapter)
        return;
    StoryChapter& chapter = *me.chapter;
    Paragraphs open = restoreRecord(chapter);
    sortByDistance(open);
    // The index moves on only when nothing in the list descends from the entry; an erase brings
    // the next one to the same index. For a chain a, b, c that is wholly listed, a goes because of
    // b, then b because of c, and c stays.
    for (std::size_t i = 0; i < open.size();) {
        const auto descendant = std::find_if(open.begin(), open.end(), [&](const auto& other) {
            return other != open[i] && chapter.isDescendant(*open[i], *other);
        });
        if (descendant == open.end()) {
            ++i;
            continue;
        }
        log().error("setupCurrentChapter: obsolete task", open[i]->id, "ancestor of", (*descendant)->id);
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // This is where a new player and one who has just entered the next chapter begin, as their
    // record is empty.
    if (open.empty())
        open = chapter.heads;
    me.paragraphs = std::move(open);
    updatePlayerProgressData();
}

// Writes the form that restoreRecord reads: true for a seen paragraph, else its count, such as
// {"p1": 1} after the first of three tasks. The old record is replaced whole, so it has to be
// restored into the open list before this runs; an empty list writes an empty record.
void CStory::updatePlayerProgressData() {
    Player& me = player();
    if (!me.chapter)
        return;
    me.chapterId = me.chapter->id;
    Value tasks = Value::object();
    for (const auto& paragraph : me.paragraphs)
        tasks[paragraph->id] = paragraph->seen ? Value(true) : Value(paragraph->done);
    me.paragraphTasks = std::move(tasks);
}

// The order matters: unlockNewParagraphs looks at seen paragraphs only, and it rewrites the record
// that the save then stores. A failed save is logged and the progress in memory stays.
void CStory::endParagraph(StoryParagraph& paragraph) {
    paragraph.done = paragraph.tasks;
    paragraph.seen = true;
    unlockNewParagraphs();
    cmain->save().otherwise(
        [](const orvane::Reason& reason) { log().warn("endParagraph: save failed", reason.toString()); });
}

std::shared_ptr<StoryParagraph> CStory::getNextUnseenParagraph() const {
    for (const auto& paragraph : player().paragraphs)
        if (paragraph->complete() && !paragraph->seen)
            return paragraph;
    return nullptr;
}

// Successors are gathered before the open list is touched, since the second loop erases from and
// appends to the list the first one walks. With a and b open and seen, both leading to c, c is
// gathered once, a and b are erased, and the list ends as c alone. The record is rewritten even
// when nothing opens.
void CStory::unlockNewParagraphs() {
    Player& me = player();
    Paragraphs candidates;
    for (const auto& paragraph : me.paragraphs) {
        if (!paragraph->seen)
            continue;
        for (const auto& next : paragraph->next)
            if (std::find(candidates.begin(), candidates.end(), next) == candidates.end())
                candidates.push_back(next);
    }
    for (const auto& candidate : candidates) {
        if (!candidate->unlocked() || !(candidate->isPublished() || CMain::TESTING_SKIP_LEVELS))
            continue;
        // A successor that is already open keeps its place and its predecessors are not searched
        // again.
        if (std::find(me.paragraphs.begin(), me.paragraphs.end(), candidate) != me.paragraphs.end())
            continue;
        // Predecessors leave only when a successor takes their place, so a seen paragraph with
        // nothing to open yet stays listed and is tried again at the next call.
        std::erase_if(me.paragraphs, [&](const auto& open) {
            return std::find(candidate->prev.begin(), candidate->prev.end(), open) != candidate->prev.end();
        });
        me.paragraphs.push_back(candidate);
    }
    updatePlayerProgressData();
}

Promise<void> CStory::endChapter(StoryChapter& chapter) {
    if (story) {
        if (std::shared_ptr<StoryChapter> next = story->getNextChapter(chapter.id)) {
            Player& me = player();
            // The id and the empty record are set together, so that loadCurrentChapter finds no
            // old progress and opens the new chapter at its heads.
            me.chapterId = next->id;
            me.paragraphTasks = Value::object();
        }
    }
    return loadCurrentChapter();
}

std::vector<std::shared_ptr<TrackEntity>> CStory::getStepEntities(const StoryStep& step) const {
    const auto* target = dynamic_cast<const StoryStepTrack*>(&step);
    const StoryChapter* chapter = step.paragraph ? step.paragraph->chapter : nullptr;
    const CTrack& controller = track();
    if (!target || !chapter || !controller.track)
        return {};
    const std::shared_ptr<TrackZone> zone = controller.track->getZone(chapter->zone);
    if (!zone)
        return {};
    // An id decides alone: if the zone has no such entity the result is empty, and the groups are
    // not tried.
    if (!target->id.empty()) {
        if (std::shared_ptr<TrackEntity> entity = zone->getEntity(target->id))
            return {entity};
        return {};
    }
    if (!target->group.empty())
        return zone->getEntitiesByGroup(target->group);
    if (!target->groupFile.empty())
        return zone->getEntitiesByGroupFile(target->groupFile);
    return {};
}

// Brings entities to the state the steps would leave them in. Steps run from the first up to and
// including the given one; those that are no track animation merely count as positions. With
// animations at 0 and 2 and the step at 1, just the first is applied.
void CStory::skipParagraph(StoryParagraph& paragraph, bool all, const StoryStep* step) {
    // With `all` the last step replaces whatever the caller passed.
    if (all && !paragraph.steps.empty())
        step = paragraph.steps.back().get();
    if (!step)
        return;
    // Reached only with a step to go to, so a call without one changes neither the progress nor
    // the entities.
    paragraph.done = all ? paragraph.tasks : 0;
    paragraph.seen = all;
    for (const auto& each : paragraph.steps) {
        if (const auto* animation = dynamic_cast<const StoryStepTrackAnimation*>(each.get()))
            for (const auto& entity : getStepEntities(*animation))
                entity->update(animation->state);
        if (each.get() == step)
            break;
    }
}

void CStory::skipToCurrentProgress() {
    Player& me = player();
    if (!me.chapter)
        return;
    const CTrack& controller = track();
    if (controller.track)
        if (const std::shared_ptr<TrackZone> zone = controller.track->getZone(me.chapter->zone))
            zone->restore();
    // Sorted as a copy, because the order of the player's own list is the order in which tasks are
    // made.
    Paragraphs open = me.paragraphs;
    sortByDistance(open);

    // Each climb: every predecessor first, up to the heads, then the paragraph itself once.
    struct Climb {
        StoryParagraph* paragraph;
        bool apply;
        bool expanded;
    };
    // `handled` keeps a paragraph shared by several open ones from being applied twice. `climbing`
    // holds those still waiting for their predecessors, so a loop in the links is not climbed
    // without end.
    std::unordered_set<const StoryParagraph*> handled;
    std::unordered_set<const StoryParagraph*> climbing;
    std::vector<Climb> stack;
    for (const auto& start : open) {
        // An open paragraph is applied only if seen, while a predecessor is applied regardless.
        // With a before b, and b open with 1 of 3 tasks done, a is applied and b keeps its count
        // of 1.
        stack.push_back({start.get(), start->seen, false});
        while (!stack.empty()) {
            Climb& top = stack.back();
            if (handled.contains(top.paragraph)) {
                stack.pop_back();
                continue;
            }
            // The first visit leaves the entry on the stack and puts its predecessors above it;
            // the second visit, after they are gone, applies it.
            if (!top.expanded) {
                top.expanded = true;
                // Copied out of the entry because the push_back below may move the stack's storage
                // and leave `top` dangling.
                StoryParagraph* paragraph = top.paragraph;
                climbing.insert(paragraph);
                // Pushed in reverse, so that the first predecessor ends on top and is climbed
                // first.
                for (auto it = paragraph->prev.rbegin(); it != paragraph->prev.rend(); ++it)
                    if (!handled.contains(it->get()) && !climbing.contains(it->get()))
                        stack.push_back({it->get(), true, false});
                continue;
            }
            // A copy, since pop_back destroys the entry `top` refers to.
            const Climb done = top;
            stack.pop_back();
            climbing.erase(done.paragraph);
            handled.insert(done.paragraph);
            if (done.apply)
                skipParagraph(*done.paragraph, true);
        }
    }
}

std::vector<std::shared_ptr<TrackEntity>> CStory::skipTo(StoryParagraph& paragraph, const StoryStep* step) {
    if (!CMain::IS_EDITOR)
        throw std::logic_error("CStory.skipTo: for editor only");
    StoryChapter* chapter = paragraph.chapter;
    if (!chapter)
        return {};
    // The progress of the whole chapter is cleared, so paragraphs beyond the target do not stay
    // finished from an earlier replay.
    for (const auto& each : chapter->paragraphs) {
        each->done = 0;
        each->seen = false;
    }
    std::shared_ptr<TrackZone> zone;
    if (const CTrack& controller = track(); controller.track)
        zone = controller.track->getZone(chapter->zone);
    if (zone)
        zone->restore();

    Paragraphs work = chapter->heads;
    std::unordered_set<const StoryParagraph*> listed;
    for (const auto& head : work)
        listed.insert(head.get());
    // Pass d applies the entries at distance d and replaces them with their successors; entries at
    // another distance wait in `kept`. For a target at distance 2 the passes are 0 and 1, so the
    // target and its equals are not applied here.
    for (unsigned d = 0; d < paragraph.distance; ++d) {
        Paragraphs kept;
        Paragraphs appended;
        for (const auto& entry : work) {
            if (entry->distance != d) {
                kept.push_back(entry);
                continue;
            }
            // A paragraph without steps stays unfinished but still hands on its successors.
            if (!entry->steps.empty())
                skipParagraph(*entry, true);
            for (const auto& next : entry->next)
                if (listed.insert(next.get()).second)
                    appended.push_back(next);
        }
        kept.insert(kept.end(), appended.begin(), appended.end());
        work = std::move(kept);
    }
    // Without a step the target itself stays unfinished, with its entities as its forerunners left
    // them.
    if (step)
        skipParagraph(paragraph, false, step);
    // These are the entities of the whole zone, whether or not a step changed them.
    return zone ? zone->entities : std::vector<std::shared_ptr<TrackEntity>>();
}

// Null when the player has no current episode.
std::shared_ptr<Level> CStory::getTaskLevel(const Task*) const {
    const std::shared_ptr<Episode> episode = player().getCurrentEpisode();
    return episode ? episode->current : nullptr;
}

// Level numbers run on through the chapter, while a mission number belongs to a paragraph.
// Paragraphs A with 2 tasks and B with 1 give levels 1 and 2 for mission 1, as A (1/2) and A
// (2/2), then level 3 for mission 2, as B (1/1). A paragraph without tasks prints no line but
// still uses up a mission number.
std::string CStory::createTaskList(StoryChapter& chapter) {
    chapter.path();
    std::string out = "Level | Distance | Missions | Name (x/total)\n";
    unsigned level = 0;
    unsigned mission = 0;
    for (const auto& paragraph : chapter.paragraphs) {
        ++mission;
        for (unsigned k = 1; k <= paragraph->tasks; ++k)
            out += std::to_string(++level) + " | " + std::to_string(paragraph->distance) + " | " +
                   std::to_string(mission) + " | " + paragraph->name + " (" + std::to_string(k) + "/" +
                   std::to_string(paragraph->tasks) + ")\n";
    }
    return out;
}

} // namespace match3
