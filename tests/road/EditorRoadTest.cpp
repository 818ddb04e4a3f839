// An author's work in the story editor on zone 1, done with the mouse and with files dropped from
// the desktop: the bakery picked by a click, dragged with Ctrl held, flipped through the choice's
// callout in its sheet and given another picture by a drop on its file prop, then saved; the zone
// the stand-in then holds keeps all of it and nothing else. Published, the game started afterwards
// shows it so. A zone nobody touched saves as it was loaded.
#include "road/support/Road.h"
#include "road/support/Steps.h"

#include "common/SourceRoot.h"
#include "match3/model/track/TrackEntity.h"
#include "match3/view/story/track/VTrackEntity.h"
#include "match3/view/story/track/VTrackEntityImage.h"
#include "match3/view/story/track/VTrackZone.h"
#include "match3/viewcontroller/story/VCTrack.h"
#include "orvane/scene/controls/Callout.h"
#include "orvane/scene/display/Image.h"
#include "pwk/controller/app/CMainPWK.h"
#include "runtime/text/TextField.h"
#include "utils/model/props/Prop.h"
#include "utils/view/vprops/VProp.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

const std::string BAKERY = "bakery#1";

// The view of a zone's entity on screen.
match3::VTrackEntity* entityView(const road::Player& player, const std::string& id) {
    match3::VTrackEntity* found = nullptr;
    player.eachShown([&](rt::DisplayObject& object) {
        if (auto* zone = dynamic_cast<match3::VTrackZone*>(&object); zone && !found)
            for (const auto& view : zone->ventities)
                if (view->entity && view->entity->id == id && view->display)
                    found = view.get();
    });
    return found;
}

road::Spot waitForEntity(road::Player& player, const std::string& id) {
    player.waitUntil("the entity " + id, [&] { return entityView(player, id) != nullptr; });
    return player.spotOf(*entityView(player, id)->display, id);
}

// The field of the prop in the entity's sheet.
std::optional<road::Spot> propSpot(const road::Player& player, const std::string& name) {
    std::optional<road::Spot> found;
    player.eachShown([&](rt::DisplayObject& object) {
        auto* view = dynamic_cast<utils::VProp*>(&object);
        if (!found && view && view->prop && view->prop->name == name && player.tappable(*view))
            found = player.spotOf(*view, "the prop " + name);
    });
    return found;
}

road::Spot waitForProp(road::Player& player, const std::string& name) {
    std::optional<road::Spot> spot;
    player.waitUntil("the prop " + name, [&] { return (spot = propSpot(player, name)).has_value(); });
    return *spot;
}

// A choice of the open callout.
std::optional<road::Spot> calloutChoice(const road::Player& player, const std::string& text) {
    std::optional<road::Spot> found;
    player.eachShown([&](rt::DisplayObject& object) {
        auto* field = dynamic_cast<rt::TextField*>(&object);
        if (found || !field || field->text() != text)
            return;
        for (const rt::DisplayObject* at = field; at; at = at->parent())
            if (dynamic_cast<const orvane::Callout*>(at)) {
                found = player.spotOf(*field, "the choice \"" + text + "\"");
                return;
            }
    });
    return found;
}

// Whether the entity's view shows the file's own picture, as loaded, flipped or not.
bool showsPicture(const road::Player& player, const std::string& id, const std::string& file, bool flipped) {
    const auto* view = dynamic_cast<const match3::VTrackEntityImage*>(entityView(player, id));
    if (!view || !view->image || view->showsMissing() || view->entity->file() != file || view->flip() != flipped)
        return false;
    const auto* views = dynamic_cast<const match3::VCTrack*>(player.game().vctrack.get());
    const auto* loaded = views ? views->loadedAssets(file) : nullptr;
    return loaded && loaded->texture && view->image->texture() == loaded->texture;
}

// The zone's saved versions in the stand-in, oldest first.
std::vector<std::string> zoneVersions(const road::GameData& data, const std::string& id) {
    return data.column("SELECT data FROM content WHERE key = 'track/zone/" + id + "' ORDER BY version");
}

// The bakery picked, dragged 100 to the right and 50 up (half that on the half-size window) with
// Ctrl held, flipped through its choice's callout and given the picture dropped on its file prop.
void editTheBakery(road::Player& author) {
    road::acceptPrivacy(author);
    author.tapButton("Track");
    const road::Spot bakery = waitForEntity(author, BAKERY);
    author.tap(bakery);
    author.waitForText(BAKERY);
    author.hold(SDLK_LCTRL);
    author.drag(bakery.centre, {bakery.centre.x + 50, bakery.centre.y - 25});
    author.release(SDLK_LCTRL);
    author.waitForText("820");

    author.tap(waitForProp(author, "f"));
    std::optional<road::Spot> flipped;
    author.waitUntil("the callout's choices in full",
                     [&] { return (flipped = calloutChoice(author, "y")) && flipped->opacity >= 0.99; });
    // The tab bar's own fade ends too.
    author.frames(30);
    author.expectScreen("road_editor_choice_callout");
    author.tap(*flipped);
    author.waitUntil("the callout closed", [&] { return !calloutChoice(author, "y"); });

    author.dropFiles(waitForProp(author, "file").centre,
                     {testsupport::sourceRoot() / "assets/SD/track/images/bakery.png"});
    author.waitUntil("the bakery's new picture",
                     [&] { return showsPicture(author, BAKERY, "track\\images\\bakery", true); });
}

TEST(EditorRoad, AnEntityOfZoneOneIsPickedDraggedFlippedGivenADroppedPictureAndSaved) {
    road::GameData data;
    road::edit(data, [&](road::Player& author) {
        editTheBakery(author);
        author.expectScreen("road_editor_entity_edited");
        author.tapButton("Save");
        author.waitUntil("the zone saved", [&] { return zoneVersions(data, "1").size() == 2; });
    });
    const auto versions = zoneVersions(data, "1");
    ASSERT_EQ(versions.size(), 2u);
    const Json before = Json::parse(versions[0])["entities"];
    const Json after = Json::parse(versions[1])["entities"];
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (after[i]["i"] == BAKERY)
            EXPECT_EQ(after[i], Json::parse(R"({"i": "bakery#1", "s": {"file": "track\\images\\bakery", "f": "y",
                                               "x": 820, "y": 1350, "pi": "swap", "po": "swap"}})"));
        else
            EXPECT_EQ(after[i], before[i]) << i;
    }
}

TEST(EditorRoad, WhatIsPublishedTheGameShows) {
    road::GameData data;
    const auto liveZone = [&] {
        return data.column("SELECT data FROM content WHERE key = 'track/zone/1' AND live = 1");
    };
    road::edit(data, [&](road::Player& author) {
        editTheBakery(author);
        author.tapButton("Publish");
        author.waitForText("WARNING: Are you sure you want to publish the changes?");
        author.tapButton(author.text("lib.general.ok"));
        author.waitForText("Fetched latest versions. Proceed to publish?");
        author.tapButton(author.text("lib.general.ok"));
        author.waitUntil("the zone published", [&] {
            const auto versions = zoneVersions(data, "1");
            return versions.size() == 2 && liveZone() == std::vector{versions[1]};
        });
    });
    // The player who starts the game afterwards sees the bakery where the author left it, flipped,
    // in its new picture.
    road::play(data, [&](road::Player& player) {
        road::readStory(player);
        player.waitForButton(player.text("lib.general.play"));
        player.waitUntil("the bakery", [&] { return entityView(player, BAKERY) != nullptr; });
        const auto* bakery = entityView(player, BAKERY);
        EXPECT_EQ(bakery->x, 820);
        EXPECT_EQ(bakery->y, 1350);
        EXPECT_TRUE(showsPicture(player, BAKERY, "track\\images\\bakery", true));
        player.expectScreen("road_editor_published_in_game");
    });
}

// A picture dropped on the window at once, before the editor is ready, is let go; the zone nobody
// touched then saves exactly as it was loaded.
TEST(EditorRoad, AnEarlyDropIsLetGoAndAnUntouchedZoneSavesAsItWasLoaded) {
    road::GameData data;
    road::edit(data, [&](road::Player& author) {
        author.dropFiles({300, 300}, {testsupport::sourceRoot() / "assets/SD/track/images/tree.png"});
        road::acceptPrivacy(author);
        author.tapButton("Track");
        waitForEntity(author, BAKERY);
        author.tapButton("Save");
        author.waitUntil("the zone saved", [&] { return zoneVersions(data, "1").size() == 2; });
    });
    const auto versions = zoneVersions(data, "1");
    ASSERT_EQ(versions.size(), 2u);
    EXPECT_EQ(versions[1], versions[0]);
}

} // namespace
