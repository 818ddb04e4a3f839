// The content of a loaded file, of the kind its format makes: bytes, text, a plain value (JSON or
// AMF3), an XML document, a bitmap or a sound. Copies share one immutable payload.
#pragma once

#include "orvane/utils/Value.h"

#include <memory>
#include <string>

namespace pugi {
class xml_document;
}

namespace rt {
struct BitmapData;
struct SoundData;
} // namespace rt

namespace orvane {

class Asset {
public:
    enum class Kind { NONE, BYTES, TEXT, VALUE, XML, BITMAP, SOUND };

    // No content.
    Asset() = default;

    static Asset ofBytes(std::string bytes);
    static Asset ofText(std::string text);
    static Asset ofValue(Value value);
    static Asset ofXML(std::shared_ptr<const pugi::xml_document> document);
    static Asset ofBitmap(std::shared_ptr<const rt::BitmapData> bitmap);
    static Asset ofSound(std::shared_ptr<const rt::SoundData> sound);

    Kind kind() const { return kind_; }
    bool isNone() const { return kind_ == Kind::NONE; }

    // Each throws std::logic_error when the content is of another kind.
    const std::string& bytes() const;
    const std::string& text() const;
    const Value& value() const;
    const pugi::xml_document& xml() const;
    const rt::BitmapData& bitmap() const;
    const rt::SoundData& sound() const;
    std::shared_ptr<const pugi::xml_document> sharedXML() const;
    std::shared_ptr<const rt::BitmapData> sharedBitmap() const;
    std::shared_ptr<const rt::SoundData> sharedSound() const;

    // "[Asset " + kind + "]", for log lines.
    std::string toString() const;
    static const char* kindName(Kind kind);

private:
    Asset(Kind kind, std::shared_ptr<const void> payload) : kind_(kind), payload_(std::move(payload)) {}
    const void* expect(Kind kind, const char* operation) const;

    Kind kind_ = Kind::NONE;
    std::shared_ptr<const void> payload_;
};

} // namespace orvane
