/*
 * Scales design sizes by one shared ratio and keeps a display object laid out while its stage
 * changes size. The ratio and the font name live in function-local statics that are filled on
 * first use, so every container works with the same values. addTo puts the object under a parent
 * and registers a single RESIZE listener that ends in reposition. A further addTo, dispose and the
 * destructor all drop that listener through stopResizes.
 */
#include "orvane/display/UIContainer.h"

#include "orvane/utils/FontUtils.h"
#include "runtime/classic/Stage.h"
#include "runtime/display/Event.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace orvane {

namespace {
std::optional<double>& keptRatio() {
    static std::optional<double> ratio;
    return ratio;
}
std::optional<std::string>& keptFont() {
    static std::optional<std::string> font;
    return font;
}
} // namespace

const std::vector<std::string> UIContainer::FONTS{"Roboto", "Noto Sans", "Arial"};

const std::string& UIContainer::FONT() {
    if (!keptFont())
        keptFont() = FontUtils::getFirstSupported(FONTS);
    return *keptFont();
}

double UIContainer::ratio() {
    // With no stage the answer 1 is returned but not kept, so a later call can still work out the
    // real ratio.
    if (!keptRatio()) {
        const rt::classic::Stage* stage = rt::classic::Stage::current();
        if (!stage)
            return 1;
        computeRatio(*stage);
    }
    return *keptRatio();
}

void UIContainer::computeRatio(const rt::classic::Stage& stage, std::string_view playerType) {
    double ratio = 1;
    if (playerType == "Desktop") {
        const double resolution = std::max(stage.screenResolutionX(), stage.screenResolutionY());
        // At 144 DPI on 1920 x 1080 this is min(1.5, 1.92) = 1.5; at 300 DPI it is min(3.125,
        // 1.92) = 1.92.
        ratio = std::min(stage.dpi() / 96, resolution / 1000);
        // A stage that knows no screen yet keeps design sizes.
        if (!(ratio > 0))
            ratio = 1;
    }
    keptRatio() = ratio;
}

void UIContainer::resetForTesting() {
    keptRatio().reset();
    keptFont().reset();
}

unsigned UIContainer::u(double value) {
    // At ratio 1.5 a value of 3 gives floor(4.5 + 0.5) = 5. Negative results become 0 below,
    // because converting a negative double to unsigned is undefined.
    const double v = std::floor(value * ratio() + 0.5);
    return v > 0 ? static_cast<unsigned>(v) : 0u;
}

double UIContainer::n(double value) {
    return value * ratio();
}

UIContainer::~UIContainer() {
    stopResizes();
}

// The object must already be owned by a shared_ptr, or shared_from_this throws. When the parent
// has no stage, no listener is registered.
void UIContainer::addTo(rt::classic::DisplayObjectContainer& parent) {
    parent.addChild(shared_from_this());
    stopResizes();
    if (rt::classic::Stage* stage = parent.stage()) {
        resizeStage_ = stage;
        // The listener holds a weak pointer; a strong one would keep this object alive for as long
        // as it stayed registered.
        auto weak = weak_from_this();
        resizeListener_ = stage->addEventListener(rt::Event::RESIZE, [weak](rt::Event&) {
            if (auto self = weak.lock())
                static_cast<UIContainer&>(*self).reposition();
        });
    }
}

void UIContainer::dispose() {
    stopResizes();
    removeFromParent();
}

void UIContainer::stopResizes() {
    // The stage outlives what is on it only while this object is there: check it is still alive.
    if (resizeStage_ && resizeListener_ && rt::classic::Stage::current() == resizeStage_)
        resizeStage_->removeEventListener(resizeListener_);
    else if (resizeStage_ && resizeListener_ && stage() == resizeStage_)
        resizeStage_->removeEventListener(resizeListener_);
    resizeStage_ = nullptr;
    resizeListener_ = 0;
}

rt::classic::Stage* UIContainer::anyStage() const {
    rt::classic::Stage* s = stage();
    return s ? s : rt::classic::Stage::current();
}

double UIContainer::stageWidth() const {
    const rt::classic::Stage* s = anyStage();
    return s ? s->stageWidth() : 0;
}

double UIContainer::stageHeight() const {
    const rt::classic::Stage* s = anyStage();
    return s ? s->stageHeight() : 0;
}

} // namespace orvane
