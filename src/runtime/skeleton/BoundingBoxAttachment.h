// A polygon in its bone's coordinates for hit areas; never drawn.
#pragma once
#include "runtime/skeleton/Attachment.h"
#include <vector>

namespace rt {

class BoundingBoxAttachment : public Attachment {
public:
    explicit BoundingBoxAttachment(std::string name) : Attachment(Kind::boundingBox, std::move(name)) {}
    // x, y pairs.
    std::vector<float> vertices;
};

} // namespace rt
