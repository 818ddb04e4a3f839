// One row of the task list: a background, the task's text and a button at the right whose tap runs
// the list's click function with the task. Kinds of rows override the parts and their places;
// the parts are built when the row is first set up or sized.
#pragma once

#include "match3/view/ui/VContainer.h"
#include "orvane/promise/Promise.h"
#include "orvane/scene/containers/Spacing.h"

#include <functional>
#include <memory>

namespace orvane {
class Button;
class Text;
} // namespace orvane

namespace match3 {

class Match3Theme;
class Task;

class VTask : public VContainer {
public:
    // An empty promise for nothing to wait for; a promise keeps the button disabled until it settles.
    using ClickFn = std::function<orvane::Promise<void>(const std::shared_ptr<Task>&)>;
    struct Data {
        std::shared_ptr<Task> task;
        ClickFn clickFn;
    };

    explicit VTask(CMain* cmain);

    std::shared_ptr<Task> task;
    ClickFn clickFn;
    orvane::Spacing spacing;
    std::shared_ptr<rt::DisplayObject> background;
    std::shared_ptr<orvane::Text> label;
    std::shared_ptr<orvane::Button> button;

    virtual void setup(const Data& data);
    using VContainer::setup;
    void resize(double width, double height) override;

    orvane::Promise<void> onClick();

protected:
    // Builds the parts, once, before the first set-up or sizing (so that kinds get their own).
    void ensureDisplay();
    virtual void createDisplay();
    virtual std::shared_ptr<orvane::Button> createButton();
    virtual void reposition();
    Match3Theme& m3theme() const;
};

} // namespace match3
