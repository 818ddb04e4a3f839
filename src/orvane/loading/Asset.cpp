/*
 * Holds loaded content as a kind tag beside a type-erased shared pointer. Each factory pairs one
 * tag with one payload type, and the accessors go through expect, which compares the tag before
 * the pointer is cast back. The tag is therefore the only record of the real type, and a new kind
 * needs a matching factory, accessor and kindName case.
 */
#include "orvane/loading/Asset.h"

#include "runtime/display/BitmapData.h"
#include "runtime/sound/SoundData.h"

#include <pugixml.hpp>

#include <stdexcept>

namespace orvane {

Asset Asset::ofBytes(std::string bytes) {
    // The shared_ptr<const void> keeps the deleter of the string it was made from, so the right
    // destructor runs although the type is erased.
    return Asset(Kind::BYTES, std::make_shared<const std::string>(std::move(bytes)));
}

Asset Asset::ofText(std::string text) {
    // Bytes and text are both std::string underneath; only the tag separates them, so text()
    // throws on content made by ofBytes.
    return Asset(Kind::TEXT, std::make_shared<const std::string>(std::move(text)));
}

Asset Asset::ofValue(Value value) {
    return Asset(Kind::VALUE, std::make_shared<const Value>(std::move(value)));
}

Asset Asset::ofXML(std::shared_ptr<const pugi::xml_document> document) {
    // A null document is refused here because xml() dereferences the payload after checking
    // nothing but the kind.
    if (!document)
        throw std::logic_error("ofXML: no document");
    return Asset(Kind::XML, std::move(document));
}

Asset Asset::ofBitmap(std::shared_ptr<const rt::BitmapData> bitmap) {
    if (!bitmap)
        throw std::logic_error("ofBitmap: no bitmap");
    return Asset(Kind::BITMAP, std::move(bitmap));
}

Asset Asset::ofSound(std::shared_ptr<const rt::SoundData> sound) {
    if (!sound)
        throw std::logic_error("ofSound: no sound");
    return Asset(Kind::SOUND, std::move(sound));
}

// The operation name only serves the message: text() on a bitmap throws "text: the content is
// bitmap". A default Asset has kind NONE, which no accessor asks for, so they all throw on it.
const void* Asset::expect(Kind kind, const char* operation) const {
    if (kind_ != kind)
        throw std::logic_error(std::string(operation) + ": the content is " + kindName(kind_));
    return payload_.get();
}

// The reference points into the shared payload and stays valid only while some owner of that
// payload remains.
const std::string& Asset::bytes() const {
    return *static_cast<const std::string*>(expect(Kind::BYTES, "bytes"));
}

const std::string& Asset::text() const {
    return *static_cast<const std::string*>(expect(Kind::TEXT, "text"));
}

const Value& Asset::value() const {
    return *static_cast<const Value*>(expect(Kind::VALUE, "value"));
}

const pugi::xml_document& Asset::xml() const {
    return *static_cast<const pugi::xml_document*>(expect(Kind::XML, "xml"));
}

const rt::BitmapData& Asset::bitmap() const {
    return *static_cast<const rt::BitmapData*>(expect(Kind::BITMAP, "bitmap"));
}

const rt::SoundData& Asset::sound() const {
    return *static_cast<const rt::SoundData*>(expect(Kind::SOUND, "sound"));
}

std::shared_ptr<const pugi::xml_document> Asset::sharedXML() const {
    // Called for its check alone; the cast below does not verify the type itself.
    expect(Kind::XML, "sharedXML");
    // The result shares ownership with this Asset, so the document can outlive it.
    return std::static_pointer_cast<const pugi::xml_document>(payload_);
}

std::shared_ptr<const rt::BitmapData> Asset::sharedBitmap() const {
    expect(Kind::BITMAP, "sharedBitmap");
    return std::static_pointer_cast<const rt::BitmapData>(payload_);
}

std::shared_ptr<const rt::SoundData> Asset::sharedSound() const {
    expect(Kind::SOUND, "sharedSound");
    return std::static_pointer_cast<const rt::SoundData>(payload_);
}

std::string Asset::toString() const {
    return std::string("[Asset ") + kindName(kind_) + "]";
}

const char* Asset::kindName(Kind kind) {
    switch (kind) {
    case Kind::NONE:
        return "none";
    case Kind::BYTES:
        return "bytes";
    case Kind::TEXT:
        return "text";
    case Kind::VALUE:
        return "value";
    case Kind::XML:
        return "xml";
    case Kind::BITMAP:
        return "bitmap";
    case Kind::SOUND:
        return "sound";
    }
    // Reached only by a value outside the enum.
    return "none";
}

} // namespace orvane
