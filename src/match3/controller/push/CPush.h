// The game's local notifications: "lives" (id 0) for the moment all lives are back, and seven
// reminders 1, 2, 3, 4, 5, 7 and 10 days after each start (ids 1 to 7), each planned only when the
// language has its text. The shell's push controller does the planning; this one is also the
// app's push seam, so both bases' calls reach the same controller.
#pragma once

#include "match3/controller/app/seams/ICPush.h"
#include "orvane/minigames/push/MiniGamePush.h"

#include <cstdint>

namespace match3 {

class CMain;

class CPush : public orvane::MiniGamePush, public ICPush {
public:
    static constexpr const char* LIVES = "lives";

    explicit CPush(CMain* cmain);

    CMain* const cmain;

    void start() override;
    bool enabled() const override;
    void setEnabled(bool enabled) override;
    void test() override;
    // Below full lives, "lives" planned for when all are back; at full lives it is cancelled.
    void lives() override;

private:
    void planLives();

    // Counts lives changes, so that only the last one acts once a registration comes in.
    std::uint64_t livesChanges_ = 0;
};

} // namespace match3
