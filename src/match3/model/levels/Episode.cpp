/*
 * Keeps levels in order and links each back to its episode by a raw pointer, which addLevel sets
 * and the destructor clears. The position is searched for on each call, so it follows any change
 * to the set's list.
 */
#include "match3/model/levels/Episode.h"

#include "match3/model/levels/EpisodeSet.h"
#include "match3/model/levels/Level.h"

#include <stdexcept>

namespace match3 {

Episode::~Episode() {
    // Levels may outlive the episode through the set's list; leave them no dangling link.
    for (const auto& level : levels)
        if (level && level->episode == this)
            level->episode = nullptr;
}

unsigned Episode::index() const {
    if (!episodeSet)
        return 0;
    const auto& list = episodeSet->episodes;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this)
            return static_cast<unsigned>(i + 1);
    return 0;
}

void Episode::addLevel(std::shared_ptr<Level> level) {
    if (!level)
        throw std::logic_error("Episode.addLevel: null level");
    // The link is set first because the move below leaves this pointer empty.
    level->episode = this;
    levels.push_back(std::move(level));
}

orvane::Value Episode::toJSON() const {
    orvane::Value ids = orvane::Value::array();
    for (const auto& level : levels)
        ids.push_back(level->id);
    return orvane::Value{
        {"id", id}, {"name", name}, {"group", group}, {"levels", std::move(ids)}, {"published", published}};
}

} // namespace match3
