/*
 * Stacks the panel from top to bottom: the options, the tab row, then the view stack over the
 * remaining height, with a background behind them. A tab change is read back as a caption, which
 * picks the handler that asks CMain's track or story view controller for its edition view.
 * Positions and sizes depend on the options' height, so they are worked out in resize. showView is
 * the way into the stack.
 */
#include "editorstory/VEditorStoryMain.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/editor/CEditorTrack.h"
#include "match3/viewcontroller/editor/VCEditorStory.h"
#include "match3/viewcontroller/editor/VCEditorTrack.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/scene/containers/ViewStack.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/controls/TabSet.h"
#include "runtime/display/Quad.h"
#include "utils/view/vprops/VProperties.h"

#include <algorithm>

namespace editorstory {

VEditorStoryMain::VEditorStoryMain(match3::CMain* cmain) : VContainer(cmain) {
    // Starts as a 1 by 1 quad that resize stretches; it is added first so that it lies behind the
    // other children.
    background = std::make_shared<rt::Quad>(1, 1, BACKGROUND);
    addChild(background);
    options = std::make_shared<utils::VProperties>(cmain, cmain->themeEditor);
    // Without a track controller of this type the options stay without main properties.
    if (auto* track = dynamic_cast<match3::CEditorTrack*>(cmain->ceditorTrack.get()))
        options->setup(track->createMainProperties());
    addChild(options);
    tabs = std::make_shared<orvane::TabSet>(true, static_cast<std::int32_t>(GAP), false);
    tabs->resizeTabsV = true;
    const auto& editorTheme = cmain->themeEditor ? cmain->themeEditor : theme;
    for (const char* caption : TABS) {
        auto tab = editorTheme->createButton(std::string(caption));
        tab->setW(TAB_WIDTH);
        tabs->addTab(tab);
    }
    tabs->signalTabChanged.add([this] { onTabChanged(); });
    addChild(tabs);
    viewstack = std::make_shared<orvane::ViewStack>();
    viewstack->transitionTime = 0.01;
    addChild(viewstack);
}

VEditorStoryMain::~VEditorStoryMain() = default;

void VEditorStoryMain::resize(double width, double height) {
    VContainer::resize(width, height);
    background->readjustSize(width, height);
    // The width is set before the height is read, because the tab row hangs from the options'
    // bottom edge.
    options->setW(width);
    tabs->setY(options->h() + GAP);
    // Narrower tabs, sharing the width, when the five would not fit.
    const double n = static_cast<double>(TABS.size());
    // Five tabs of 400 with four gaps of 10 need 2040, so a panel 1800 wide shares out its width.
    tabs->resizeTabsH = width < TAB_WIDTH * n + GAP * (n - 1);
    tabs->setW(width);
    tabs->setH(TABS_HEIGHT);
    const double top = tabs->y() + TABS_HEIGHT;
    viewstack->setY(top);
    // With options 200 high, the tabs start at 210 and the stack at 290; a panel shorter than that
    // gives the stack height 0, not a negative one.
    viewstack->resize(width, std::max(0.0, height - top));
}

void VEditorStoryMain::selectTab(const std::string& name) {
    for (std::size_t i = 0; i < TABS.size(); ++i)
        if (name == TABS[i]) {
            tabs->setSelectedIndex(static_cast<int>(i));
            return;
        }
}

std::string VEditorStoryMain::selectedTab() const {
    const int index = tabs->selectedIndex();
    return index >= 0 && static_cast<std::size_t>(index) < TABS.size() ? TABS[static_cast<std::size_t>(index)]
                                                                       : std::string();
}

void VEditorStoryMain::pressTab(const std::string& name) {
    for (std::size_t i = 0; i < TABS.size(); ++i)
        if (name == TABS[i]) {
            tabs->setSelectedIndex(static_cast<int>(i));
            // Called directly, so that the handler runs even when the tab was already selected.
            onTabChanged();
            return;
        }
}

void VEditorStoryMain::showView(const std::shared_ptr<orvane::Container>& view) {
    if (!view)
        return;
    // A view that is already current is only fitted to the stack again, not added a second time.
    if (viewstack->current == view && viewstack->hasView(view.get())) {
        view->resize(viewstack->w(), viewstack->h());
        return;
    }
    viewstack->addView(view, true).done();
}

void VEditorStoryMain::onTabChanged() {
    const std::string tab = selectedTab();
    if (tab == "Track")
        onTrack();
    else if (tab == "Paragraph")
        onParagraph();
    else if (tab == "Chapter")
        onChapter();
    else if (tab == "Story")
        onStory();
    else if (tab == "Zones")
        onZones();
}

void VEditorStoryMain::onTrack() {
    // The cast gives null for a missing controller or one of another type, and the press then
    // shows nothing; the other handlers do the same.
    if (auto* track = dynamic_cast<match3::VCEditorTrack*>(cmain->vceditorTrack.get()))
        track->showEntityEdition();
}

void VEditorStoryMain::onParagraph() {
    if (auto* story = dynamic_cast<match3::VCEditorStory*>(cmain->vceditorStory.get()))
        story->showParagraphEdition(nullptr);
}

void VEditorStoryMain::onChapter() {
    if (auto* story = dynamic_cast<match3::VCEditorStory*>(cmain->vceditorStory.get()))
        story->showChapterEdition(nullptr);
}

void VEditorStoryMain::onStory() {
    if (auto* story = dynamic_cast<match3::VCEditorStory*>(cmain->vceditorStory.get()))
        story->showStoryEdition();
}

void VEditorStoryMain::onZones() {
    if (auto* track = dynamic_cast<match3::VCEditorTrack*>(cmain->vceditorTrack.get()))
        track->showZonesEdition();
}

} // namespace editorstory
