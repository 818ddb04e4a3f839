// Shared set-up of the skeleton tests: a small chest skeleton (a body, a hinged lid, a gem that
// appears, a ribbon mesh; animations "open", "end", "anim" and "idle") over an atlas of plain
// regions, read with the atlas loader.
#pragma once

#include "../display/DisplayTestSupport.h"
#include "runtime/display/TextureAtlas.h"
#include "runtime/skeleton/AtlasAttachmentLoader.h"
#include "runtime/skeleton/SkeletonReader.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace skeleton_test {

// Builds a new document on each call, so a test may edit its copy freely. An ordered_json keeps
// object keys as written, where plain json would sort them, so the dumped text has the order seen
// here. Tests address entries by position, such as bones[2] for the lid or animations[0] for
// "open", and calculate with the numbers: inserting, reordering or retiming anything here means
// going through them.
inline nlohmann::ordered_json chestDocument() {
    return nlohmann::ordered_json::parse(R"({
      "version": 1,
      "bones": [
        {"name": "root"},
        {"name": "body", "parent": "root", "y": -24},
        {"name": "lid", "parent": "body", "x": -32, "y": -22},
        {"name": "gem", "parent": "body", "y": -10}
      ],
      "slots": [
        {"name": "body", "bone": "body", "attachment": "body"},
        {"name": "gem", "bone": "gem"},
        {"name": "ribbon", "bone": "body", "attachment": "ribbon", "color": "ff000080"},
        {"name": "lid", "bone": "lid", "attachment": "lid"}
      ],
      "skins": {"default": {
        "body": {"body": {"width": 64, "height": 44}},
        "gem": {"gem": {"width": 28, "height": 28}},
        "ribbon": {"ribbon": {"type": "mesh", "vertices": [-30, 2, 30, 2, -30, 10, 30, 10],
                              "uvs": [0, 0, 1, 0, 0, 1, 1, 1], "triangles": [0, 1, 2, 1, 3, 2]}},
        "lid": {"lid": {"x": 34, "y": -8, "width": 68, "height": 16}}
      }},
      "events": ["sound_click", "click"],
      "animations": [
        {"name": "open", "duration": 0.5,
         "bones": {"lid": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": -90}]},
                   "gem": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 0, "y": -40}]}},
         "slots": {"gem": {"attachment": [{"time": 0.1, "name": "gem"}]}},
         "events": [{"time": 0.1, "name": "sound_click"}]},
        {"name": "end", "duration": 0.4, "events": [{"time": 0.2, "name": "click"}]},
        {"name": "anim", "duration": 0.6,
         "bones": {"body": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.3, "x": 2, "y": 0.5},
                                      {"time": 0.6, "x": 1, "y": 1}]}},
         "slots": {"ribbon": {"color": [{"time": 0, "color": "ffffffff"}, {"time": 0.6, "color": "00000000"}]}},
         "events": [{"time": 0.3, "name": "click"}]},
        {"name": "idle", "duration": 1}
      ]
    })");
}

// The members build on one another in the order of declaration: the atlas, the loader over it,
// then whatever a derived fixture reads through chest() in its own initializers.
class SkeletonTest : public display_test::SceneTest {
protected:
    // The region names match the attachment names in the document, none of which gives a path of
    // its own; renaming one side alone makes the reading fail.
    std::shared_ptr<rt::TextureAtlas> atlas = std::make_shared<rt::TextureAtlas>(texture(256, 128), R"(<TextureAtlas>
        <SubTexture name="body" x="0" y="0" width="64" height="44"/>
        <SubTexture name="lid" x="64" y="0" width="68" height="16"/>
        <SubTexture name="gem" x="132" y="0" width="28" height="28"/>
        <SubTexture name="ribbon" x="160" y="0" width="32" height="8"/></TextureAtlas>)");
    rt::AtlasAttachmentLoader loader{atlas};

    // Lets rt::SkeletonError through to the caller, which the tests of broken input rely on.
    std::shared_ptr<rt::SkeletonData> read(const std::string& json) { return rt::SkeletonReader(loader).read(json); }
    // Goes through text rather than handing over the parsed document, so the reader's own parsing
    // is part of every test that uses it.
    std::shared_ptr<rt::SkeletonData> chest() { return read(chestDocument().dump()); }
};

} // namespace skeleton_test
