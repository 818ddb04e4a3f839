// What the story sheets ask of the track editor: the entity selection on the track, recording an
// entity's movement for an animation step, the state and file props of the track sheets, and the
// animations of a skeleton file. The track editor's host hands an implementation to CEditorStory.
#pragma once

#include "orvane/utils/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace match3 {
class TrackEntity;
}
namespace utils {
class Properties;
class PropButton;
} // namespace utils

namespace match3 {

class IStoryEditorTrack {
public:
    using Entities = std::vector<std::shared_ptr<TrackEntity>>;

    virtual ~IStoryEditorTrack() = default;

    // In selection order; empty when nothing is selected.
    virtual Entities getSelectedEntities() const = 0;
    virtual void unselectAllVEntities() = 0;
    // Adds to the selection.
    virtual void selectEntities(const Entities& entities) = 0;
    // Selects the entity alone and, until the next release on the track, adds a ctrl drag of it
    // to the sheet's "x" and "y", announces both and then an input of the sheet.
    virtual void startAnimating(const std::shared_ptr<utils::Properties>& properties,
                                const std::shared_ptr<TrackEntity>& entity) = 0;
    virtual void stopAnimating() = 0;
    // The state props of an entity's state (initial) or of a step's state change; the step form
    // has "fileHidden", whose announced file reloads the "animation" list.
    virtual void addStateProps(bool isInitialState, utils::Properties& properties, const orvane::Value& state) = 0;
    // A value button that picks a file.
    virtual std::shared_ptr<utils::PropButton> createFileProp(const std::string& name) = 0;
    // The animation names of a skeleton file, sorted as text; none when the file is no skeleton
    // or has not been loaded.
    virtual std::optional<std::vector<std::string>> animationNames(const std::string& file) const = 0;
};

} // namespace match3
