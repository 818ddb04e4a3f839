// What a slot shows: a textured region, a textured mesh, or a bounding box that is not drawn.
#pragma once
#include <string>

namespace rt {

class Attachment {
public:
    enum class Kind { region, mesh, boundingBox };
    Attachment(Kind kind, std::string name) : kind_(kind), name_(std::move(name)) {}
    virtual ~Attachment() = default;
    Kind kind() const { return kind_; }
    const std::string& name() const { return name_; }

private:
    Kind kind_;
    std::string name_;
};

} // namespace rt
