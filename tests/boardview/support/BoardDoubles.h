// Small stand-ins of the board's element views and of the two view-controllers that make them, so
// that the board window and its layer stack can be tested before the real skins exist. Each view
// is a plain quad with a name the display dumps show; the makers note what they made, in order.
#pragma once

#include "match3/view/game/cells/VCell.h"
#include "match3/view/game/cells/VHidden.h"
#include "match3/view/game/cells/VLayer.h"
#include "match3/view/game/cells/VTeleporter.h"
#include "match3/view/game/cells/VWall.h"
#include "match3/view/game/gems/VGem.h"
#include "match3/viewcontroller/game/cells/VCCell.h"
#include "match3/viewcontroller/game/gems/VCGem.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace board_test {

using Journal = std::vector<std::string>;

class TestVCGem;

// A gem view drawn as a 100-pixel square about its origin, named "gem" with its gem's cell.
class TestVGem : public match3::VGem {
public:
    TestVGem(match3::Gem& gem, TestVCGem& owner);

    match3::Gem* gem;
    TestVCGem* owner;
    int placements = 0;
    int updates = 0;

    // At the gem's model position, through the board geometry.
    void updatePosition() override;
    void update(double elapsed) override;
    void maskOn() override {}
    void maskOff() override {}

    // As a death animation that ends the view: flags it, then recycles it after the delay.
    void removeAfterTime(double milliseconds);
};

class TestVCGem : public match3::VCGem {
public:
    TestVCGem(match3::CGameRun& run, std::shared_ptr<Journal> journal);

    std::shared_ptr<Journal> journal;
    // The draw layer of the next views, when set.
    std::function<unsigned(const match3::Gem&)> layerOf;
    // Made views that are handed back, with their count.
    std::map<const match3::VGem*, int> recycled;
    bool failNext = false;

    std::shared_ptr<match3::VGem> createVGem(match3::Gem& gem, bool isOnGrid = false, bool isAnimated = true) override;
    void recycleVGem(const std::shared_ptr<match3::VGem>& vgem) override;

    std::shared_ptr<rt::Animatable> playMoveAccepted(const std::vector<match3::Cell*>&,
                                                     const match3::Trigger*) override {
        return nullptr;
    }
    std::shared_ptr<rt::Animatable> playMoveRejected(const std::vector<match3::Cell*>&) override { return nullptr; }
    void playHighlighted(const match3::Move&) override {}
    void stopHighlighted(const match3::Move&) override {}
    std::shared_ptr<rt::Animatable> playSpawn(match3::Gem&) override { return nullptr; }
    match3::PlayResult playDamaged(match3::Gem&) override { return match3::PlayResult::none(); }
    match3::PlayResult playDeath(match3::Gem&) override { return match3::PlayResult::none(); }
    rt::DisplayObject* getVGemOnGrid(const match3::Gem&) override { return nullptr; }
};

// A tile: a 114-pixel square at its cell's centre, nothing for a disabled cell.
class TestVCell : public match3::VCell {
public:
    TestVCell(match3::CGameRun& run, match3::Cell& cell);

    int updates = 0;

    void update() override { ++updates; }
    void maskOn() override {}
    void maskOff() override {}
};

class TestVLayer : public match3::VLayer {
public:
    TestVLayer(match3::CGameRun& run, std::shared_ptr<match3::Layer> layer);
    void maskOn() override {}
    void maskOff() override {}
};

class TestVHidden : public match3::VHidden {
public:
    TestVHidden(match3::CGameRun& run, match3::Hidden& hidden);
    void maskOn() override {}
    void maskOff() override {}
};

class TestVWall : public match3::VWall {
public:
    TestVWall(match3::CGameRun& run, match3::Wall& wall);
    void maskOn() override {}
    void maskOff() override {}
};

// Mouths of 40 pixels and a link one pixel long that the stack stretches.
class TestVTeleporter : public match3::VTeleporter {
public:
    TestVTeleporter(match3::CGameRun& run, match3::Teleporter& teleporter, bool withLink);
    void maskOn() override {}
    void maskOff() override {}
};

class TestVCCell : public match3::VCCell {
public:
    TestVCCell(match3::CGameRun& run, std::shared_ptr<Journal> journal);

    std::shared_ptr<Journal> journal;
    bool teleporterLinks = true;
    // The next hidden-shape view fails as a skin that cannot draw the shape.
    bool failHidden = false;

    std::shared_ptr<match3::VCell> createVCell(match3::Cell& cell) override;
    std::shared_ptr<match3::VLayer> createVLayer(const std::shared_ptr<match3::Layer>& layer) override;
    std::shared_ptr<match3::VHidden> createVHidden(match3::Hidden& hidden) override;
    std::shared_ptr<match3::VWall> createVWall(match3::Wall& wall) override;
    std::shared_ptr<match3::VTeleporter> createVTeleporter(match3::Teleporter& teleporter) override;

    orvane::Promise<void> playSelected(match3::Cell&, unsigned) override {
        return orvane::Promise<void>::resolvedWith();
    }
    orvane::Promise<void> playUnselected() override { return orvane::Promise<void>::resolvedWith(); }
    orvane::Promise<void> playHideSelected() override { return orvane::Promise<void>::resolvedWith(); }
    std::shared_ptr<rt::Animatable> playLayerPeel(match3::Cell&) override { return nullptr; }
    std::shared_ptr<rt::Animatable> playLayerDeath(match3::Cell&) override { return nullptr; }
    std::shared_ptr<rt::Animatable> playHiddenDeath(match3::Cell&) override { return nullptr; }
    std::shared_ptr<rt::Animatable> playLayerAdd(match3::Cell&) override { return nullptr; }
    std::shared_ptr<rt::Animatable> playWallBreak(match3::Wall&) override { return nullptr; }
};

} // namespace board_test
