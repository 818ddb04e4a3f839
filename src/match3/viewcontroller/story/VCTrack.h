// The one place through which the game changes what the track shows: the asset table
// "track/assets" as one metrics record per file, the loads of what entity states name, entity
// views of the right kind, travels between zones behind the black cover, state changes with their
// out and in transitions and the depth re-sort, and camera moves onto entities.
#pragma once

#include "match3/controller/app/seams/IVCTrack.h"
#include "match3/controller/app/seams/IVMainViews.h"
#include "match3/controller/app/seams/SeamedView.h"
#include "match3/view/story/track/IVTrackEntities.h"
#include "match3/view/story/track/VTrackEntity.h"
#include "match3/viewcontroller/VCController.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace orvane {
class FileAPI;
}

namespace match3 {

class CTrack;
class TrackAsset;
class TrackEntity;
class VTrack;
class VTrackZone;

class VCTrack : public VCController, public IVCTrack, public IVTrackEntities {
public:
    using ZonePromise = orvane::Promise<std::shared_ptr<VTrackZone>>;

    // The asset table as last taken.
    static inline orvane::Value ASSET_DATA = orvane::Value::object();

    explicit VCTrack(CMain* cmain);
    ~VCTrack() override;

    // The app's track view-controller; throws when the app holds another kind.
    static VCTrack& of(CMain& cmain);

    // A new track view for the main screen, the one this view-controller moves from now on; the
    // story library's factory entry makes it so.
    SeamedView<IVTrackView> createVTrack();

    // By file, as entities name it.
    std::map<std::string, std::shared_ptr<TrackAsset>, std::less<>> _assets;
    // The last travel request; a failed one is forgotten.
    std::optional<std::string> goingToZoneId;
    std::optional<ZonePromise> goingToZonePromise;
    // The track view of the main screen, made by createVTrack; without one travels only load.
    std::shared_ptr<VTrack> vtrack;
    // The story editor host's file service; none in the game.
    std::shared_ptr<orvane::FileAPI> fileAPI;

    // A record for every file of the table.
    void setAssetData(const orvane::Value& table) override;
    // {file: record JSON} for every record, without the sizes still waiting for a texture.
    orvane::Value getAssetData() const override;
    // Looked up in the files of the last table taken, less those purged since.
    std::optional<bool> listsAsset(const std::string& file) const override;

    std::shared_ptr<VTrackEntity> createVEntity(const std::shared_ptr<TrackEntity>& entity) override;
    const TrackStateAssets* loadedAssets(std::string_view file) const override;

    // The file's record, made when there is none.
    std::shared_ptr<TrackAsset> getTrackAsset(const std::string& file, unsigned width = 0, unsigned height = 0);
    // A new record in place of any earlier one; the table's members win over the sizes given.
    virtual std::shared_ptr<TrackAsset> createTrackAsset(const std::string& file, unsigned width = 0,
                                                         unsigned height = 0);

    // Whether an entity may name the file: a plain relative path of safe parts below
    // "track\images\", or "track\skeletal\…\skeleton".
    static bool isAllowedFile(std::string_view file);

    // The picture or skeleton the state names, kept for the views of that file. A picture that
    // does not load (or may not) gives the missing one; a skeleton that does not rejects.
    orvane::Promise<void> loadTrackState(const orvane::Value& state) override;
    orvane::Promise<TrackStateAssets> loadStateAssets(const orvane::Value& state);

    // The travel of goToZoneView, without its zone view.
    orvane::Promise<void> goToZone(const std::string& id, double time) override;
    // Resolves with the zone's view. The same zone again gives the same promise; an unknown zone
    // rejects "notFound" before anything moves.
    virtual ZonePromise goToZoneView(const std::string& id, double time = 2);
    // At once when the zone is displayed, else by a travel with the default time.
    ZonePromise withZone(const std::string& id);

    orvane::Promise<bool> playHide(double time = 1, const std::optional<std::string>& text = std::nullopt);
    orvane::Promise<bool> playShow(double time = 1);
    // Resolves with the views once the camera is there; an empty list at once.
    orvane::Promise<std::vector<std::shared_ptr<VTrackEntity>>>
    playCenterOn(const VTrackZone& vzone, std::vector<std::shared_ptr<VTrackEntity>> ventities, double scale,
                 double maxDistance = 0);
    // The state's keys merged into the entity, with the out- and in-transitions it names.
    virtual orvane::Promise<void> playChangeVEntity(const std::shared_ptr<VTrackEntity>& ventity, orvane::Value state,
                                                    bool immediate, double delay = 0, bool requiresFocus = false,
                                                    bool requiresWait = false);

    // In front of the zone's entities, not re-sorted; none when the zone is not on display.
    std::shared_ptr<VTrackEntity> addVEntity(const std::shared_ptr<TrackEntity>& entity);
    void removeVEntity(const std::shared_ptr<TrackEntity>& entity);
    // The current state applied at once, then one re-sort.
    orvane::Promise<void> updateEntity(const std::shared_ptr<TrackEntity>& entity);
    orvane::Promise<void> updateEntities(const std::vector<std::shared_ptr<TrackEntity>>& entities);

    // Editor tools: the scales out of 0.7 to 1.3, and those set back to 1.
    std::string getScalesList() const;
    void applyFixedScales();
    // The table's files without a picture "assets/SD/" + file + ".png" in the application folder;
    // a path that may not load counts as unused and is never probed. Empty without a file service.
    std::vector<std::string> getUnusedAssetList() const;
    // Those files out of the table and the records.
    void purgeUnusedAssets();

    void setTouchable(bool touchable) override;
    void dispose() override;

private:
    CTrack* ctrack() const;
    VTrackZone* zoneViewOf(const TrackEntity& entity) const;
    ZonePromise travel(const std::string& id, double time);

    std::map<std::string, TrackStateAssets, std::less<>> loaded_;
    // Files whose table entry left the width or the height to the first loaded texture.
    std::map<std::string, std::pair<bool, bool>, std::less<>> openSize_;
    // The files of the table setAssetData took; none before it did.
    std::optional<std::unordered_set<std::string>> listed_;
    // The file and entry of the table that setAssetData is making a record of.
    std::pair<const std::string*, const orvane::Value*> making_{};
};

} // namespace match3
