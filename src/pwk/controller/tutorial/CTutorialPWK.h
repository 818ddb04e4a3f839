// The edition's level scripts: each restricts the board to the cells of a prepared move, points at a
// block of cells or an objective, and waits for the move or a tap. Cells are (column, row) and
// zones (left column, top row, width, height), counted from the board's top left.
#pragma once

#include "match3/controller/tutorial/CTutorial.h"

#include <map>

namespace rt {
class DisplayObject;
}

namespace pwk {

class CTutorialPWK : public match3::CTutorial {
public:
    explicit CTutorialPWK(match3::CMain* cmain, bool testing = false);

    // The screen's item of the level's first objective of that kind (its type key); none without
    // one.
    static std::shared_ptr<rt::DisplayObject> getFirstObjective(match3::CGameRun& run, std::string_view kind);

    orvane::Promise<orvane::Value> level_1(match3::CGameRun& run);
    orvane::Promise<orvane::Value> level_2(match3::CGameRun& run);
    orvane::Promise<orvane::Value> level_3(match3::CGameRun& run);
    orvane::Promise<orvane::Value> level_4(match3::CGameRun& run);
    orvane::Promise<orvane::Value> level_6(match3::CGameRun& run);
    orvane::Promise<orvane::Value> level_10(match3::CGameRun& run);
    orvane::Promise<orvane::Value> level_20(match3::CGameRun& run);
    orvane::Promise<orvane::Value> level_30(match3::CGameRun& run);
    orvane::Promise<orvane::Value> level_40(match3::CGameRun& run);
    orvane::Promise<orvane::Value> level_63(match3::CGameRun& run);

protected:
    Script findScript(const std::string& name) override;

private:
    // A move step then a tap step on the first objective of that kind, then the overlay off.
    orvane::Promise<orvane::Value> moveThenObjective(match3::CGameRun& run, const std::string& moveId,
                                                     std::vector<Cell> cells, rt::Rectangle zone,
                                                     const std::string& tapId, std::string_view kind);
    // A move step then a tap step without a target, then the overlay off.
    orvane::Promise<orvane::Value> moveThenTap(match3::CGameRun& run, const std::string& moveId,
                                               std::vector<Cell> cells, rt::Rectangle zone, const std::string& tapId);

    std::map<std::string, orvane::Promise<orvane::Value> (CTutorialPWK::*)(match3::CGameRun&)> scripts_;
};

} // namespace pwk
