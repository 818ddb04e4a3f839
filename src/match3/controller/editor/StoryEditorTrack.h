// The track editor as the story sheets reach it through the app: the entity selection and the
// recording of the track view-controller, the state and file props of the track sheets, and the
// animation names of the skeletons the track has loaded. Without the track editor it does nothing.
#pragma once

#include "match3/controller/editor/IStoryEditorTrack.h"

namespace match3 {

class CEditorTrack;
class CMain;
class VCEditorTrack;

class StoryEditorTrack : public IStoryEditorTrack {
public:
    explicit StoryEditorTrack(CMain& cmain) : cmain(cmain) {}

    CMain& cmain;

    Entities getSelectedEntities() const override;
    void unselectAllVEntities() override;
    void selectEntities(const Entities& entities) override;
    void startAnimating(const std::shared_ptr<utils::Properties>& properties,
                        const std::shared_ptr<TrackEntity>& entity) override;
    void stopAnimating() override;
    void addStateProps(bool isInitialState, utils::Properties& properties, const orvane::Value& state) override;
    std::shared_ptr<utils::PropButton> createFileProp(const std::string& name) override;
    std::optional<std::vector<std::string>> animationNames(const std::string& file) const override;

private:
    CEditorTrack* sheets() const;
    VCEditorTrack* selection() const;
};

} // namespace match3
