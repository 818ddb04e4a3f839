/*
 * Supplies plain views for board elements and the two makers that create them. Each maker writes a
 * line to a journal it shares with the test, then returns a view whose name is built from its
 * model. Given one journal, both makers record their work in a single order. Gem views also keep a
 * pointer to their maker, through which a delayed removal hands them back. One-shot flags make the
 * next gem or hidden view throw instead.
 */
#include "boardview/support/BoardDoubles.h"

#include "match3/model/game/Cell.h"
#include "match3/model/game/Hidden.h"
#include "match3/model/game/Layer.h"
#include "match3/model/game/Teleporter.h"
#include "match3/model/game/Wall.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/view/game/grids/VGrid.h"
#include "runtime/display/Quad.h"
#include "runtime/loop/Loop.h"

#include <cmath>
#include <stdexcept>

namespace board_test {

namespace {

// Whole numbers print without decimals and others with six: 3 and 2.5 give "3,2.500000". Expected
// names and journal lines must use this form.
std::string at(double x, double y) {
    const auto text = [](double v) {
        return v == std::floor(v) ? std::to_string(static_cast<long long>(v)) : std::to_string(v);
    };
    return text(x) + "," + text(y);
}

// A square of that size centred on its origin.
std::shared_ptr<rt::Quad> square(double w, double h, const std::string& name = {}) {
    auto quad = std::make_shared<rt::Quad>(w, h);
    // With the pivot at half the size, setting a position places the centre, not the corner.
    quad->setPivotX(w / 2);
    quad->setPivotY(h / 2);
    quad->setName(name);
    return quad;
}

} // namespace

TestVGem::TestVGem(match3::Gem& gem, TestVCGem& owner) : gem(&gem), owner(&owner) {
    // The name is fixed here, so a gem that moves later keeps the cell it was made at. The view
    // holds plain pointers to gem and maker and owns neither.
    setName("gem " + at(gem.x, gem.y));
    addChild(square(100, 100));
}

void TestVGem::updatePosition() {
    // createVGem already places the view once, so a new view starts with a count of 1.
    ++placements;
    setPosition(match3::VGrid::toPixels(gem->x), match3::VGrid::toPixels(gem->y));
}

void TestVGem::update(double) {
    ++updates;
}

void TestVGem::removeAfterTime(double milliseconds) {
    isRemoveInProgress = true;
    // The timer holds the view weakly, so one destroyed before the delay ends is not recycled. The
    // maker is a plain pointer and must outlive any view still waiting.
    std::weak_ptr<rt::DisplayObject> weak = weak_from_this();
    TestVCGem* maker = owner;
    rt::Loop::current().setTimeout(milliseconds, [weak, maker] {
        if (auto self = weak.lock())
            maker->recycleVGem(std::static_pointer_cast<match3::VGem>(self));
    });
}

TestVCGem::TestVCGem(match3::CGameRun& run, std::shared_ptr<Journal> journal)
    : VCGem(run), journal(std::move(journal)) {}

std::shared_ptr<match3::VGem> TestVCGem::createVGem(match3::Gem& gem, bool isOnGrid, bool) {
    if (failNext) {
        // Cleared before the throw, so only one call fails and the next succeeds. The failed call
        // leaves no journal line.
        failNext = false;
        throw std::runtime_error("the skin failed");
    }
    // A gem at 2,3 gives "gem 2,3" on the grid and "gem 2,3 off the board" otherwise, which is
    // also what the default argument gives.
    journal->push_back("gem " + at(gem.x, gem.y) + (isOnGrid ? "" : " off the board"));
    auto view = std::make_shared<TestVGem>(gem, *this);
    if (layerOf)
        view->layer = layerOf(gem);
    view->updatePosition();
    return view;
}

void TestVCGem::recycleVGem(const std::shared_ptr<match3::VGem>& vgem) {
    // Counted by address, so a view handed back twice shows 2. The key does not keep the view
    // alive.
    ++recycled[vgem.get()];
    vgem->removeFromParent(true);
}

TestVCell::TestVCell(match3::CGameRun& run, match3::Cell& model) : VCell(run) {
    cell = &model;
    setName("cell " + at(model.gridX, model.gridY));
    setPosition(match3::VGrid::toPixels(model.gridX), match3::VGrid::toPixels(model.gridY));
    // A disabled cell still gets its name and position, only no square.
    if (model.isEnabled)
        addChild(square(match3::VGrid::CELL_SIZE, match3::VGrid::CELL_SIZE));
}

TestVLayer::TestVLayer(match3::CGameRun& run, std::shared_ptr<match3::Layer> model) : VLayer(run) {
    layer = std::move(model);
    // Reads the member because the parameter has just been moved from. The name keeps the lives
    // the layer had at this moment, even if they drop later.
    display = square(100, 100, "layer " + layer->match + " " + std::to_string(layer->lives));
}

TestVHidden::TestVHidden(match3::CGameRun& run, match3::Hidden& model) : VHidden(run) {
    hidden = &model;
    display = square(50, 50, "hidden " + model.type);
}

TestVWall::TestVWall(match3::CGameRun& run, match3::Wall& model) : VWall(run) {
    wall = &model;
    display = square(6, match3::VGrid::CELL_SIZE, "wall");
}

TestVTeleporter::TestVTeleporter(match3::CGameRun& run, match3::Teleporter& model, bool withLink) : VTeleporter(run) {
    teleporter = &model;
    entry = square(40, 40, "entry");
    exit = square(40, 40, "exit");
    if (withLink) {
        // The pivot is centred only across the bar's height, so stretching its width grows it from
        // the left end. Without withLink the base's link is left as it was.
        auto bar = std::make_shared<rt::Quad>(1, 8);
        bar->setPivotY(4);
        bar->setName("link");
        link = bar;
    }
}

TestVCCell::TestVCCell(match3::CGameRun& run, std::shared_ptr<Journal> journal)
    : VCCell(run), journal(std::move(journal)) {}

std::shared_ptr<match3::VCell> TestVCCell::createVCell(match3::Cell& cell) {
    journal->push_back("cell " + at(cell.gridX, cell.gridY));
    return std::make_shared<TestVCell>(*crun, cell);
}

std::shared_ptr<match3::VLayer> TestVCCell::createVLayer(const std::shared_ptr<match3::Layer>& layer) {
    // A layer that belongs to no cell is noted as "layer -".
    journal->push_back("layer " + (layer->cell ? at(layer->cell->gridX, layer->cell->gridY) : std::string("-")));
    return std::make_shared<TestVLayer>(*crun, layer);
}

std::shared_ptr<match3::VHidden> TestVCCell::createVHidden(match3::Hidden& hidden) {
    if (failHidden) {
        // Works once, like failNext, but throws a logic_error where the gem maker throws a
        // runtime_error. Nothing is noted for the failed view.
        failHidden = false;
        throw std::logic_error("createDisplay: unknown dimensions");
    }
    journal->push_back("hidden " + at(hidden.reference.x, hidden.reference.y));
    return std::make_shared<TestVHidden>(*crun, hidden);
}

std::shared_ptr<match3::VWall> TestVCCell::createVWall(match3::Wall& wall) {
    // Both ends are noted, from first: a wall from 1,2 to 1,3 gives "wall 1,2 1,3".
    journal->push_back("wall " + at(wall.fx, wall.fy) + " " + at(wall.tx, wall.ty));
    return std::make_shared<TestVWall>(*crun, wall);
}

std::shared_ptr<match3::VTeleporter> TestVCCell::createVTeleporter(match3::Teleporter& teleporter) {
    journal->push_back("teleporter " + at(teleporter.fx, teleporter.fy) + " " + at(teleporter.tx, teleporter.ty));
    // The flag is read at each call, so changing it affects only teleporters made afterwards.
    return std::make_shared<TestVTeleporter>(*crun, teleporter, teleporterLinks);
}

} // namespace board_test
