// The edition's banner backdrop: the left half of "banner_background" stretched on its nine-slice
// grid, and the same half mirrored on the right, meeting in the middle.
#pragma once

#include "orvane/scene/containers/Container.h"

#include <memory>

namespace orvane {
class Image;
}
namespace rt {
class Texture;
}

namespace pwk {

class VGameMessageBackground : public orvane::Container {
public:
    explicit VGameMessageBackground(const std::shared_ptr<rt::Texture>& texture);

    std::shared_ptr<orvane::Image> left;
    std::shared_ptr<orvane::Image> right;

    void setW(double value) override;
    void setH(double value) override;
};

} // namespace pwk
