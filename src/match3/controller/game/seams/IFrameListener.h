// The per-frame hook that drives a level run: calls its callback once per displayed frame with
// the seconds since the previous one, until disposed (or destroyed).
#pragma once

namespace match3 {

class IFrameListener {
public:
    virtual ~IFrameListener() = default;

    virtual void dispose() = 0;
};

} // namespace match3
