// A chapter of the story: the paragraphs that play in one track zone, linked into a graph without
// cycles. path() derives the links, heads, tails, distances and the paragraph order.
#pragma once

#include "orvane/utils/Value.h"
#include "runtime/signal/Signal.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace match3 {

class Story;
class StoryParagraph;

class StoryChapter {
public:
    StoryChapter(std::string id, std::string name, std::string zone);
    ~StoryChapter();
    StoryChapter(const StoryChapter&) = delete;
    StoryChapter& operator=(const StoryChapter&) = delete;

    // Dispatched by editing code after it changed the graph; the model itself never does.
    rt::Signal<> signalChanged;
    // Set by Story::add.
    Story* story = nullptr;
    std::string id;
    std::string name;
    std::string zone;
    bool isLoaded = false;
    // 0 publishes every paragraph; N publishes those at a distance of at most N.
    unsigned published = 0;
    // After path(): by distance, then by id as text.
    std::vector<std::shared_ptr<StoryParagraph>> paragraphs;
    std::map<std::string, std::shared_ptr<StoryParagraph>, std::less<>> paragraphsById;
    // Derived by path(): no predecessors, no successors, and tasks above 0.
    std::vector<std::shared_ptr<StoryParagraph>> heads;
    std::vector<std::shared_ptr<StoryParagraph>> tails;
    std::vector<std::shared_ptr<StoryParagraph>> tasks;

    // Every tail complete and seen; a chapter without paragraphs is.
    bool complete() const;

    // Neither recomputes the derived fields: run path() after them.
    void add(std::shared_ptr<StoryParagraph> paragraph);
    // Links that others hold to the paragraph's id stay in their nextIds and are ignored.
    void remove(const StoryParagraph& paragraph);
    std::shared_ptr<StoryParagraph> getParagraph(std::string_view id) const;

    // Adds the link unless it links a paragraph to itself, exists already or would close a cycle.
    void connect(StoryParagraph& from, StoryParagraph& to);
    // Removes the first link to the paragraph.
    void disconnect(StoryParagraph& from, StoryParagraph& to);
    // Renames the paragraph and every link to it. An id that another paragraph has is refused.
    void setParagraphId(StoryParagraph& paragraph, std::string newId);
    // Recomputes every derived field, in time linear in the paragraphs and links. A link of a
    // hand-written document that closes a cycle (a link back to a paragraph that a walk from the
    // heads, in list and link order, is still inside) is left out, with the error "path: cycle".
    void path();

    // Whether the child is reached from the parent over one or more links.
    bool isDescendant(const StoryParagraph& parent, const StoryParagraph& child) const;
    // The predecessors, then each one's own ancestors in turn: a paragraph reached by several
    // routes is listed once per route.
    std::vector<std::shared_ptr<StoryParagraph>> getAncestors(const StoryParagraph& paragraph) const;
    std::string getNewParagraphId() const;
    // Moves the y that animation steps give entities when the zone's height changes by dy;
    // a y of 0 or none stays.
    void moveAllAnimations(int dy);
    // The level wins the whole chapter needs.
    std::uint64_t getTotalLevels() const;

    // Reads a chapter document: "published" and the paragraphs with their steps and links. The
    // document's "id" and "zone" are not read. A link to an id that names no paragraph of the
    // document is warned of once per id, the document named as `name` gives it ("chapter " + id
    // when empty). Never throws on what the document holds; run path() after it.
    void read(const orvane::Value& document, std::string_view name = {});
    // One entry of "paragraphs": id, name, tasks, each step made by the step factory, and the
    // links; null, with a warning, for an entry that is no object.
    static std::shared_ptr<StoryParagraph> readParagraph(const orvane::Value& entry);
    // The chapter document: {"id", "zone", "published", "paragraphs"}.
    orvane::Value toJSON() const;
};

} // namespace match3
