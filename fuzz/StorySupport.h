// The app that the story and track readers run in within a fuzz target, as the story checker makes
// it: the story library's controllers and track view-controller over the app, no server, no
// display; made once per process, its logs off.
#pragma once

#include "StoryDocuments.h"
#include "match3/controller/app/CMain.h"
#include "match3/controller/app/CMainFactories.h"
#include "match3/controller/story/StoryFactories.h"
#include "storyrun/HeadlessApp.h"

#include <utility>

namespace fuzzing {

inline match3::CMain& storyApp() {
    static storyrun::HeadlessApp app = [] {
        quietLogs();
        match3::CMainFactories factories;
        match3::StoryFactories::addTo(factories);
        return storyrun::HeadlessApp({}, std::move(factories));
    }();
    return app.app();
}

} // namespace fuzzing
