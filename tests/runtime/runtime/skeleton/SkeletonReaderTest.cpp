/*
 * Checks the skeleton reader mainly through the shared chest document. Two tests read it unchanged
 * and look at the resulting data and at the vertices a posed skeleton yields. The broken-document
 * table spoils one thing per case in a new copy and expects an rt::SkeletonError whose text names
 * the place. The last table feeds raw text, to reach the checks made on the document as a whole.
 */
#include "SkeletonTestSupport.h"
#include "runtime/skeleton/MeshAttachment.h"
#include "runtime/skeleton/RegionAttachment.h"
#include "runtime/skeleton/Skeleton.h"
#include "runtime/skeleton/SkeletonError.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

class SkeletonReaderTest : public skeleton_test::SkeletonTest {};

} // namespace

TEST_F(SkeletonReaderTest, ReadsBonesSlotsAttachmentsAndAnimationsInOrder) {
    const auto data = chest();
    ASSERT_EQ(data->bones.size(), 4u);
    // Parents are held as indices into bones, which keeps the document's order; entry 2 is the
    // lid.
    EXPECT_EQ(data->bones[2].parent, data->findBone("body"));
    // The ribbon's colour is written "ff000080" with alpha as the last pair, and hexadecimal 80 is
    // 128.
    EXPECT_EQ(data->slots[2].color.a, 128 / 255.0);
    std::vector<std::string> names;
    for (const auto& a : data->animations)
        names.push_back(a->name());
    // The order of the document, not an alphabetical one.
    EXPECT_EQ(names, (std::vector<std::string>{"open", "end", "anim", "idle"}));
    EXPECT_EQ(data->findAnimation("end")->duration(), 0.4);
    EXPECT_EQ(data->findAnimation("open")->events.at(0).data->name, "sound_click");
    // Attachments are found by slot index and name; 2 is the ribbon's slot. The cast gives null
    // for any other attachment type, which the assertion below catches before mesh is used.
    const auto* mesh = dynamic_cast<const rt::MeshAttachment*>(data->defaultSkin()->find(2, "ribbon"));
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->texture(), atlas->getTexture("ribbon"));
    EXPECT_EQ(mesh->triangles.size(), 6u);
}

TEST_F(SkeletonReaderTest, PosesBonesThroughTheirParents) {
    rt::Skeleton skeleton(chest());
    const auto data = skeleton.dataPtr();
    // Held by reference, so the second computeVertices below sees the transform that
    // updateWorldTransform has refreshed by then.
    const auto& lidBone = skeleton.bones()[static_cast<std::size_t>(data->findBone("lid"))];
    // Slot 3 is the lid, whose attachment names no type in the document and is therefore read as a
    // region; the static cast depends on that.
    const auto* lid = static_cast<const rt::RegionAttachment*>(skeleton.slots()[3].attachment);
    std::array<rt::MeshVertex, 4> quad;
    lid->computeVertices(lidBone.world, quad);
    // The hinge sits at (-32, -46): the lid spans from it to the right, above it.
    EXPECT_FLOAT_EQ(quad[0].x, -32);
    // The body at y -24 and the lid at -22 put the hinge at -46. The picture's centre lies 34
    // right of and 8 above it, at (2, -54), so 68 by 16 spans x from -32 to 36 and y from -62 to
    // -46. Corner 0 is the top left, corner 3 the bottom right.
    EXPECT_FLOAT_EQ(quad[0].y, -62);
    EXPECT_FLOAT_EQ(quad[3].x, 36);
    EXPECT_FLOAT_EQ(quad[3].y, -46);
    // Opened a quarter turn anticlockwise about the hinge: the far corner stands above it.
    data->findAnimation("open")->apply(skeleton, 1, false);
    // Applying an animation changes the bones' own values only; without this call lidBone.world
    // would still describe the closed lid.
    skeleton.updateWorldTransform();
    lid->computeVertices(lidBone.world, quad);
    // This corner lay 68 to the right of the hinge and level with it, so a quarter turn puts it 68
    // straight above.
    EXPECT_NEAR(quad[3].x, -32, 1e-4);
    EXPECT_NEAR(quad[3].y, -46 - 68, 1e-4);
    // The gem slot shows nothing until the animation switches its attachment in.
    EXPECT_NE(skeleton.slots()[1].attachment, nullptr);
    // The document gives the gem slot no attachment, so going back to the setup pose empties it
    // again.
    skeleton.setToSetupPose();
    EXPECT_EQ(skeleton.slots()[1].attachment, nullptr);
}

TEST_F(SkeletonReaderTest, BrokenDocumentsFailWithAnErrorNamingTheFault) {
    struct Case {
        const char* what;
        std::function<void(Json&)> breakIt;
        // Only a part of the expected text: the error may say more around it.
        const char* message;
    };
    const std::vector<Case> cases = {
        {"wrong version", [](Json& d) { d["version"] = 2; }, "version: expected 1"},
        {"no bones", [](Json& d) { d.erase("bones"); }, "bones: missing"},
        {"a parent after its child", [](Json& d) { std::swap(d["bones"][0], d["bones"][1]); },
         "bones[0].parent: unknown bone \"root\""},
        {"a duplicate bone", [](Json& d) { d["bones"][3]["name"] = "lid"; }, "bones[3].name: duplicate bone \"lid\""},
        {"too many bones",
         [](Json& d) {
             // Four bones are there already, which makes 304. The names differ from each other, so
             // the count is what gets reported and not a duplicate.
             for (int i = 0; i < 300; ++i)
                 d["bones"].push_back(Json{{"name", "b" + std::to_string(i)}});
         },
         "bones: more than 256 entries"},
        {"a huge coordinate", [](Json& d) { d["bones"][1]["y"] = 1e300; }, "bones[1].y: out of range"},
        {"nested scales that multiply past the limit",
         [](Json& d) {
             // The product grows down the chain: 30 at the root, 900 at the body, 27000 at the
             // lid. The lid is the first past 10000, hence bones[2] in the message.
             for (Json& bone : d["bones"])
                 bone["scaleX"] = 30; // each fine, 27000 three bones down
         },
         "bones[2]: the scales down to bone \"lid\" multiply to more than 10000"},
        {"an animated scale that multiplies past the limit",
         [](Json& d) {
             // The two factors are on different axes and one is negative. Taken alone, y reaches
             // no more than 200 * 1 and x only 1 * 80, so the error shows that the limit combines
             // sizes across the axes: 200 * 80 = 16000. It also counts animation keys, not just
             // the setup pose.
             d["bones"][0]["scaleY"] = -200;
             d["animations"][2]["bones"]["body"]["scale"][1]["x"] = 80;
         },
         "bones[1]: the scales down to bone \"body\" multiply to more than 10000"},
        {"a number as text", [](Json& d) { d["bones"][1]["x"] = "3"; }, "bones[1].x: expected a number"},
        {"a slot on an unknown bone", [](Json& d) { d["slots"][0]["bone"] = "tail"; },
         "slots[0].bone: unknown bone \"tail\""},
        {"a broken colour", [](Json& d) { d["slots"][0]["color"] = "ff00zz00"; }, "slots[0].color: expected a colour"},
        {"a setup attachment no skin has", [](Json& d) { d["slots"][0]["attachment"] = "ghost"; },
         "slots[0].attachment: no attachment \"ghost\" in the default skin"},
        {"a skin of an unknown slot", [](Json& d) { d["skins"]["default"]["tail"] = Json::object(); },
         "skins.default.tail: unknown slot \"tail\""},
        {"an unknown attachment type", [](Json& d) { d["skins"]["default"]["body"]["body"]["type"] = "sprite"; },
         "skins.default.body.body.type: unknown attachment type \"sprite\""},
        {"a picture the atlas lacks", [](Json& d) { d["skins"]["default"]["body"]["body"]["path"] = "chair"; },
         "no region \"chair\" in the atlas"},
        {"a triangle past the vertices", [](Json& d) { d["skins"]["default"]["ribbon"]["ribbon"]["triangles"][4] = 4; },
         "skins.default.ribbon.ribbon.triangles[4]: not a vertex index"},
        {"a negative triangle index", [](Json& d) { d["skins"]["default"]["ribbon"]["ribbon"]["triangles"][0] = -1; },
         "skins.default.ribbon.ribbon.triangles[0]: not a vertex index"},
        {"texture coordinates short of the vertices",
         [](Json& d) { d["skins"]["default"]["ribbon"]["ribbon"]["uvs"].erase(0); },
         "skins.default.ribbon.ribbon.uvs: expected one pair per vertex"},
        {"a negative duration", [](Json& d) { d["animations"][1]["duration"] = -1; },
         "animations[1].duration: out of range"},
        {"a missing duration", [](Json& d) { d["animations"][1].erase("duration"); },
         "animations[1].duration: missing"},
        {"a duplicate animation", [](Json& d) { d["animations"][1]["name"] = "open"; },
         "animations[1].name: duplicate animation \"open\""},
        {"a key past the duration", [](Json& d) { d["animations"][0]["bones"]["lid"]["rotate"][1]["time"] = 0.6; },
         "animations[0].bones.lid.rotate[1].time: out of range"},
        {"keys out of order",
         [](Json& d) {
             // Both times lie within the duration of 0.5, so the range check passes and the order
             // of the keys is the only fault.
             d["animations"][0]["bones"]["lid"]["rotate"][0]["time"] = 0.3;
             d["animations"][0]["bones"]["lid"]["rotate"][1]["time"] = 0;
         },
         "animations[0].bones.lid.rotate[1].time: before the previous key"},
        {"a timeline of an unknown bone",
         [](Json& d) {
             d["animations"][0]["bones"]["tail"] = Json{{"rotate", Json::array()}};
         },
         "animations[0].bones.tail: unknown bone \"tail\""},
        {"a switch to an attachment the slot lacks",
         [](Json& d) { d["animations"][0]["slots"]["gem"]["attachment"][0]["name"] = "lid"; },
         "animations[0].slots.gem.attachment[0].name: no attachment \"lid\" for slot \"gem\""},
        {"an undeclared event", [](Json& d) { d["animations"][2]["events"][0]["name"] = "boom"; },
         "animations[2].events[0].name: unknown event \"boom\""},
        {"an empty name", [](Json& d) { d["animations"][3]["name"] = ""; }, "animations[3].name: empty name"},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so one fault can't hide behind another.
        Json doc = skeleton_test::chestDocument();
        c.breakIt(doc);
        try {
            read(doc.dump());
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << c.what << ": read without error";
        } catch (const rt::SkeletonError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

TEST_F(SkeletonReaderTest, HostileTextIsRefusedBeforeParsing) {
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    // The nested text is balanced, which leaves its depth as the fault. The large one is a single
    // byte over the limit and all blanks: it is no JSON either, so getting the size message shows
    // that the size is checked first.
    const std::vector<Case> cases = {
        {"not JSON", "{\"version\": 1, \"bones\": [", "document: not well-formed JSON"},
        {"a list", "[]", "document: expected an object"},
        {"deep nesting", std::string(100000, '[') + std::string(100000, ']'), "document: nested deeper than 16"},
        {"too large", std::string(rt::SkeletonReader::kMaxBytes + 1, ' '), "document: larger than"},
    };
    for (const Case& c : cases) {
        try {
            read(c.text);
            ADD_FAILURE() << c.what << ": read without error";
        } catch (const rt::SkeletonError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
}
