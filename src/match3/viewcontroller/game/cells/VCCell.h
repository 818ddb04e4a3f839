// The cell view-controller of a board run, the one maker of every cell, layer, hidden-shape, wall
// and teleporter view (a subclass picks the skins through the instance factories) and of the cell
// selector of boosters, and the plays the rules engine starts on them. Each view comes set up and
// unplaced, and belongs to the caller.
//
// Selections carry a generation: an unselection starts a new one, and a selector whose asset load
// completes for an older generation is not shown, so an unselection during the first load leaves
// no selector behind. Selections pending on the load apply in call order; the last one wins.
#pragma once

#include "match3/controller/game/seams/IVCCell.h"
#include "match3/viewcontroller/game/VCGameController.h"

#include <cstdint>
#include <memory>

namespace match3 {

class CAssets;
class Cell;
class Hidden;
class Layer;
class Teleporter;
class VCell;
class VCellSelector;
class VGrid;
class VHidden;
class VLayer;
class VTeleporter;
class VWall;
class Wall;

class VCCell : public VCGameController<IVCCell> {
public:
    explicit VCCell(CGameRun& crun);
    ~VCCell() override;

    // The board view whose element views the plays look up; the board window registers itself.
    VGrid* vgrid = nullptr;

    virtual std::shared_ptr<VCell> createVCell(Cell& cell);
    virtual std::shared_ptr<VCell> createVCellInstance(Cell& cell);
    virtual std::shared_ptr<VLayer> createVLayer(const std::shared_ptr<Layer>& layer);
    virtual std::shared_ptr<VLayer> createVLayerInstance(const std::shared_ptr<Layer>& layer);
    // Disposes the view's display; the view is not used again.
    virtual void recycleVLayer(const std::shared_ptr<VLayer>& vlayer);
    std::shared_ptr<rt::Animatable> playLayerAdd(Cell& cell) override;
    std::shared_ptr<rt::Animatable> playLayerPeel(Cell& cell) override;
    virtual std::shared_ptr<VHidden> createVHidden(Hidden& hidden);
    virtual std::shared_ptr<VHidden> createVHiddenInstance(Hidden& hidden);
    virtual void recycleVHidden(const std::shared_ptr<VHidden>& vhidden);
    std::shared_ptr<rt::Animatable> playLayerDeath(Cell& cell) override;
    std::shared_ptr<rt::Animatable> playHiddenDeath(Cell& cell) override;
    virtual std::shared_ptr<VWall> createVWall(Wall& wall);
    virtual std::shared_ptr<VWall> createVWallInstance(Wall& wall);
    std::shared_ptr<rt::Animatable> playWallBreak(Wall& wall) override;
    virtual VWall* getVWallByWall(const Wall& wall) const;
    virtual std::shared_ptr<VTeleporter> createVTeleporter(Teleporter& teleporter);
    virtual std::shared_ptr<VTeleporter> createVTeleporterInstance(Teleporter& teleporter);
    virtual VCell* getVCellByCell(const Cell& cell) const;

    // Resolves once the selector is fully shown on the cell; rejects when its assets fail to load
    // (no selector is shown then).
    orvane::Promise<void> playSelected(Cell& cell, unsigned mode) override;
    // Fades, removes and disposes the selector; at once without one.
    orvane::Promise<void> playUnselected() override;
    // Fades the selector and keeps it; at once without one.
    orvane::Promise<void> playHideSelected() override;
    virtual std::shared_ptr<VCellSelector> createVCellSelector();

    const std::shared_ptr<VCellSelector>& selector() const { return vcellSelector; }

protected:
    // The asset registry of the run's app, none without one.
    std::shared_ptr<CAssets> assets() const;
    // The registry's load of the selector's assets; true at once without a registry.
    virtual orvane::Promise<bool> loadSelectorAssets();

    std::shared_ptr<VCellSelector> vcellSelector;

private:
    orvane::Promise<void> showSelector(Cell& cell, unsigned mode);

    std::uint64_t generation_ = 0;
    // Lets a late asset load find out that the controller is gone.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace match3
