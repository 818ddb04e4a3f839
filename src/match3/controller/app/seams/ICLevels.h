// What the app controller asks of the levels controller at set-up. The level flow implements it;
// NullCLevels stands in.
#pragma once

namespace match3 {

class ICLevels {
public:
    virtual ~ICLevels() = default;

    virtual void initLevels() = 0;
    virtual void dispose() {}
};

} // namespace match3
