// The overlay of one selected entity in the editor, at the entity's drawn anchor: with details an
// outline frame of its box, a magenta silhouette of its picture, the two isometric ground lines
// through its tip and a label of its id and groups; without, a plain translucent box. A red line
// shows the height of a raised entity. It takes no touches.
#pragma once

#include "match3/view/ui/VContainer.h"

#include <cmath>
#include <memory>

namespace orvane {
class Image;
class Text;
} // namespace orvane
namespace rt {
class Quad;
}

namespace match3 {

class TrackEntity;
class VTrackEntity;

class VTrackEntityEditorInfo : public VContainer {
public:
    struct Data {
        VTrackEntity* ventity = nullptr;
        bool includeDetails = true;
        bool includeLabel = true;
    };

    // Thickness of the outline's frame.
    static constexpr double BORDER = 4;
    // A ground line rising to the right.
    static inline const double ROTATION = -std::atan(25.0 / 43.0);

    explicit VTrackEntityEditorInfo(CMain* cmain);
    ~VTrackEntityEditorInfo() override;

    VTrackEntity* ventity = nullptr;
    std::shared_ptr<TrackEntity> entity;
    bool includeDetails = true;
    bool includeLabel = true;
    std::shared_ptr<orvane::Text> label;
    std::shared_ptr<orvane::Image> clone;
    std::shared_ptr<rt::Quad> outline;
    std::shared_ptr<rt::Quad> outlineMask;
    std::shared_ptr<rt::Quad> lineUp;
    std::shared_ptr<rt::Quad> lineDown;
    std::shared_ptr<rt::Quad> lineZ;

    // Builds the parts, then update. Throws std::logic_error without an entity view.
    void setup(const Data& data);
    using VContainer::setup;
    // Every part from the entity view's current metrics.
    void update();
    // At (ex, ey − ez), the height line for ez.
    void updatePosition(double ex, double ey, double ez);

    // "id" or "id(group,group)".
    static std::string labelText(const TrackEntity& entity);

private:
    void updateHeight(double ez);
};

} // namespace match3
