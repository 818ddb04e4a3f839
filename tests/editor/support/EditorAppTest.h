// The editor's tests: an app (build 1.2, "15:3") with the story library's controllers, a recording
// shell UI and the editor's content store, on the stand-in in this process started with an editor
// credential; helpers read what the stand-in holds per key.
#pragma once

#include "shell/support/ServerShellTest.h"
#include "shell/support/ShellDoubles.h"

#include <memory>
#include <string>

namespace orvane {
class OrvaneScene;
}
namespace rt {
class EventDispatcher;
}

namespace match3 {
class CMain;
class CStory;
class CTrack;
} // namespace match3

namespace editorstory {
class CDataStoreEditorStory;
}

namespace editor_testing {

class EditorAppTest : public shell_testing::ServerShellTest {
protected:
    static constexpr const char* CREDENTIAL = "editor-credential-for-tests";

    EditorAppTest();
    ~EditorAppTest() override;

    // A new app whose content store is the editor's, opened on the stand-in; with the credential
    // unless asked otherwise.
    void makeApp(bool withCredential = true);
    // A display on the recording renderer, started, for the views and the theme's textures.
    void startScene();
    // The started display's native stage, which wheel events come from.
    rt::EventDispatcher& nativeStage();
    // The start keys, then chapter "1" and its zone; must succeed.
    void loadFirstChapter();
    // Disposes the app a host made and puts back the globals the host's start sets.
    void disposeHostApp();

    // What the stand-in holds for the key: [{version, data, live}], oldest first.
    Json held(const std::string& key);
    // The newest version the stand-in holds for the key; 0 for none.
    std::int64_t newest(const std::string& key);
    // A save by another writer: a new version of the key based on the newest one.
    void saveElsewhere(const std::string& key, const Json& data);
    // The fields of the requests to the path with that verb, in order.
    Json requestsOf(const std::string& path, const std::string& method);
    // The calls of the UI host that start with the prefix.
    std::vector<std::string> uiCalls(const std::string& prefix) const;

    editorstory::CDataStoreEditorStory& store();
    match3::CStory& story();
    match3::CTrack& track();

    std::shared_ptr<match3::CMain> app;
    std::shared_ptr<shell_testing::RecordingUiHost> ui;
    std::shared_ptr<rt::EventDispatcher> native_;
    std::unique_ptr<orvane::OrvaneScene> scene;
};

} // namespace editor_testing
