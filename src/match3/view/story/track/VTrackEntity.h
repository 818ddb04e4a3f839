// The view of one track entity: the display made from the entity's current state and its file's
// metrics, placed at (x, y − z) in its zone's entity layer, with the numbers the depth order reads
// and the editor's selection overlay. The kinds make the display.
#pragma once

#include "orvane/promise/Promise.h"
#include "orvane/utils/Value.h"
#include "runtime/signal/Signal.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace orvane {
class SkeletalAsset;
}
namespace rt {
class DisplayObject;
class DisplayObjectContainer;
class Texture;
class Tween;
} // namespace rt

namespace match3 {

class CMain;
class TrackAsset;
class TrackEntity;
class VTrackEntityEditorInfo;
class VTrackZone;

// What loading a state's file gave: the picture (or the missing one) or the skeleton, and the
// file's metrics. They ride beside the state because they are never written.
struct TrackStateAssets {
    std::shared_ptr<rt::Texture> texture;
    std::shared_ptr<orvane::SkeletalAsset> asset;
    std::shared_ptr<TrackAsset> trackAsset;
};

class VTrackEntity : public std::enable_shared_from_this<VTrackEntity> {
public:
    // The slope of the isometric grid, 25/43.
    static constexpr double ISO_RATIO = 25.0 / 43.0;
    // The picture shown for a file that did not load; only the editor loads one.
    static inline std::shared_ptr<rt::Texture> TEXTURE_MISSING;
    // The lowest alpha of the fade and land transitions: 0, and 0.5 in editor mode.
    static double MIN_ALPHA();

    explicit VTrackEntity(CMain* cmain);
    virtual ~VTrackEntity();
    VTrackEntity(const VTrackEntity&) = delete;
    VTrackEntity& operator=(const VTrackEntity&) = delete;

    CMain* const cmain;
    std::shared_ptr<TrackEntity> entity;
    VTrackZone* vzone = nullptr;
    // The layer the display is in.
    rt::DisplayObjectContainer* parent = nullptr;
    std::shared_ptr<rt::DisplayObject> display;
    // The selection overlay; none unless selected.
    std::shared_ptr<VTrackEntityEditorInfo> info;
    // The loaded picture and metrics of the current state.
    TrackStateAssets assets;
    std::shared_ptr<TrackAsset> trackAsset;

    // Whole track pixels: the state's values rounded, halves up.
    int x = 0;
    int y = 0;
    int z = 0;
    // The state's "l" wrapped to 32 bits: −1 is held as 4294967295.
    std::uint32_t layer = 0;
    // The asset's metrics.
    double scale = 1;
    unsigned width = 0;
    unsigned height = 0;
    unsigned scaledWidth = 0;
    unsigned scaledHeight = 0;
    std::uint64_t area = 0;
    // The ground tip from the anchor, scaled, mirrored with the entity.
    double tipX = 0;
    double tipY = 0;
    // The last transitions of each direction, and where the next flight starts.
    std::shared_ptr<rt::Tween> tweenPlayIn;
    std::shared_ptr<rt::Tween> tweenPlayOut;
    std::optional<double> flyStartX;
    std::optional<double> flyStartY;
    // The pending end of the animation being played; none for pictures.
    std::optional<orvane::Promise<bool>> promise;

    int yz() const { return y - z; }

    bool visible() const { return visible_; }
    void setVisible(bool value);
    bool flip() const { return flip_; }
    void setFlip(bool value);
    // 1 for pictures, 0.5 for skeletons.
    double scaleReference() const { return _scaleReference; }

    // Takes the entity; the display comes with setupDisplay.
    virtual void setup(std::shared_ptr<TrackEntity> value);
    // createDisplay, then applyState.
    void setupDisplay();
    // Appends the display (and the overlay) to the layer; remove takes them out.
    void add(rt::DisplayObjectContainer& layer);
    void remove();
    // The whole current state with the metrics of `assets`.
    virtual void applyState();
    // The whole current state after the change was merged into it. The visibility is set only
    // when the change names it: every entity's state holds "v", and a change without it leaves
    // the alpha a fade or a landing left.
    void applyChange(const orvane::Value& change);
    // The display and the overlay at (x, y − z).
    void updatePosition();
    // Whether the view can show the state, or must be replaced.
    virtual bool isCompatibleWith(const orvane::Value& state) const;

    // The transitions "fade", "swap", "fly" and "land"; immediate or any other type plays nothing
    // and resolves at once. A new one first ends the previous one of its direction.
    virtual orvane::Promise<bool> playIn(const std::string& type, bool immediate, double delay = 0, bool wait = false);
    virtual orvane::Promise<bool> playOut(const std::string& type, bool immediate, double delay = 0);
    // The display's scale when no transition acts on it.
    double normalScaleX() const;
    double normalScaleY() const;

    // The editor's overlay, in the target or the view's own layer: full with details, a plain
    // box without; the label only with details.
    void select(rt::DisplayObjectContainer* target = nullptr, bool details = true, bool label = true);
    void unselect();

    virtual void dispose();

protected:
    virtual std::shared_ptr<rt::DisplayObject> createDisplay();
    // The file's loaded assets from the track view-controller, when it has them.
    void takeLoadedAssets();

    // Each sets the display's starting values and returns its tween, or none.
    std::shared_ptr<rt::Tween> fadeOut();
    std::shared_ptr<rt::Tween> fadeIn();
    std::shared_ptr<rt::Tween> swapOut();
    std::shared_ptr<rt::Tween> swapIn();
    std::shared_ptr<rt::Tween> flyOut();
    std::shared_ptr<rt::Tween> flyIn();
    std::shared_ptr<rt::Tween> landOut();
    std::shared_ptr<rt::Tween> landIn();

    double _scaleReference = 1;

private:
    orvane::Promise<bool> play(std::shared_ptr<rt::Tween>& last, std::shared_ptr<rt::Tween> tween, double delay);

    bool visible_ = true;
    bool flip_ = false;
    // The change being applied; none when the whole state is.
    const orvane::Value* change_ = nullptr;
    // The editor's signals this view applies its state again on: the mode switch and the change
    // of its record's metrics.
    void listenToRecord(const std::shared_ptr<TrackAsset>& record);
    void stopListening();
    std::weak_ptr<rt::Signal<>> modeSignal_;
    rt::SlotId modeSlot_ = 0;
    std::weak_ptr<TrackAsset> listenedRecord_;
    rt::SlotId recordSlot_ = 0;
    bool disposed_ = false;
};

} // namespace match3
