// The board presentation's view-controllers of a level run, one set per kind of run. Each
// function puts its set in place of the run's null view-controllers; call it after the run is
// made and before its init. A slot whose board class is not there yet keeps what the run made.
#pragma once

namespace match3 {

class CGameRun;
class CGameRunMatch3;

class VCGameSet {
public:
    VCGameSet() = delete;

    // The plain engine run: grid, properties, gems, cells and the game screen.
    static void forRun(CGameRun& run);
    // The match-3 run: the plain run's set, with the match-3 gems and screen.
    static void forMatch3(CGameRunMatch3& run);
};

} // namespace match3
