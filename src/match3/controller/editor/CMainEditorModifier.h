// The editor's hooks into the app controller. A modifier is made with make<T>(cmain): it is stored
// as the app's editorModifier before its init runs, because the controllers that a subclass's init
// makes read it. The base's init switches the app into editor mode and makes the editor theme.
#pragma once

#include "match3/controller/app/seams/ICMainEditorModifier.h"

#include <memory>
#include <optional>
#include <string>

namespace match3 {

class CMain;

class CMainEditorModifier : public ICMainEditorModifier {
public:
    template <class T, class... A> static std::shared_ptr<T> make(CMain& cmain, A&&... arguments) {
        auto modifier = std::shared_ptr<T>(new T(cmain, std::forward<A>(arguments)...));
        install(modifier);
        return modifier;
    }

    CMain& cmain;

    // CMain::IS_EDITOR set and themeEditor an editor theme for "en".
    virtual void init();
    // Resolves at once.
    orvane::Promise<void> setup() override;
    // The editor theme's init.
    void ready() override;
    void beforeStory() override {}
    void afterStory() override {}
    // The story sheets' chosen paragraph; none without them.
    std::shared_ptr<StoryParagraph> selectedParagraph() const override;
    // Shows the track's asset files; nothing here.
    virtual void openExplorer() {}
    // The path of a file the user picks, starting from name; here always "cancelled".
    virtual orvane::Promise<std::string> browseForFile(const std::optional<std::string>& name = std::nullopt);

protected:
    explicit CMainEditorModifier(CMain& cmain) : cmain(cmain) {}

private:
    // Stored as the app's modifier, then init.
    static void install(const std::shared_ptr<CMainEditorModifier>& modifier);
};

} // namespace match3
