// The speech bubble of one side: a body with the line, and a name plate with the speaker's name
// standing on the body's top edge near the outer side. The theme gives the four parts. The body
// grows and shrinks about its outer edge.
#pragma once

#include "match3/view/ui/VContainer.h"
#include "orvane/scene/containers/Spacing.h"

#include <memory>

namespace orvane {
class Text;
}
namespace rt {
class Animatable;
}

namespace match3 {

class StoryStepDialogue;

class VDialogueBubble : public VContainer {
public:
    static constexpr double SCALE_CLOSED = 0.7;
    static constexpr double TITLE_INSET = 30;

    VDialogueBubble(CMain* cmain, bool isLeft);

    const bool isLeft;
    std::shared_ptr<orvane::Container> line;
    std::shared_ptr<rt::DisplayObject> lineBackground;
    std::shared_ptr<orvane::Text> lineText;
    std::shared_ptr<rt::DisplayObject> titleBackground;
    std::shared_ptr<orvane::Text> title;
    double titleOffsetY = 0;
    orvane::Spacing spacing;

    void addBackground(std::shared_ptr<rt::DisplayObject> background);
    void addText(std::shared_ptr<orvane::Text> text);
    void addTitleBackground(std::shared_ptr<rt::DisplayObject> background);
    void addTitle(std::shared_ptr<orvane::Text> text);

    // Fills the bubble with the step's line and speaker and opens it (0.4 s); started.
    virtual std::shared_ptr<rt::Animatable> play(const StoryStepDialogue& dialogue);
    // Closes it (0.15 s) and hides it at the end; started.
    virtual std::shared_ptr<rt::Animatable> hide();
    void hideImmediate();

    // The line the bubble shows for the step: the language's text of "dialogues." + the key, else
    // the key, with its character mentions named.
    std::string lineOf(const StoryStepDialogue& dialogue) const;

    void resize(double width, double height) override;

protected:
    void reposition();
    // Builds the opening without starting it.
    std::shared_ptr<rt::Animatable> makePlay(const StoryStepDialogue& dialogue);
    std::shared_ptr<rt::Animatable> makeHide();
    friend class VDialogue;
};

} // namespace match3
