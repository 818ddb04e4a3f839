// The objectives panel: one centred row of HUD items, one per objective of the level that has to be
// collected, in the game's order. The same panel serves the game screen, the objectives banner and
// the dialogs; its mode only goes on to the items. With onlyUncompleteObjectives, objectives that
// have already succeeded get no item.
#pragma once

#include "match3/view/game/VGameContainer.h"
#include "orvane/scene/containers/Spacing.h"
#include "runtime/signal/Signal.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace match3 {

class Objective;
class VObjective;

class VObjectives : public VGameContainer {
public:
    static constexpr const char* DIALOG = "dialog";
    static constexpr const char* MESSAGE = "message";
    static constexpr const char* GAME = "game";
    static constexpr const char* EDITOR = "editor";

    explicit VObjectives(CGameRun& crun, std::string mode = MESSAGE, bool onlyUncompleteObjectives = false);

    // Fills the match-3 theme's empty panel makers: the engine's panel, the panel over a backdrop,
    // and the theme's panel as a container for the app's views; once is enough.
    static void registerMakers();

    std::string mode;
    const bool onlyUncompleteObjectives;
    orvane::Spacing spacing;
    std::shared_ptr<orvane::Container> vwrapper;

    using VGameContainer::setup;
    // Adds the game's objectives and follows its added, removed and changed signals.
    void setup(const orvane::Value& data) override;
    void cleanup() override;

    void addObjective(Objective* objective);
    void removeObjective(Objective* objective);
    void changeObjective(Objective* objective);
    VObjective* getVObjectiveByObjective(const Objective* objective) const;
    // In the game's order.
    std::size_t size() const { return vobjectives_.size(); }

    void setW(double value) override;
    void setH(double value) override;
    virtual void reposition();

protected:
    std::unordered_map<const Objective*, std::shared_ptr<VObjective>> vobjectives_;

private:
    rt::SlotId added_ = 0, removed_ = 0, changed_ = 0;
    bool listening_ = false;
};

} // namespace match3
