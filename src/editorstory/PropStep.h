// The hidden last prop of every step sheet: it holds the step the sheet edits, so that a sheet can
// be found by its step.
#pragma once

#include "utils/model/props/Prop.h"

#include <memory>

namespace match3 {
class StoryStep;
}

namespace editorstory {

class PropStep : public utils::Prop {
public:
    static constexpr const char* NAME = "step";

    explicit PropStep(std::shared_ptr<match3::StoryStep> step) : Prop(NAME), step(std::move(step)) { hasView = false; }

    const std::shared_ptr<match3::StoryStep> step;

    // The step of a sheet's "step" prop; none for a sheet without one.
    static std::shared_ptr<match3::StoryStep> of(const utils::Properties& properties);
};

} // namespace editorstory
