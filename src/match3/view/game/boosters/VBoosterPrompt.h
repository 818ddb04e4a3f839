// The banner that asks the player to confirm a booster's target: the booster's icon, its
// description, accept and reject. Each set-up makes a new confirmation; accept resolves it with
// the cell selected at the moment of the tap, reject rejects it with "cancelled".
#pragma once

#include "match3/view/ui/VContainer.h"
#include "orvane/promise/Deferred.h"
#include "orvane/scene/containers/Spacing.h"

#include <memory>

namespace orvane {
class Button;
class Text;
} // namespace orvane

namespace match3 {

class Booster;
class CGameRun;
class Cell;
class VGame;

class VBoosterPrompt : public VContainer {
public:
    explicit VBoosterPrompt(CMain* cmain);

    CGameRun* crun = nullptr;
    std::shared_ptr<Booster> booster;
    VGame* vgame = nullptr;
    std::shared_ptr<rt::DisplayObject> background;
    std::shared_ptr<orvane::Text> label;
    std::shared_ptr<orvane::Button> accept;
    std::shared_ptr<orvane::Button> reject;
    std::shared_ptr<rt::DisplayObject> icon;
    orvane::Spacing spacing;

    void addBackground(const std::shared_ptr<rt::DisplayObject>& display);
    void addLabel(const std::shared_ptr<orvane::Text>& text);
    void addAccept(const std::shared_ptr<orvane::Button>& button);
    void addReject(const std::shared_ptr<orvane::Button>& button);

    struct Data {
        CGameRun* crun = nullptr;
        std::shared_ptr<Booster> booster;
    };
    // A new confirmation; the previous icon is replaced and disposed.
    void setup(const Data& data);
    orvane::Promise<Cell*> cellPromise() const { return confirmation_.promise(); }

    void onAccept();
    void onReject();

    // Fades in over 0.5 s, out over 0.5 s.
    std::shared_ptr<rt::Animatable> playShow();
    std::shared_ptr<rt::Animatable> playHide();

    void setW(double value) override;
    void setH(double value) override;

protected:
    virtual void relayout();

private:
    void bindButtons();
    orvane::Deferred<Cell*> confirmation_;
};

} // namespace match3
