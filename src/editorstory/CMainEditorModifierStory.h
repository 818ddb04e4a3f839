// The story editor's host: switches the app into editor mode at construction (story assets only,
// levels won unplayed, the track in its editor mode, no request logging, a local server in place
// of the game server, the editor's content store signing in with the credential given at run
// time, the editor's controllers and views), and at ready lays out the main screen at the left and
// the editor panel at the right, opening the first chapter.
#pragma once

#include "match3/controller/editor/CMainEditorModifier.h"

#include <memory>
#include <string>

namespace orvane {
class FileAPI;
class Log;
} // namespace orvane

namespace match3 {
class StoryChapter;
}

namespace editorstory {

class VEditorStoryMain;

class CMainEditorModifierStory : public match3::CMainEditorModifier {
public:
    // The editor's screen, of which the main screen takes the left part.
    static constexpr unsigned DESIGN_WIDTH = 3240;
    static constexpr unsigned DESIGN_HEIGHT = 1920;
    static constexpr unsigned MAIN_WIDTH = 1440;
    // The panel takes what the main screen leaves of the editor's screen, so that nothing of it
    // lies off the screen.
    static constexpr unsigned PANEL_WIDTH = DESIGN_WIDTH - MAIN_WIDTH;
    // The height of the zone made in memory when the content has none.
    static constexpr unsigned EMPTY_ZONE_HEIGHT = 1024;

    std::shared_ptr<VEditorStoryMain> veditorStory;
    // The inert file service unless the start-up gave a desktop one.
    std::shared_ptr<orvane::FileAPI> fileAPI;

    // The views of the editor's own props, after the default filters; init adds them once.
    static void addViewFilters();
    // Paragraph "1" in memory when the chapter has none, logged.
    static void addFirstParagraph(match3::StoryChapter& chapter);

    void init() override;
    // The editor's atlas and font (which the asset start loads), the chapter graph's arrows, the
    // track's grid and the "missing" picture of track images that fail to load; a failed load is
    // logged and the start goes on.
    orvane::Promise<void> setup() override;
    void ready() override;
    void beforeStory() override;
    void afterStory() override;

protected:
    friend class match3::CMainEditorModifier;
    // The credential the content store signs in with; never logged or stored.
    CMainEditorModifierStory(match3::CMain& cmain, std::string credential,
                             std::shared_ptr<orvane::FileAPI> files = nullptr);

private:
    static orvane::Log& log();

    std::string credential_;
};

} // namespace editorstory
