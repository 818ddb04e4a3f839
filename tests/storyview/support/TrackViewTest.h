// The track views' fixture: a match-3 app on the headless display (1080 × 1920 design pixels) on
// a manual clock, with the repository's clouds loaded, and helpers that make zones, entities and
// their views without the track's controllers.
#pragma once

#include "common/PromiseOutcome.h"
#include "match3/controller/app/CMain.h"
#include "shell/support/ShellTest.h"

#include <memory>
#include <string>
#include <vector>

namespace match3 {
class Track;
class TrackAsset;
class TrackEntity;
class TrackZone;
class VTrack;
class VTrackEntityImage;
class VTrackZone;
} // namespace match3
namespace rt {
class Texture;
}

namespace storyview_test {

class TrackViewTest : public shell_testing::ShellTest {
protected:
    TrackViewTest();
    ~TrackViewTest() override;

    // A zone of that height, loaded and empty.
    static std::shared_ptr<match3::TrackZone> zone(const std::string& id, unsigned height);
    // A track whose displayed zones are those given, the first drawn lowest.
    static std::shared_ptr<match3::Track> trackOf(const std::vector<std::shared_ptr<match3::TrackZone>>& displayed);
    // A track view of the stage's size on the app's root, set up with the track, zones added.
    std::shared_ptr<match3::VTrack> trackView(std::shared_ptr<match3::Track> track, double width = 1080,
                                              double height = 1920);
    // A picture entity with the state given over the defaults, in the zone.
    static std::shared_ptr<match3::TrackEntity> entity(match3::TrackZone& zone, const std::string& id,
                                                       orvane::Value state);
    static std::shared_ptr<match3::TrackAsset> asset(unsigned w, unsigned h, double s = 1, int tX = 0, int tY = 0);
    // A picture view of the entity in the zone view, showing the texture (none: a failed load).
    std::shared_ptr<match3::VTrackEntityImage> imageView(match3::VTrackZone& vzone,
                                                         std::shared_ptr<match3::TrackEntity> entity,
                                                         std::shared_ptr<rt::Texture> texture,
                                                         std::shared_ptr<match3::TrackAsset> metrics);
    // A plain texture of that size.
    std::shared_ptr<rt::Texture> texture(unsigned w, unsigned h) const;
    // Advances the clock by seconds.
    void run(double seconds);

    std::shared_ptr<match3::CMain> app;
};

} // namespace storyview_test
