// The editor panel at the right of the main screen: the main options (save, assets, zone, publish,
// more), the tab row "Track", "Paragraph", "Chapter", "Story", "Zones" and the view stack in which
// the editors show their views. A tab press selects the tab and runs its handler, again when it
// was selected already.
#pragma once

#include "match3/view/ui/VContainer.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace orvane {
class TabSet;
class ViewStack;
} // namespace orvane
namespace rt {
class Quad;
}
namespace utils {
class VProperties;
}

namespace editorstory {

class VEditorStoryMain : public match3::VContainer {
public:
    static constexpr std::array<const char*, 5> TABS{"Track", "Paragraph", "Chapter", "Story", "Zones"};
    static constexpr double TAB_WIDTH = 400;
    static constexpr double TABS_HEIGHT = 80;
    static constexpr double GAP = 10;
    // Dark, so that the white boxes and arrows of the graph show.
    static constexpr std::uint32_t BACKGROUND = 0x2E3440;

    explicit VEditorStoryMain(match3::CMain* cmain);
    ~VEditorStoryMain() override;

    std::shared_ptr<rt::Quad> background;
    std::shared_ptr<utils::VProperties> options;
    std::shared_ptr<orvane::TabSet> tabs;
    std::shared_ptr<orvane::ViewStack> viewstack;

    void resize(double width, double height) override;
    // Highlights the tab of that caption without running its handler; another caption changes
    // nothing.
    void selectTab(const std::string& name);
    // The caption of the selected tab; empty when none is.
    std::string selectedTab() const;
    // A press on the tab of that caption, as the user's.
    void pressTab(const std::string& name);
    // The view shown in the stack, sized to it.
    void showView(const std::shared_ptr<orvane::Container>& view);

    void onTrack();
    void onParagraph();
    void onChapter();
    void onStory();
    void onZones();

private:
    void onTabChanged();
};

} // namespace editorstory
