/*
 * Reads a chapter from JSON, keeps its paragraphs as a graph and works out their order. The
 * lasting form of a link is an id in nextIds; path() rebuilds next, prev, distance, heads, tails
 * and tasks from those ids and sorts the paragraphs. connect, disconnect and setParagraphId run
 * path() themselves, while add, remove and read do not, so it has to be called after them.
 * paragraphsById is keyed by paragraph id, which is why an id change goes through setParagraphId.
 */
#include "match3/model/story/StoryChapter.h"

#include "match3/model/story/StoryIds.h"
#include "match3/model/story/StoryJSON.h"
#include "match3/model/story/StoryParagraph.h"
#include "match3/model/story/StoryStep.h"
#include "match3/model/story/steps/StoryStepTrackAnimation.h"

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

namespace match3 {

using orvane::Value;

namespace {

orvane::Log& log() {
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("match3.model.story.StoryChapter"));
    return log;
}

// Whether `to` is reached from `from` over zero or more links.
bool reaches(const StoryParagraph& from, const StoryParagraph& to) {
    // The explicit stack keeps long chains off the call stack, and the visited set has a paragraph
    // shared by several routes walked once.
    std::vector<const StoryParagraph*> stack{&from};
    std::unordered_set<const StoryParagraph*> visited{&from};
    while (!stack.empty()) {
        const StoryParagraph* p = stack.back();
        stack.pop_back();
        if (p == &to)
            return true;
        for (const auto& n : p->next)
            if (visited.insert(n.get()).second)
                stack.push_back(n.get());
    }
    return false;
}

} // namespace

StoryChapter::StoryChapter(std::string id, std::string name, std::string zone)
    : id(std::move(id)), name(std::move(name)), zone(std::move(zone)) {}

StoryChapter::~StoryChapter() {
    // Paragraphs hold each other both ways; let go of those links, and leave no dangling chapter.
    for (const auto& p : paragraphs) {
        p->next.clear();
        p->prev.clear();
        if (p->chapter == this)
            p->chapter = nullptr;
    }
}

bool StoryChapter::complete() const {
    // True as well when tails is empty, for instance before path() has filled it.
    return std::all_of(tails.begin(), tails.end(), [](const auto& p) { return p->complete() && p->seen; });
}

void StoryChapter::add(std::shared_ptr<StoryParagraph> paragraph) {
    if (!paragraph)
        throw std::logic_error("StoryChapter.add: null paragraph");
    paragraph->chapter = this;
    // A repeated id would take over the map entry while both paragraphs stay in the list, so
    // read() checks for one before calling.
    paragraphsById[paragraph->id] = paragraph;
    paragraphs.push_back(std::move(paragraph));
}

void StoryChapter::remove(const StoryParagraph& paragraph) {
    const auto found =
        std::find_if(paragraphs.begin(), paragraphs.end(), [&](const auto& p) { return p.get() == &paragraph; });
    if (found == paragraphs.end())
        return;
    // Keeps the paragraph alive past the erase, as the list and the map may hold the last
    // references to it.
    const std::shared_ptr<StoryParagraph> removed = *found;
    paragraphs.erase(found);
    const auto byId = paragraphsById.find(removed->id);
    if (byId != paragraphsById.end() && byId->second == removed)
        paragraphsById.erase(byId);
    if (removed->chapter == this)
        removed->chapter = nullptr;
    // Only its own links go. Neighbours, heads, tails and tasks may still hold the paragraph until
    // path() rebuilds them.
    removed->next.clear();
    removed->prev.clear();
}

std::shared_ptr<StoryParagraph> StoryChapter::getParagraph(std::string_view paragraphId) const {
    const auto found = paragraphsById.find(paragraphId);
    return found != paragraphsById.end() ? found->second : nullptr;
}

void StoryChapter::connect(StoryParagraph& from, StoryParagraph& to) {
    if (&from == &to)
        return;
    if (std::find(from.nextIds.begin(), from.nextIds.end(), to.id) != from.nextIds.end())
        return;
    // If `to` already leads to `from`, the new link would close a cycle. The check follows next,
    // so it sees the links as path() last built them.
    if (reaches(to, from))
        return;
    from.nextIds.push_back(to.id);
    path();
}

void StoryChapter::disconnect(StoryParagraph& from, StoryParagraph& to) {
    const auto found = std::find(from.nextIds.begin(), from.nextIds.end(), to.id);
    if (found != from.nextIds.end())
        from.nextIds.erase(found);
    path();
}

void StoryChapter::setParagraphId(StoryParagraph& paragraph, std::string newId) {
    const auto taken = paragraphsById.find(newId);
    if (taken != paragraphsById.end() && taken->second.get() != &paragraph) {
        log().warn("setParagraphId:", newId, "is the id of another paragraph; kept", paragraph.id);
        return;
    }
    const std::string oldId = paragraph.id;
    // Links hold ids, so those naming the old id have to follow; left behind, they would resolve
    // to nothing in path() and be dropped.
    for (const auto& p : paragraphs) {
        const auto link = std::find(p->nextIds.begin(), p->nextIds.end(), oldId);
        if (link != p->nextIds.end())
            *link = newId;
    }
    const auto byId = paragraphsById.find(oldId);
    std::shared_ptr<StoryParagraph> held;
    if (byId != paragraphsById.end() && byId->second.get() == &paragraph) {
        held = byId->second;
        paragraphsById.erase(byId);
    } else {
        // The map has no entry for this paragraph under its old id, so the list supplies the
        // shared pointer. If it is not listed either, held stays null and the map is left
        // unchanged.
        const auto listed =
            std::find_if(paragraphs.begin(), paragraphs.end(), [&](const auto& p) { return p.get() == &paragraph; });
        if (listed != paragraphs.end())
            held = *listed;
    }
    if (held)
        paragraphsById[newId] = held;
    paragraph.id = std::move(newId);
    path();
}

void StoryChapter::path() {
    // Everything derived is cleared before any link is rebuilt, because the rebuild appends to the
    // prev of other paragraphs.
    for (const auto& p : paragraphs) {
        p->distance = 0;
        p->next.clear();
        p->prev.clear();
    }
    // Each paragraph's links resolved in nextIds order; a link that names no paragraph is none.
    std::unordered_map<const StoryParagraph*, std::size_t> index;
    // Gives each paragraph's position in links and walk; these positions hold only until the sort
    // at the end.
    index.reserve(paragraphs.size());
    for (std::size_t i = 0; i < paragraphs.size(); ++i)
        index.emplace(paragraphs[i].get(), i);
    std::vector<std::vector<std::shared_ptr<StoryParagraph>>> links(paragraphs.size());
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        links[i].reserve(paragraphs[i]->nextIds.size());
        for (const std::string& nextId : paragraphs[i]->nextIds)
            links[i].push_back(getParagraph(nextId));
    }
    // One walk from every paragraph not reached yet, in list order, following links in order: a link
    // back to a paragraph the walk is still inside closes a cycle and is cut. Each paragraph and link
    // is visited once, however long the chains.
    enum class Walk : unsigned char { NEW, INSIDE, DONE };
    // INSIDE means on the current stack, DONE means all links followed. With a -> b -> c -> a and
    // a first in the list, the link c -> a is cut, so a becomes the head and c the tail.
    std::vector<Walk> walk(paragraphs.size(), Walk::NEW);
    struct Frame {
        std::size_t paragraph;
        std::size_t link;
    };
    std::vector<Frame> stack;
    for (std::size_t root = 0; root < paragraphs.size(); ++root) {
        if (walk[root] != Walk::NEW)
            continue;
        walk[root] = Walk::INSIDE;
        stack.push_back({root, 0});
        while (!stack.empty()) {
            const std::size_t from = stack.back().paragraph;
            std::vector<std::shared_ptr<StoryParagraph>>& out = links[from];
            if (stack.back().link == out.size()) {
                walk[from] = Walk::DONE;
                stack.pop_back();
                continue;
            }
            // The frame moves on to its next link before anything is pushed, so the walk resumes
            // there on return and keeps no reference into a stack that may grow.
            std::shared_ptr<StoryParagraph>& target = out[stack.back().link++];
            if (!target)
                continue;
            const auto listed = index.find(target.get());
            if (listed == index.end())
                continue;
            if (walk[listed->second] == Walk::INSIDE) {
                log().error("path: cycle", paragraphs[from]->id, "->", target->id);
                // Cuts the link for this run only: nextIds keeps the id, and the next run finds
                // the cycle again.
                target.reset();
            } else if (walk[listed->second] == Walk::NEW) {
                // A link to a DONE paragraph needs no step and is kept, since two routes may meet
                // without forming a cycle.
                walk[listed->second] = Walk::INSIDE;
                stack.push_back({listed->second, 0});
            }
        }
    }
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        for (const auto& target : links[i]) {
            if (!target)
                continue;
            paragraphs[i]->next.push_back(target);
            target->prev.push_back(paragraphs[i]);
        }
    }
    heads.clear();
    tails.clear();
    tasks.clear();
    for (const auto& p : paragraphs) {
        if (p->prev.empty())
            heads.push_back(p);
        if (p->next.empty())
            tails.push_back(p);
        if (p->tasks > 0)
            tasks.push_back(p);
    }
    // The longest route from a head, in topological order: the links hold no cycle, and every
    // route counts without being walked one by one.
    std::unordered_map<const StoryParagraph*, std::size_t> waiting;
    // Counts entries in prev, so a link listed twice is waited for twice and also counted down
    // twice.
    for (const auto& p : paragraphs)
        waiting[p.get()] = p->prev.size();
    std::deque<StoryParagraph*> ready;
    for (const auto& p : heads)
        ready.push_back(p.get());
    while (!ready.empty()) {
        StoryParagraph* p = ready.front();
        ready.pop_front();
        for (const auto& n : p->next) {
            // With a -> b -> c and a -> c, c is offered 1 from a and 2 from b and ends at 2. It is
            // queued only after both, so its own successors build on the final value.
            n->distance = std::max(n->distance, p->distance + 1);
            if (--waiting[n.get()] == 0)
                ready.push_back(n.get());
        }
    }
    // Comes last, because links and walk are indexed by the old positions; heads, tails and tasks
    // keep the order from before the sort. Ids compare as text, so at equal distance "10" comes
    // before "9".
    std::stable_sort(paragraphs.begin(), paragraphs.end(), [](const auto& a, const auto& b) {
        return a->distance != b->distance ? a->distance < b->distance : a->id < b->id;
    });
}

bool StoryChapter::isDescendant(const StoryParagraph& parent, const StoryParagraph& child) const {
    // Starts from the children, not from the parent, so in a graph without cycles a paragraph is
    // not its own descendant.
    std::vector<const StoryParagraph*> stack;
    std::unordered_set<const StoryParagraph*> visited;
    for (const auto& n : parent.next)
        if (visited.insert(n.get()).second)
            stack.push_back(n.get());
    while (!stack.empty()) {
        const StoryParagraph* p = stack.back();
        stack.pop_back();
        if (p == &child)
            return true;
        for (const auto& n : p->next)
            if (visited.insert(n.get()).second)
                stack.push_back(n.get());
    }
    return false;
}

std::vector<std::shared_ptr<StoryParagraph>> StoryChapter::getAncestors(const StoryParagraph& paragraph) const {
    // Nothing is marked as visited, so an ancestor appears once per route: with a -> b, a -> c, b
    // -> d and c -> d, the result for d is b, c, a, a. The walk ends because path() leaves no
    // cycle in prev.
    std::vector<std::shared_ptr<StoryParagraph>> out;
    // Each entry lists its predecessors, then has each of them list theirs, in order.
    std::vector<const StoryParagraph*> stack{&paragraph};
    while (!stack.empty()) {
        const StoryParagraph* p = stack.back();
        stack.pop_back();
        out.insert(out.end(), p->prev.begin(), p->prev.end());
        // Pushed in reverse, so that the stack hands them back in prev order.
        for (auto it = p->prev.rbegin(); it != p->prev.rend(); ++it)
            stack.push_back(it->get());
    }
    return out;
}

std::string StoryChapter::getNewParagraphId() const {
    StoryIds ids;
    for (const auto& p : paragraphs)
        ids.add(p->id);
    return ids.next();
}

void StoryChapter::moveAllAnimations(int dy) {
    if (dy == 0)
        return;
    for (const auto& p : paragraphs) {
        for (const auto& step : p->steps) {
            auto* animation = dynamic_cast<StoryStepTrackAnimation*>(step.get());
            if (!animation || !animation->state.is_object())
                continue;
            const auto y = animation->state.find("y");
            // A y that is absent, not a number or exactly 0 stays as it is; a y of 10 with dy = -5
            // becomes 5.
            if (y == animation->state.end() || !y->is_number() || y->get<double>() == 0)
                continue;
            *y = StoryJSON::write(y->get<double>() + dy);
        }
    }
}

std::uint64_t StoryChapter::getTotalLevels() const {
    std::uint64_t total = 0;
    for (const auto& p : paragraphs)
        total += p->tasks;
    return total;
}

void StoryChapter::read(const Value& document, std::string_view name) {
    if (!document.is_object()) {
        StoryJSON::wrongType(log(), "chapter", "an object", document, "a chapter without paragraphs");
        return;
    }
    // The id, name and zone come from the constructor and are not taken from the document.
    published = StoryJSON::whole(document, "published", 0, log());
    const Value* list = StoryJSON::find(document, "paragraphs");
    if (!list)
        return;
    if (!list->is_array()) {
        StoryJSON::wrongType(log(), "paragraphs", "an array", *list, "no paragraphs");
        return;
    }
    for (const Value& item : *list) {
        std::shared_ptr<StoryParagraph> paragraph = readParagraph(item);
        if (!paragraph)
            continue;
        // The paragraph already present wins, whether it came earlier in the array or was in the
        // chapter before the read.
        if (getParagraph(paragraph->id)) {
            log().warn("read: paragraph", paragraph->id, "already exists; the second one is left out");
            continue;
        }
        add(std::move(paragraph));
    }
    // The link is ignored; the author hears of each unknown id once.
    const std::string shownName = name.empty() ? "chapter " + StoryJSON::shown(Value(id)) : std::string(name);
    std::unordered_set<std::string_view> warned;
    // Runs once all paragraphs are in, because a link may name one that comes later in the array.
    for (const auto& p : paragraphs)
        for (const std::string& nextId : p->nextIds)
            if (!getParagraph(nextId) && warned.insert(nextId).second)
                log().warn("read: " + shownName + ": paragraph " + StoryJSON::shown(Value(p->id)) + " links to " +
                           StoryJSON::shown(Value(nextId)) + ", which names no paragraph; the link is ignored");
}

std::shared_ptr<StoryParagraph> StoryChapter::readParagraph(const Value& item) {
    // Null makes read() skip this entry and go on with the others.
    if (!item.is_object()) {
        StoryJSON::wrongType(log(), "paragraphs", "objects in the array", item, "nothing");
        return nullptr;
    }
    auto paragraph = std::make_shared<StoryParagraph>();
    // A number is taken as its text.
    const Value* id = StoryJSON::find(item, "id");
    if (id && id->is_number())
        paragraph->id = id->is_number_float() ? StoryJSON::write(id->get<double>()).dump() : id->dump();
    else
        paragraph->id = StoryJSON::text(item, "id", "", log());
    paragraph->name = StoryJSON::text(item, "name", "", log());
    paragraph->tasks = StoryJSON::whole(item, "tasks", 0, log());
    if (const Value* steps = StoryJSON::find(item, "steps")) {
        if (steps->is_array())
            for (const Value& step : *steps)
                paragraph->add(StoryStep::fromJSON(step));
        else
            StoryJSON::wrongType(log(), "steps", "an array", *steps, "no steps");
    }
    paragraph->nextIds = StoryJSON::texts(item, "next", log());
    return paragraph;
}

Value StoryChapter::toJSON() const {
    Value list = Value::array();
    for (const auto& p : paragraphs)
        list.push_back(p->toJSON());
    // Paragraphs are written in list order, which after path() is by distance and then by id. The
    // chapter's name is not written.
    return Value{{"id", id}, {"zone", zone}, {"published", published}, {"paragraphs", std::move(list)}};
}

} // namespace match3
