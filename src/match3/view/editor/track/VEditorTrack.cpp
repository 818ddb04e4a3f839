/*
 * Stacks up to four property sheets above a grid of buttons for the entities in the editor's
 * selection area. The track view controller sends the area's views by signal; they are stored in
 * surrounding and their ids fill the grid in the same order, so a clicked index leads back to its
 * view and selects that entity. The sheets arrive through the setters, which share setSlot() but
 * do not lay out, so reposition() or resize() must follow a change.
 */
#include "match3/view/editor/track/VEditorTrack.h"

#include "match3/controller/app/CMain.h"
#include "match3/model/track/TrackEntity.h"
#include "match3/view/story/track/VTrackEntity.h"
#include "match3/viewcontroller/editor/VCEditorTrack.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/scene/containers/InfiniteContainerItemButton.h"
#include "orvane/scene/containers/InfiniteTiledList.h"
#include "utils/view/vprops/VProperties.h"

#include <cmath>

namespace match3 {

namespace {

// A grid button styled from the theme's button settings; without a theme or settings it stays
// unstyled.
class NearbyItem : public orvane::InfiniteContainerItemButton {
public:
    explicit NearbyItem(const std::shared_ptr<orvane::MiniGameTheme>& theme) {
        if (theme && theme->buttonSettings)
            theme->applyButtonSettings(*this, *theme->buttonSettings, std::string(" "));
    }
};

} // namespace

VEditorTrack::VEditorTrack(CMain* cmain) : VContainer(cmain) {
    const auto editorTheme = cmain->themeEditor;
    // The factory holds its own shared pointer to the theme, so it can still make items after the
    // constructor returns. The item width of 100 holds until reposition() works out the real one.
    surroundingList = std::make_shared<orvane::InfiniteTiledList>(
        [editorTheme] { return std::make_shared<NearbyItem>(editorTheme); }, 100, ITEM_HEIGHT, ITEM_SPACING, COLUMNS);
    surroundingList->signalClick.add([this] { onItemClick(); });
    addChild(surroundingList);
    // The controller must already exist when the panel is built; otherwise nothing is subscribed
    // and this signal never fills the list.
    if (auto* editor = dynamic_cast<VCEditorTrack*>(cmain->vceditorTrack.get()))
        areaSlot_ =
            editor->signalSelectionAreaChanged.add([this](const std::vector<std::shared_ptr<VTrackEntity>>& views) {
                surrounding = views;
                auto items = std::make_shared<orvane::Value>(orvane::Value::array());
                for (const auto& view : views)
                    items->push_back(view->entity ? view->entity->id : std::string());
                surroundingList->setItems(items);
            });
}

VEditorTrack::~VEditorTrack() = default;

void VEditorTrack::onItemClick() {
    const std::int32_t index = surroundingList->selectedIndex();
    auto* editor = dynamic_cast<VCEditorTrack*>(cmain->vceditorTrack.get());
    // The index is checked against surrounding because the list may have no selection, reported as
    // a negative index.
    if (!editor || index < 0 || static_cast<std::size_t>(index) >= surrounding.size())
        return;
    // A copy of the pointer keeps the view alive even if the unselecting below leads to a new area
    // that replaces surrounding.
    const auto view = surrounding[static_cast<std::size_t>(index)];
    // Unselecting first makes the click replace the selection instead of adding to it.
    editor->unselectAllVEntities();
    editor->selectEntity(view->entity);
}

// The slot is a reference to one of the four members, so the assignment changes the panel itself.
// The old view leaves the display tree before it is disposed; a null view simply empties the slot.
void VEditorTrack::setSlot(std::shared_ptr<utils::VProperties>& slot, const std::shared_ptr<utils::VProperties>& view) {
    if (slot) {
        slot->removeFromParent();
        slot->dispose();
    }
    slot = view;
    if (slot)
        addChild(slot);
}

void VEditorTrack::setTrackVProperties(const std::shared_ptr<utils::VProperties>& view) {
    setSlot(trackVProperties, view);
}

void VEditorTrack::setZoneVProperties(const std::shared_ptr<utils::VProperties>& view) {
    setSlot(zoneVProperties, view);
}

void VEditorTrack::setEntityVProperties(const std::shared_ptr<utils::VProperties>& view) {
    setSlot(entityVProperties, view);
}

void VEditorTrack::setAssetVProperties(const std::shared_ptr<utils::VProperties>& view) {
    setSlot(assetVProperties, view);
}

void VEditorTrack::reposition() {
    const double width = w();
    double y = 0;
    // The order here is the order on screen; an empty slot takes no height, so the next sheet
    // moves up.
    for (const auto* slot : {&trackVProperties, &zoneVProperties, &entityVProperties, &assetVProperties}) {
        if (!*slot)
            continue;
        (*slot)->setW(width);
        (*slot)->setX(0);
        (*slot)->setY(y);
        y += (*slot)->h();
    }
    // Six columns have five gaps of 4: a width of 600 leaves 580, and 580 / 6 floors to 96. The
    // clamp to 0 matters for narrow panels, as converting a negative double to an unsigned integer
    // is undefined.
    const auto itemWidth =
        static_cast<std::uint32_t>(std::max(0.0, std::floor((width - (COLUMNS - 1) * ITEM_SPACING) / COLUMNS)));
    surroundingList->setItemWidth(itemWidth);
    surroundingList->setX(0);
    surroundingList->setY(y);
    surroundingList->resize(width, LIST_HEIGHT);
}

void VEditorTrack::resize(double width, double height) {
    VContainer::resize(width, height);
    reposition();
}

void VEditorTrack::dispose() {
    // The signal's callback captures this, so it is removed before the panel goes away; the zeroed
    // slot keeps a second dispose() from removing it again.
    if (auto* editor = dynamic_cast<VCEditorTrack*>(cmain->vceditorTrack.get()); editor && areaSlot_)
        editor->signalSelectionAreaChanged.remove(areaSlot_);
    areaSlot_ = 0;
    for (auto* slot : {&trackVProperties, &zoneVProperties, &entityVProperties, &assetVProperties})
        setSlot(*slot, nullptr);
    VContainer::dispose();
}

} // namespace match3
