// The edition's board view-controllers of a level run, and the one entry that gives any run the
// set of its kind: what the game program puts in the app's factory table.
#pragma once

namespace match3 {
class CGameRun;
}

namespace pwk {

class CGameRunnerPWK;

class VCGameSetPWK {
public:
    VCGameSetPWK() = delete;

    // The edition's run: the match-3 run's set with the edition's game screen, cells, gems, objectives
    // and boosters.
    static void forRunner(CGameRunnerPWK& run);
    // By the run's exact class: the edition's, the match-3 or the plain engine set; a run of
    // another class keeps its view-controllers.
    static void forAnyRun(match3::CGameRun& run);
};

} // namespace pwk
