// What a level run uses of the app's tutorial controller: the level's script and the booster
// introductions, started when play starts.
#pragma once

#include "orvane/promise/Promise.h"

namespace match3 {

class CGameRun;

class ICTutorial {
public:
    virtual ~ICTutorial() = default;

    // The level's tutorial script; rejects with "notFound" when it has none.
    virtual orvane::Promise<void> levelCheck(CGameRun& run) = 0;
    // Introduces the first new booster; resolves with true when there is none.
    virtual orvane::Promise<bool> boostersCheckIn(CGameRun& run) = 0;
};

} // namespace match3
