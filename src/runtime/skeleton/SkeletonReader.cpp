/*
 * Turns JSON text into a SkeletonData. SkeletonReader::read bounds the size and nesting of the
 * text, parses it and hands the document to a Reading, which fills the data section by section.
 * Later sections look names up in what earlier ones stored, so the order is fixed: bones, slots,
 * skins, events, animations, with cross-checks run once the sections they compare are complete.
 * The free helpers check single values and carry a path such as "slots[3].bone" along, so that
 * fail can say where reading stopped. A failed check throws, which abandons the half-filled data.
 */
#include "runtime/skeleton/SkeletonReader.h"

#include "runtime/skeleton/SkeletonError.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace rt {

namespace {

using Json = nlohmann::ordered_json;
using R = SkeletonReader;

// Being noreturn lets callers use a value straight after the check, and lets attachment() end in a
// call to this without a return statement.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw SkeletonError(where + ": " + what);
}

// Builds the path of a list entry: at("bones", 2) gives "bones[2]".
std::string at(const std::string& where, std::size_t i) {
    return where + "[" + std::to_string(i) + "]";
}
// Builds the path of a member: at("bones[2]", "parent") gives "bones[2].parent". An empty prefix
// adds no leading dot.
std::string at(const std::string& where, const std::string& key) {
    return where.empty() ? key : where + "." + key;
}

// Nesting is checked before parsing so that a deep document cannot exhaust the stack.
void checkDepth(std::string_view text) {
    // Depth counts the brackets open at this point. A surplus closing bracket takes it below zero,
    // which needs no check here because the parse that follows rejects such text.
    int depth = 0;
    // Brackets inside a string are text and must not count, so the scan tracks whether it is
    // within quotes.
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the character after a backslash, so that an escaped quote does not end the
            // string and an escaped backslash does not hide the quote that follows it.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // The limit itself is allowed: with kMaxDepth at 16, sixteen open brackets pass and
            // the seventeenth fails.
            if (++depth > R::kMaxDepth)
                fail("document", "nested deeper than " + std::to_string(R::kMaxDepth));
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
}

// Returns its argument, so a check can be wrapped around a value where it is used. Callers run it
// before looking members up.
const Json& object(const Json& v, const std::string& where) {
    if (!v.is_object())
        fail(where, "expected an object");
    return v;
}

// The maximum is inclusive and counts entries, so a list of pairs needs twice its number of pairs.
const Json& array(const Json& v, const std::string& where, std::size_t max) {
    if (!v.is_array())
        fail(where, "expected a list");
    if (v.size() > max)
        fail(where, "more than " + std::to_string(max) + " entries");
    return v;
}

// Treats a member set to null like one that is absent, so null selects the default for optional
// members and reports "missing" for required ones. The pointer refers into the document and is
// valid while that lives.
const Json* member(const Json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() || it->is_null() ? nullptr : &*it;
}

// Both bounds are inclusive. Integers and fractions are accepted, numbers written as strings are
// not.
double number(const Json& v, const std::string& where, double lo = -R::kMaxCoordinate, double hi = R::kMaxCoordinate) {
    if (!v.is_number())
        fail(where, "expected a number");
    const double d = v.get<double>();
    // Tested apart from the range because a NaN compares false with both bounds and would pass the
    // check below.
    if (!std::isfinite(d))
        fail(where, "not a finite number");
    if (d < lo || d > hi)
        fail(where, "out of range");
    return d;
}

// The fallback is returned as it is, without a range check, so callers must pass one that suits
// the field.
double number(const Json& obj, const char* key, const std::string& where, double fallback,
              double lo = -R::kMaxCoordinate, double hi = R::kMaxCoordinate) {
    const Json* v = member(obj, key);
    return v ? number(*v, at(where, key), lo, hi) : fallback;
}

// The length is counted in bytes, not characters. Refusing an empty name keeps the empty string
// free to mean "no attachment" in a slot.
std::string name(const Json& v, const std::string& where) {
    if (!v.is_string())
        fail(where, "expected a name");
    std::string s = v.get<std::string>();
    if (s.empty())
        fail(where, "empty name");
    if (s.size() > R::kMaxNameLength)
        fail(where, "name longer than " + std::to_string(R::kMaxNameLength));
    return s;
}

std::string name(const Json& obj, const char* key, const std::string& where) {
    const Json* v = member(obj, key);
    if (!v)
        fail(at(where, key), "missing");
    return name(*v, at(where, key));
}

// Reads four two-digit channels in the order red, green, blue, alpha and scales them to 0 to 1:
// "FF8000FF" gives 1, about 0.502 (128 / 255), 0 and 1.
SkeletonColor color(const Json& v, const std::string& where) {
    if (!v.is_string())
        fail(where, "expected a colour \"RRGGBBAA\"");
    const std::string s = v.get<std::string>();
    // The digits are checked before conversion because std::stoi would throw its own exception on
    // a bad first digit, and would quietly stop at a bad second one.
    if (s.size() != 8 || s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        fail(where, "expected a colour \"RRGGBBAA\"");
    auto channel = [&](int i) { return std::stoi(s.substr(static_cast<std::size_t>(i) * 2, 2), nullptr, 16) / 255.0; };
    return {channel(0), channel(1), channel(2), channel(3)};
}

// The list is required, though it may be empty. The maximum counts single numbers, not pairs, and
// the range is checked on the double before it is narrowed to float.
std::vector<float> floats(const Json& obj, const char* key, const std::string& where, std::size_t max, double lo,
                          double hi) {
    const Json* v = member(obj, key);
    if (!v)
        fail(at(where, key), "missing");
    const Json& list = array(*v, at(where, key), max);
    std::vector<float> out;
    out.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        out.push_back(static_cast<float>(number(list[i], at(at(where, key), i), lo, hi)));
    return out;
}

// Key times lie within the duration, in order.
template <class Key, class Read>
std::vector<Key> keys(const Json& obj, const char* key, const std::string& where, double duration, Read read) {
    // An absent timeline is not an error: it yields no keys.
    std::vector<Key> out;
    const Json* v = member(obj, key);
    if (!v)
        return out;
    const std::string w = at(where, key);
    const Json& list = array(*v, w, R::kMaxKeys);
    double last = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string kw = at(w, i);
        const Json& k = object(list[i], kw);
        Key item;
        // A key without a time sits at 0, so leaving the time out after a key at 0.5 fails as out
        // of order.
        item.time = number(k, "time", kw, 0, 0, duration);
        // Equal times are allowed: 0, 0.5, 0.5 passes while 0.5, 0.2 fails.
        if (item.time < last)
            fail(at(kw, "time"), "before the previous key");
        last = item.time;
        // The callback fills in what is particular to the key type; the time is already set and
        // checked by then.
        read(k, kw, item);
        out.push_back(std::move(item));
    }
    return out;
}

// Holds the state of reading one document. It borrows the loader and the data, which must outlive
// it, and it appends to the data, so it expects to start with an empty one and to read once.
class Reading {
public:
    Reading(AttachmentLoader& loader, SkeletonData& data) : loader_(loader), data_(data) {}

    void read(const Json& doc) {
        object(doc, "document");
        const Json* version = member(doc, "version");
        // The version must be an integer, so 1.0 is refused as well as 2 or "1".
        if (!version || !version->is_number_integer() || version->get<long long>() != 1)
            fail("version", "expected 1");
        bones(doc);
        slots(doc);
        skins(doc);
        // Needs the skins, and so cannot be done while the slots are read.
        checkSetupAttachments();
        // Events must be complete before animations, whose event keys keep the pointers that
        // findEvent returns.
        events(doc);
        animations(doc);
        checkScales();
    }

private:
    // Nested bones multiply their scales: each bone's largest setup scale, times its largest
    // animated factor, along its chain of parents, stays within the limit.
    void checkScales() const {
        // Starts at 1, so keys that shrink a bone do not lower its bound. A bone keyed in several
        // animations keeps the largest factor among them.
        std::vector<double> keyed(data_.bones.size(), 1.0);
        for (const auto& animation : data_.animations)
            for (const Animation::BoneTimeline& tl : animation->bones)
                for (const Animation::PairKey& k : tl.scale)
                    keyed[std::size_t(tl.bone)] = std::max({keyed[std::size_t(tl.bone)], std::abs(k.x), std::abs(k.y)});
        std::vector<double> product(data_.bones.size(), 1.0);
        for (std::size_t i = 0; i < data_.bones.size(); ++i) {
            const BoneData& b = data_.bones[i];
            // Takes the larger axis, and magnitudes because a negative scale mirrors but still
            // enlarges.
            const double own = std::max(std::abs(b.scaleX), std::abs(b.scaleY)) * keyed[i];
            // The parent's product is ready because parents have lower indices. With factors 10
            // and 5 a root reaches 50, a child scaled by -30 reaches 1500, and its own child
            // scaled by 10 reaches 15000, which exceeds the limit of 10000.
            product[i] = (b.parent >= 0 ? product[std::size_t(b.parent)] : 1.0) * own;
            if (product[i] > R::kMaxScaleProduct)
                fail(at("bones", i), "the scales down to bone \"" + b.name + "\" multiply to more than " +
                                         std::to_string(static_cast<long long>(R::kMaxScaleProduct)));
        }
    }

    // A bone's position in the list becomes its index, which slots, timelines and children store.
    // The section is required and must hold at least one bone; several may be without a parent.
    void bones(const Json& doc) {
        const Json* v = member(doc, "bones");
        if (!v)
            fail("bones", "missing");
        const Json& list = array(*v, "bones", R::kMaxBones);
        if (list.empty())
            fail("bones", "a skeleton needs a bone");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string w = at("bones", i);
            const Json& b = object(list[i], w);
            BoneData bone;
            bone.name = name(b, "name", w);
            if (data_.findBone(bone.name) >= 0)
                fail(at(w, "name"), "duplicate bone \"" + bone.name + "\"");
            if (const Json* p = member(b, "parent")) {
                const std::string parent = name(*p, at(w, "parent"));
                // The bone is not yet in the data, so one that names itself as parent fails here
                // too.
                bone.parent = data_.findBone(parent);
                // Parents come first, which also rules out cycles.
                if (bone.parent < 0)
                    fail(at(w, "parent"), "unknown bone \"" + parent + "\"");
            }
            bone.x = number(b, "x", w, 0);
            bone.y = number(b, "y", w, 0);
            bone.rotation = number(b, "rotation", w, 0);
            // An absent scale is 1. Zero and negative scales are accepted; how far large ones may
            // multiply is checked at the end by checkScales.
            bone.scaleX = number(b, "scaleX", w, 1);
            bone.scaleY = number(b, "scaleY", w, 1);
            data_.bones.push_back(std::move(bone));
        }
    }

    // Slots are optional and keep the document's order; their index is part of the key under which
    // skins store attachments.
    void slots(const Json& doc) {
        const Json* v = member(doc, "slots");
        if (!v)
            return;
        const Json& list = array(*v, "slots", R::kMaxSlots);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string w = at("slots", i);
            const Json& s = object(list[i], w);
            SlotData slot;
            slot.name = name(s, "name", w);
            if (data_.findSlot(slot.name) >= 0)
                fail(at(w, "name"), "duplicate slot \"" + slot.name + "\"");
            const std::string bone = name(s, "bone", w);
            slot.bone = data_.findBone(bone);
            if (slot.bone < 0)
                fail(at(w, "bone"), "unknown bone \"" + bone + "\"");
            if (const Json* c = member(s, "color"))
                slot.color = color(*c, at(w, "color"));
            // Only the name is stored here, since no skin has been read yet; checkSetupAttachments
            // resolves it later.
            if (const Json* a = member(s, "attachment"))
                slot.attachment = name(*a, at(w, "attachment"));
            data_.slots.push_back(std::move(slot));
        }
    }

    void skins(const Json& doc) {
        // The default skin exists even when the document has none, and it comes first whatever its
        // place in the document. checkSetupAttachments relies on finding it at the front.
        data_.skins.push_back(Skin{"default", {}});
        const Json* v = member(doc, "skins");
        if (!v)
            return;
        object(*v, "skins");
        // Counts the listed skins. With 64 listed and none called "default", the data holds 65.
        if (v->size() > R::kMaxSkins)
            fail("skins", "more than " + std::to_string(R::kMaxSkins) + " skins");
        for (const auto& [skinName, slotMap] : v->items()) {
            const std::string w = at("skins", skinName);
            // Object keys arrive as plain strings; wrapping one in a Json value puts it through
            // the same empty and length checks as other names.
            name(Json(skinName), w);
            if (skinName != "default")
                data_.skins.push_back(Skin{skinName, {}});
            // The reference stays valid through this pass of the loop because the next skin is
            // added only at the start of the next pass.
            Skin& skin = skinName == "default" ? data_.skins.front() : data_.skins.back();
            for (const auto& [slotName, attachments] : object(slotMap, w).items()) {
                const std::string sw = at(w, slotName);
                const int slot = data_.findSlot(slotName);
                if (slot < 0)
                    fail(sw, "unknown slot \"" + slotName + "\"");
                for (const auto& [attachmentName, entry] : object(attachments, sw).items()) {
                    const std::string aw = at(sw, attachmentName);
                    name(Json(attachmentName), aw);
                    // The count runs over all skins together, and rises before the loader is
                    // asked, so attachments it declines count too.
                    if (++attachmentCount_ > R::kMaxAttachments)
                        fail(aw, "more than " + std::to_string(R::kMaxAttachments) + " attachments");
                    // A null from the loader leaves the attachment out without an error. A slot or
                    // key that names it then fails its own check, unless, for a key, another skin
                    // has that name for the slot.
                    if (auto a = attachment(skin, attachmentName, object(entry, aw), aw))
                        skin.attachments[{slot, attachmentName}] = std::move(a);
                }
            }
        }
    }

    // Creates one attachment through the loader and fills in its geometry. Returns null only when
    // the loader does; bad values throw.
    std::shared_ptr<Attachment> attachment(const Skin& skin, const std::string& attachmentName, const Json& a,
                                           const std::string& w) {
        std::string type = "region";
        if (const Json* t = member(a, "type"))
            type = name(*t, at(w, "type"));
        std::string path = attachmentName;
        if (const Json* p = member(a, "path"))
            path = name(*p, at(w, "path"));
        if (type == "region") {
            // The loader is asked before the numbers are read, so the numbers of a declined region
            // go unchecked. Meshes and bounding boxes are checked first.
            auto region = loader_.newRegionAttachment(skin, attachmentName, path);
            if (!region)
                return nullptr;
            region->x = number(a, "x", w, 0);
            region->y = number(a, "y", w, 0);
            region->rotation = number(a, "rotation", w, 0);
            region->scaleX = number(a, "scaleX", w, 1);
            region->scaleY = number(a, "scaleY", w, 1);
            region->width = number(a, "width", w, 0, 0, R::kMaxCoordinate);
            region->height = number(a, "height", w, 0, 0, R::kMaxCoordinate);
            return region;
        }
        if (type == "mesh") {
            // The limit is twice the vertex count because the list is flat: 4096 vertices take
            // 8192 numbers.
            std::vector<float> vertices =
                floats(a, "vertices", w, 2 * R::kMaxMeshVertices, -R::kMaxCoordinate, R::kMaxCoordinate);
            if (vertices.size() % 2 != 0)
                fail(at(w, "vertices"), "expected x, y pairs");
            std::vector<float> uvs = floats(a, "uvs", w, 2 * R::kMaxMeshVertices, 0, 1);
            if (uvs.size() != vertices.size())
                fail(at(w, "uvs"), "expected one pair per vertex");
            const Json* t = member(a, "triangles");
            if (!t)
                fail(at(w, "triangles"), "missing");
            const Json& list = array(*t, at(w, "triangles"), 3 * R::kMaxTriangles);
            if (list.size() % 3 != 0)
                fail(at(w, "triangles"), "expected index triples");
            // Sixteen bits are enough, since kMaxMeshVertices keeps the highest index at 4095.
            std::vector<std::uint16_t> triangles;
            triangles.reserve(list.size());
            const std::size_t n = vertices.size() / 2;
            for (std::size_t i = 0; i < list.size(); ++i) {
                // The integer test comes first because converting 1.5 would truncate it to 1, and
                // converting a string would throw the JSON library's exception instead of a
                // SkeletonError. With no vertices no index passes, so such a mesh must have no
                // triangles.
                if (!list[i].is_number_integer() || list[i].get<long long>() < 0 ||
                    static_cast<std::size_t>(list[i].get<long long>()) >= n)
                    fail(at(at(w, "triangles"), i), "not a vertex index");
                triangles.push_back(static_cast<std::uint16_t>(list[i].get<long long>()));
            }
            auto mesh = loader_.newMeshAttachment(skin, attachmentName, path);
            if (!mesh)
                return nullptr;
            mesh->vertices = std::move(vertices);
            mesh->uvs = std::move(uvs);
            mesh->triangles = std::move(triangles);
            return mesh;
        }
        if (type == "boundingBox") {
            std::vector<float> vertices =
                floats(a, "vertices", w, 2 * R::kMaxMeshVertices, -R::kMaxCoordinate, R::kMaxCoordinate);
            if (vertices.size() % 2 != 0)
                fail(at(w, "vertices"), "expected x, y pairs");
            auto box = loader_.newBoundingBoxAttachment(skin, attachmentName);
            if (!box)
                return nullptr;
            box->vertices = std::move(vertices);
            return box;
        }
        fail(at(w, "type"), "unknown attachment type \"" + type + "\"");
    }

    // True when at least one skin has the attachment for this slot. Animation keys use this looser
    // test, so they may name attachments found outside the default skin.
    bool slotHas(int slot, const std::string& attachmentName) const {
        for (const Skin& skin : data_.skins)
            if (skin.find(slot, attachmentName))
                return true;
        return false;
    }

    void checkSetupAttachments() const {
        for (std::size_t i = 0; i < data_.slots.size(); ++i) {
            const SlotData& s = data_.slots[i];
            // An empty name means the slot starts with nothing shown. Otherwise the default skin
            // itself must have the attachment; finding it in another skin is not enough.
            if (!s.attachment.empty() && !data_.skins.front().find(static_cast<int>(i), s.attachment))
                fail(at(at("slots", i), "attachment"), "no attachment \"" + s.attachment + "\" in the default skin");
        }
    }

    void events(const Json& doc) {
        const Json* v = member(doc, "events");
        if (!v)
            return;
        const Json& list = array(*v, "events", R::kMaxEvents);
        for (std::size_t i = 0; i < list.size(); ++i) {
            std::string n = name(list[i], at("events", i));
            // Names must be unique because animation keys refer to events by name.
            if (data_.findEvent(n))
                fail(at("events", i), "duplicate event \"" + n + "\"");
            data_.events.push_back(EventData{std::move(n)});
        }
    }

    void animations(const Json& doc) {
        const Json* v = member(doc, "animations");
        if (!v)
            return;
        const Json& list = array(*v, "animations", R::kMaxAnimations);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string w = at("animations", i);
            const Json& a = object(list[i], w);
            const std::string n = name(a, "name", w);
            if (data_.findAnimation(n))
                fail(at(w, "name"), "duplicate animation \"" + n + "\"");
            // Checked apart because number() would replace an absent duration with its fallback of
            // 0. A duration written as 0 is accepted, and then key times must be 0 as well.
            if (!member(a, "duration"))
                fail(at(w, "duration"), "missing");
            auto animation = std::make_shared<Animation>(n, number(a, "duration", w, 0, 0, R::kMaxDuration));
            // The duration is already set in the animation, as the three calls use it as the upper
            // bound for key times.
            animationBones(*animation, a, w);
            animationSlots(*animation, a, w);
            animationEvents(*animation, a, w);
            data_.animations.push_back(std::move(animation));
        }
    }

    void animationBones(Animation& animation, const Json& a, const std::string& w) {
        const Json* v = member(a, "bones");
        if (!v)
            return;
        const std::string bw = at(w, "bones");
        // Bones without an entry simply get no timeline; an entry for an unknown bone is an error.
        for (const auto& [boneName, timelines] : object(*v, bw).items()) {
            const std::string tw = at(bw, boneName);
            Animation::BoneTimeline tl;
            tl.bone = data_.findBone(boneName);
            if (tl.bone < 0)
                fail(tw, "unknown bone \"" + boneName + "\"");
            object(timelines, tw);
            const double d = animation.duration();
            tl.rotate = keys<Animation::AngleKey>(timelines, "rotate", tw, d,
                                                  [](const Json& k, const std::string& kw, Animation::AngleKey& out) {
                                                      out.angle = number(k, "angle", kw, 0);
                                                  });
            // Makes a reader for x, y keys whose absent axis takes the given fallback. Translation
            // uses 0 and scale uses 1, so a scale key with just "x": 2 reads as 2, 1 and not 2, 0.
            auto pair = [](double fallback) {
                return [fallback](const Json& k, const std::string& kw, Animation::PairKey& out) {
                    out.x = number(k, "x", kw, fallback);
                    out.y = number(k, "y", kw, fallback);
                };
            };
            tl.translate = keys<Animation::PairKey>(timelines, "translate", tw, d, pair(0));
            tl.scale = keys<Animation::PairKey>(timelines, "scale", tw, d, pair(1));
            animation.bones.push_back(std::move(tl));
        }
    }

    void animationSlots(Animation& animation, const Json& a, const std::string& w) {
        const Json* v = member(a, "slots");
        if (!v)
            return;
        const std::string sw = at(w, "slots");
        for (const auto& [slotName, timelines] : object(*v, sw).items()) {
            const std::string tw = at(sw, slotName);
            Animation::SlotTimeline tl;
            tl.slot = data_.findSlot(slotName);
            if (tl.slot < 0)
                fail(tw, "unknown slot \"" + slotName + "\"");
            object(timelines, tw);
            const double d = animation.duration();
            tl.color = keys<Animation::ColorKey>(timelines, "color", tw, d,
                                                 [](const Json& k, const std::string& kw, Animation::ColorKey& out) {
                                                     // A color key has no default, so leaving the color
                                                     // out, or setting it to null, is an error.
                                                     const Json* c = member(k, "color");
                                                     if (!c)
                                                         fail(at(kw, "color"), "missing");
                                                     out.color = color(*c, at(kw, "color"));
                                                 });
            const int slot = tl.slot;
            // Clang 14 cannot capture a structured binding in a lambda.
            const std::string& named = slotName;
            tl.attachment = keys<Animation::AttachmentKey>(
                timelines, "attachment", tw, d,
                [&](const Json& k, const std::string& kw, Animation::AttachmentKey& out) {
                    // Here null and absent differ, which member() cannot tell apart: null is a
                    // deliberate "show nothing" and leaves the key's name unset, while a key with
                    // no name at all is refused.
                    if (!k.contains("name"))
                        fail(at(kw, "name"), "missing (null shows nothing)");
                    if (const Json* n = member(k, "name")) {
                        out.name = name(*n, at(kw, "name"));
                        // Checked against the slot as well as the name, because an attachment is
                        // stored per slot and the same name may exist for one slot and not for
                        // another.
                        if (!slotHas(slot, out.name))
                            fail(at(kw, "name"), "no attachment \"" + out.name + "\" for slot \"" + named + "\"");
                    }
                });
            animation.slots.push_back(std::move(tl));
        }
    }

    void animationEvents(Animation& animation, const Json& a, const std::string& w) {
        animation.events = keys<SkeletonEvent>(a, "events", w, animation.duration(),
                                               [&](const Json& k, const std::string& kw, SkeletonEvent& out) {
                                                   const std::string n = name(k, "name", kw);
                                                   // The key refers to the event in the data by pointer
                                                   // instead of holding a copy of the name, so it
                                                   // depends on that data staying alive.
                                                   out.data = data_.findEvent(n);
                                                   if (!out.data)
                                                       fail(at(kw, "name"), "unknown event \"" + n + "\"");
                                               });
    }

    AttachmentLoader& loader_;
    SkeletonData& data_;
    // A running total across skins, which is why it is a member and not a local of skins().
    std::size_t attachmentCount_ = 0;
};

} // namespace

// The steps go from cheap to costly: size, then nesting, then the parse, then the content.
std::shared_ptr<SkeletonData> SkeletonReader::read(std::string_view json) const {
    if (json.size() > kMaxBytes)
        fail("document", "larger than " + std::to_string(kMaxBytes) + " bytes");
    checkDepth(json);
    // The last argument turns off the parser's exceptions, so malformed text comes back as a
    // discarded value and is reported as a SkeletonError like other faults.
    Json doc = Json::parse(json.begin(), json.end(), nullptr, false);
    if (doc.is_discarded())
        fail("document", "not well-formed JSON");
    // Held locally until reading succeeds, so an exception on the way releases it and the caller
    // gets no partial skeleton.
    auto data = std::make_shared<SkeletonData>();
    Reading(*loader_, *data).read(doc);
    return data;
}

} // namespace rt
