// The editor's sheets about the track: the main tool row and its "More" tools, the Track sheet,
// the sheets of one or several selected entities with their shared state props and file prop, the
// asset sheet of the selected entity's file, and the zones editor with one sheet per zone. It also
// turns dropped files into prop values or new entities and moves a zone's story animations with
// its height.
#pragma once

#include "match3/controller/editor/CEditorStoryController.h"
#include "orvane/promise/Promise.h"
#include "orvane/utils/Value.h"
#include "runtime/signal/Signal.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {
class FileAPI;
}
namespace rt {
class Clipboard;
}
namespace utils {
class Prop;
class PropButton;
class Properties;
} // namespace utils

namespace match3 {

class CTrack;
class Track;
class TrackAsset;
class TrackEditor;
class TrackEntity;
class TrackZone;
class VCEditorTrack;
class VCTrack;
struct TrackStateAssets;

class CEditorTrack : public CEditorStoryController {
public:
    // Milliseconds between an entity sheet's last input and the refresh of its views.
    static constexpr double REFRESH_DELAY = 200;
    static constexpr unsigned COLORS[] = {16777215, 13421772, 16776960, 65280, 65535};

    explicit CEditorTrack(CMain* cmain);
    ~CEditorTrack() override;

    // The host's file service; the track view-controller's when none is set here.
    std::shared_ptr<orvane::FileAPI> fileAPI;
    // The system clipboard; the shared one when none is set here.
    std::shared_ptr<rt::Clipboard> clipboard;

    std::shared_ptr<utils::Properties> createMainProperties();
    // The "More" dialog over the sheet of createMoreProperties.
    void showMore();
    std::shared_ptr<utils::Properties> createMoreProperties();
    std::shared_ptr<utils::Properties> createTrackProperties();
    std::shared_ptr<utils::Properties> createEntityProperties(const std::shared_ptr<TrackEntity>& entity);
    std::shared_ptr<utils::Properties>
    createEntityMultipleProperties(const std::vector<std::shared_ptr<TrackEntity>>& entities);
    void addStateProps(bool isInitialState, utils::Properties& properties, const orvane::Value& state);
    std::shared_ptr<utils::PropButton> createFileProp(const std::string& name);
    // Whether createFileProp made the prop (a drop on its view sets it).
    bool isFileProp(const utils::Prop& prop) const;
    // The path less its first "track", backslashes, "images" or "skeletal", backslashes; none for
    // an empty path.
    static std::optional<std::string> getFileName(std::string_view path);
    // What a file prop shows for the value: its name cut to 24 characters around "..".
    static std::string fileLabel(const orvane::Value& value);
    void onDropPropFiles(utils::PropButton& file, const std::vector<std::string>& names);
    void onDropTrackFiles(const std::shared_ptr<TrackZone>& zone, const std::vector<std::string>& names, double x,
                          double y);
    std::shared_ptr<utils::Properties> createAssetProperties(const std::shared_ptr<TrackAsset>& asset,
                                                             const orvane::Value& state);
    std::shared_ptr<TrackEditor> createTrackEditor(const std::shared_ptr<Track>& track);
    std::shared_ptr<utils::Properties> createZoneProperties(const std::shared_ptr<TrackZone>& zone);
    orvane::Promise<void> setZoneHeight(TrackZone& zone, unsigned newHeight);

    // The "More" tools.
    void exportOverlay();
    void listTasks();
    orvane::Promise<void> generateAtlas();
    void listScales();
    void fixScales();
    void purgeUnused();
    orvane::Promise<void> exportTexts();

    // Whether a zone id may name a file: letters, digits, "_" and "-" only.
    static bool isSafeZoneId(std::string_view id);

    void dispose() override;

private:
    CTrack& ctrack() const;
    VCTrack& vctrack() const;
    VCEditorTrack* vceditorTrack() const;
    std::shared_ptr<orvane::FileAPI> files() const;
    void copyToClipboard(const std::string& text);
    void alert(const std::string& text);
    orvane::Promise<bool> confirm(const std::string& text);
    // Held so that dispose can stop the refreshes still waiting.
    void keepTimer(const std::shared_ptr<std::uint64_t>& timer);

    std::vector<std::pair<std::weak_ptr<rt::Signal<>>, rt::SlotId>> modeSlots_;
    std::vector<std::shared_ptr<std::uint64_t>> timers_;
    // The file props made, while their sheets live.
    std::vector<std::weak_ptr<utils::PropButton>> fileProps_;
};

} // namespace match3
