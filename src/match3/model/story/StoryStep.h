// One step of a paragraph's script: its kind, when it starts relative to the steps around it, and
// the JSON envelope every kind shares. fromJSON makes the kind that "t" names.
#pragma once

#include "orvane/utils/Value.h"

#include <memory>
#include <string>
#include <string_view>

namespace match3 {

class StoryParagraph;

class StoryStep {
public:
    static constexpr std::string_view TYPE_DIALOGUE = "d";
    static constexpr std::string_view TYPE_ANIMATION = "a";
    static constexpr std::string_view TYPE_FOCUS = "f";
    static constexpr std::string_view TYPE_SOUND = "s";
    static constexpr std::string_view TYPE_WAIT = "w";
    static constexpr std::string_view TYPE_BLACK = "b";
    static constexpr std::string_view TYPE_DEFAULT = "d";

    static constexpr std::string_view SEQUENCE_AFTER = "after";
    static constexpr std::string_view SEQUENCE_WITH = "with";
    static constexpr std::string_view SEQUENCE_START = "start";
    static constexpr std::string_view SEQUENCE_END = "end";

    virtual ~StoryStep() = default;
    StoryStep(const StoryStep&) = delete;
    StoryStep& operator=(const StoryStep&) = delete;

    // The step of the kind that "t" names, set up from the JSON; a dialogue step for any other
    // or no "t". Always returns a step.
    static std::shared_ptr<StoryStep> fromJSON(const orvane::Value& json);

    // Set by the paragraph that holds the step.
    StoryParagraph* paragraph = nullptr;
    const std::string type;
    // Any text is kept; a sequence the player does not know is never played.
    std::string sequence{SEQUENCE_AFTER};
    // Seconds by which the "with" steps that follow wait for this one; set by the kind.
    double delayNext = 0;

    virtual void setup(const orvane::Value& config);
    virtual orvane::Value toJSON() const;
    // Names the step in logs and the editor.
    virtual std::string identifier() const;
    // Whether the camera moves onto the step's entities before it plays.
    virtual bool requiresFocus() const;
    // Whether the step counts as played only once its animation has ended.
    virtual bool requiresWait() const;
    // A new step of the same kind and JSON, in no paragraph yet.
    std::shared_ptr<StoryStep> clone() const;

protected:
    explicit StoryStep(std::string type);
};

} // namespace match3
