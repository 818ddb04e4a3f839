// The story: its chapters in the order they are played.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace match3 {

class StoryChapter;

class Story {
public:
    Story() = default;
    ~Story();
    Story(const Story&) = delete;
    Story& operator=(const Story&) = delete;

    std::vector<std::shared_ptr<StoryChapter>> chapters;

    void add(std::shared_ptr<StoryChapter> chapter);
    void remove(const StoryChapter& chapter);
    std::shared_ptr<StoryChapter> getChapter(std::string_view id) const;
    // The chapter after the one with that id; none after the last or for an unknown id.
    std::shared_ptr<StoryChapter> getNextChapter(std::string_view id) const;
    std::string getNewChapterId() const;
    // Every chapter in the zone `before` moves to `after`.
    void swapZoneIds(std::string_view before, const std::string& after);
};

} // namespace match3
