/*
 * Finds a sheet's step by prop name and type, giving null when the prop is missing or different.
 */
#include "editorstory/PropStep.h"

#include "utils/model/props/Properties.h"

namespace editorstory {

std::shared_ptr<match3::StoryStep> PropStep::of(const utils::Properties& properties) {
    const auto prop = std::dynamic_pointer_cast<PropStep>(properties.getProp(NAME));
    return prop ? prop->step : nullptr;
}

} // namespace editorstory
