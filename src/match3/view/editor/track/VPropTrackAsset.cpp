/*
 * Turns modified taps on the preview into edits of the asset's properties. setup() lets the base
 * class build the preview, makes the drawn entity ignore touches and listens on the background
 * instead. tapAt() maps the tap into the entity's unscaled pixels, and setAndInput() stores the
 * rounded result and announces it as input. cleanup() disposes both listeners before the base
 * cleans up.
 */
#include "match3/view/editor/track/VPropTrackAsset.h"

#include "match3/model/editor/PropTrackEntity.h"
#include "match3/model/track/TrackEntity.h"
#include "match3/view/story/track/VTrackEntity.h"
#include "match3/view/story/track/VTrackEntityEditorInfo.h"
#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/scene/OrvaneScene.h"
#include "orvane/scene/containers/Container.h"
#include "orvane/scene/display/KeyboardListener.h"
#include "orvane/scene/display/TouchListener.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Stage.h"
#include "utils/model/props/Prop.h"
#include "utils/model/props/Properties.h"

#include <cmath>

namespace match3 {

namespace {

// Halves go up for negative values too: 2.5 gives 3 and -2.5 gives -2, where std::round would give
// -3.
double roundHalfUp(double value) {
    return std::floor(value + 0.5);
}

// A sheet without the named property is left alone. The value is stored before the signal, so its
// listeners read the new one.
void setAndInput(utils::Properties& sheet, const char* name, double value) {
    if (const auto prop = sheet.getProp(name)) {
        prop->setData(value);
        prop->signalInput.dispatch();
    }
}

} // namespace

VPropTrackAsset::~VPropTrackAsset() = default;

void VPropTrackAsset::setup(const std::shared_ptr<utils::Prop>& shown) {
    VPropTrackEntity::setup(shown);
    // The base setup leaves ventity null when it cannot build a preview. Otherwise the overlay and
    // picture must not take touches, or they would catch taps meant for the background.
    if (ventity) {
        if (ventity->info)
            ventity->info->setTouchable(false);
        if (ventity->display)
            ventity->display->setTouchable(false);
    }
    tl = std::make_unique<orvane::TouchListener>(vbackground);
    // The callback is stored in the listener it points to, so a raw pointer is enough and avoids a
    // cycle of ownership.
    auto* listener = tl.get();
    tl->click = [this, listener] {
        tapAt(listener->stopPoint(), orvane::KeyboardListener::ctrl(), orvane::KeyboardListener::shift(),
              orvane::KeyboardListener::alt());
    };
    std::shared_ptr<rt::Stage> stage;
    if (game && game->scene && game->scene->instance())
        stage = game->scene->instance()->stage();
    kl = std::make_unique<orvane::KeyboardListener>(stage);
}

void VPropTrackAsset::cleanup() {
    if (tl)
        tl->dispose();
    tl.reset();
    if (kl)
        kl->dispose();
    kl.reset();
    VPropTrackEntity::cleanup();
}

void VPropTrackAsset::tapAt(const rt::Point& local, bool ctrl, bool shift, bool alt) {
    if (!ventity || !vwrapper || !vbackground || !prop || !prop->properties)
        return;
    // Going through global coordinates into the wrapper removes the preview's fit scale and
    // measures from the entity's base point.
    const rt::Point t = vwrapper->globalToLocal(vbackground->localToGlobal(local));
    // Dividing by the entity's own scale gives asset pixels: 60 at scale 2 becomes 30. A scale of
    // 0 counts as 1 to avoid dividing by zero.
    const double s = ventity->scale != 0 ? ventity->scale : 1;
    auto& sheet = *prop->properties;
    const bool skeleton = ventity->entity && ventity->entity->isSkeletal();
    // One tap makes one kind of edit: ctrl wins over shift, and shift over alt. Without a modifier
    // nothing changes.
    if (ctrl) {
        setAndInput(sheet, "tipX", roundHalfUp(t.x / s));
        setAndInput(sheet, "tipY", roundHalfUp(t.y / s));
    } else if (shift && skeleton) {
        // The base point is the middle of the width, so a tap 40 pixels to either side sets 80.
        // The height below is the plain distance from the base point.
        setAndInput(sheet, "width", roundHalfUp(2 * std::abs(t.x / s)));
    } else if (alt && skeleton) {
        setAndInput(sheet, "height", roundHalfUp(std::abs(t.y / s)));
    }
}

} // namespace match3
