/*
 * Shows the zones editor's sheet above a list with one sheet per zone. setup() adds the zones
 * already present and then subscribes to additions, with addZone() serving both. cleanup() drops
 * that subscription, and resize() gives the sheets the panel's width before fitting the list into
 * the height left.
 */
#include "match3/view/editor/track/VEditorZones.h"

#include "match3/controller/app/CMain.h"
#include "match3/model/editor/TrackEditor.h"
#include "orvane/scene/containers/FiniteList.h"
#include "utils/view/vprops/VProperties.h"

namespace match3 {

VEditorZones::VEditorZones(CMain* cmain) : VContainer(cmain) {
    vzones = std::make_shared<orvane::FiniteList>(10);
    vzones->setVisibleFilter(true);
    vprops = std::make_shared<utils::VProperties>(cmain, cmain->themeEditor);
    addChild(vprops);
    addChild(vzones);
}

VEditorZones::~VEditorZones() = default;

void VEditorZones::setup(const std::shared_ptr<TrackEditor>& shown) {
    editor = shown;
    if (!editor)
        return;
    vprops->setup(editor->properties);
    for (const auto& zone : editor->zones)
        addZone(zone);
    // The callback holds a bare this, so cleanup() must run before the panel is destroyed and
    // before another editor is set up.
    zoneSlot_ = editor->signalZoneAdded.add([this](const std::shared_ptr<utils::Properties>& zone) { addZone(zone); });
}

void VEditorZones::cleanup() {
    if (editor && zoneSlot_)
        editor->signalZoneAdded.remove(zoneSlot_);
    zoneSlot_ = 0;
    VContainer::cleanup();
}

void VEditorZones::addZone(const std::shared_ptr<utils::Properties>& zoneProperties) {
    auto view = std::make_shared<utils::VProperties>(cmain, cmain->themeEditor);
    view->setup(zoneProperties);
    // A zone added between two resizes would otherwise lack the panel's width until the next one.
    view->setW(w());
    zoneViews_.push_back(view);
    vzones->addItem(view);
}

void VEditorZones::resize(double width, double height) {
    VContainer::resize(width, height);
    vprops->setW(width);
    for (const auto& view : zoneViews_)
        view->setW(width);
    vzones->update();
    // The 20 is the gap below the top sheet: for a sheet 100 high in a panel of 500, the list
    // starts at 120 and gets 380.
    vzones->setY(vprops->h() + 20);
    vzones->resize(width, std::max(0.0, height - vprops->h() - 20));
}

} // namespace match3
