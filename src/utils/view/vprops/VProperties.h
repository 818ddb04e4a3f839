// A panel of one group of props: an optional heading, a background of the group's colour and one
// view per prop with a view, chosen by the first of DISPLAY_FILTERS that claims it (a text field
// when none does), laid out in rows each time its width is set.
#pragma once

#include "orvane/scene/containers/Container.h"
#include "orvane/scene/containers/Spacing.h"
#include "runtime/signal/Signal.h"

#include <functional>
#include <memory>
#include <vector>

namespace orvane {
class MiniGame;
class MiniGameTheme;
class Text;
} // namespace orvane

namespace rt {
class Quad;
}

namespace utils {

class Prop;
class Properties;
class VProp;

class VProperties : public orvane::Container {
public:
    using Maker =
        std::function<std::shared_ptr<VProp>(orvane::MiniGame*, const std::shared_ptr<orvane::MiniGameTheme>&)>;
    // The view maker for a prop, or an empty one to leave it to the next filter.
    using Filter = std::function<Maker(const Prop&)>;

    static constexpr int HEADING_HEIGHT = 40;
    static constexpr double HEADING_SIZE = 36;

    // Select, save button, button, text area, label, array; the editor host appends its own.
    static std::vector<Filter> DISPLAY_FILTERS;
    static std::vector<Filter> defaultFilters();
    // The view maker the filters choose for the prop.
    static Maker makerFor(const Prop& prop);

    // The game's theme when none is given.
    VProperties(orvane::MiniGame* game, std::shared_ptr<orvane::MiniGameTheme> theme = nullptr);
    ~VProperties() override;

    orvane::MiniGame* const game;
    const std::shared_ptr<orvane::MiniGameTheme> theme;
    std::shared_ptr<Properties> properties;
    orvane::Spacing spacing;
    std::shared_ptr<rt::Quad> vbg;
    std::shared_ptr<orvane::Text> vname;
    std::vector<std::shared_ptr<VProp>> vprops;

    void setup(const std::shared_ptr<Properties>& group);
    using Container::setup;
    // Heading and background from the group's name and colour.
    void refresh();
    std::shared_ptr<VProp> getVProp(const Prop& prop) const;
    // Unsubscribes and disposes every prop view; heading and background stay.
    void cleanup() override;

    void setW(double value) override;
    void setH(double value) override;
    void dispose() override;

private:
    void layout();

    rt::SlotId setSlot_ = 0;
    rt::SlotId inputSlot_ = 0;
};

} // namespace utils
