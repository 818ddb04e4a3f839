// An element view that can follow the viewport on its own: maskOn shows it only while its model
// element lies in the grid's viewport, maskOff shows it whatever. The board itself clips by masks.
#pragma once

namespace match3 {

class IVGridElement {
public:
    virtual ~IVGridElement() = default;

    virtual void maskOn() = 0;
    virtual void maskOff() = 0;
};

} // namespace match3
