// The base of the overlays that show a gem's property on top of its view: made by the gem
// view-controller with the gem's view, they move, scale and fade with it and go with it.
#pragma once

#include "match3/view/game/VGameContainer.h"

#include <memory>

namespace match3 {

class Property;

class VProperty : public VGameContainer {
public:
    using VGameContainer::setup;
    using VGameContainer::VGameContainer;

    // Keeps the property (subclasses take what they show of it), then draws.
    virtual void setup(const std::shared_ptr<Property>& property);

protected:
    virtual void keep(const std::shared_ptr<Property>&) {}
    virtual void addDisplay() {}
};

} // namespace match3
