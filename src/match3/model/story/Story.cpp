/*
 * Keeps the chapters in play order and maintains each one's back pointer to the story: add() sets
 * it, remove() and the destructor clear it. Chapters are shared and may outlive the story, so a
 * pointer left behind would dangle. Lookups scan the list and give null when nothing matches.
 */
#include "match3/model/story/Story.h"

#include "match3/model/story/StoryChapter.h"
#include "match3/model/story/StoryIds.h"

#include <algorithm>
#include <stdexcept>

namespace match3 {

Story::~Story() {
    // A chapter added to another story since then points there, and that pointer has to stay.
    for (const auto& chapter : chapters)
        if (chapter->story == this)
            chapter->story = nullptr;
}

void Story::add(std::shared_ptr<StoryChapter> chapter) {
    if (!chapter)
        throw std::logic_error("Story.add: null chapter");
    chapter->story = this;
    chapters.push_back(std::move(chapter));
}

void Story::remove(const StoryChapter& chapter) {
    // Matched by address, so another chapter with the same id is left alone.
    const auto found =
        std::find_if(chapters.begin(), chapters.end(), [&](const auto& c) { return c.get() == &chapter; });
    if (found == chapters.end())
        return;
    if ((*found)->story == this)
        (*found)->story = nullptr;
    chapters.erase(found);
}

std::shared_ptr<StoryChapter> Story::getChapter(std::string_view id) const {
    const auto found = std::find_if(chapters.begin(), chapters.end(), [&](const auto& c) { return c->id == id; });
    return found != chapters.end() ? *found : nullptr;
}

std::shared_ptr<StoryChapter> Story::getNextChapter(std::string_view id) const {
    const auto found = std::find_if(chapters.begin(), chapters.end(), [&](const auto& c) { return c->id == id; });
    // The end is ruled out first, because found + 1 is valid only for a real entry.
    if (found == chapters.end() || found + 1 == chapters.end())
        return nullptr;
    return *(found + 1);
}

std::string Story::getNewChapterId() const {
    StoryIds ids;
    for (const auto& chapter : chapters)
        ids.add(chapter->id);
    return ids.next();
}

void Story::swapZoneIds(std::string_view before, const std::string& after) {
    for (const auto& chapter : chapters)
        if (chapter->zone == before)
            chapter->zone = after;
}

} // namespace match3
