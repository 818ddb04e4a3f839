#include "match3/controller/story/StoryFactories.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/app/CMainFactories.h"
#include "match3/controller/story/CStory.h"
#include "match3/controller/story/CTasks.h"
#include "match3/controller/story/CTrack.h"
#include "match3/viewcontroller/story/VCStory.h"
#include "match3/viewcontroller/story/VCTasks.h"
#include "match3/viewcontroller/story/VCTrack.h"
#include "pwk/viewcontroller/story/VCStoryPWK.h"
#include "pwk/viewcontroller/story/VCTasksPWK.h"

namespace match3 {

void StoryFactories::addTo(CMainFactories& factories) {
    factories.story = [](CMain& app) { return std::make_shared<CStory>(&app); };
    factories.track = [](CMain& app) { return std::make_shared<CTrack>(&app); };
    factories.tasks = [](CMain& app) { return std::make_shared<CTasks>(&app); };
    factories.vcTrack = [](CMain& app) { return std::make_shared<VCTrack>(&app); };
    factories.vcStory = [](CMain& app) { return std::make_shared<VCStory>(&app); };
    factories.vcTasks = [](CMain& app) { return std::make_shared<VCTasks>(&app); };
    // Made by the view-controllers that drive them, which must be the story library's own: an
    // app that holds other ones fails to start here rather than show a track nobody moves.
    factories.vTrack = [](CMain& app) { return VCTrack::of(app).createVTrack(); };
    factories.vDialogue = [](CMain& app) { return VCStory::of(app).createVDialogue(); };
}

void StoryFactories::addEditionTo(CMainFactories& factories) {
    addTo(factories);
    factories.vcStory = [](CMain& app) { return std::make_shared<pwk::VCStoryPWK>(&app); };
    factories.vcTasks = [](CMain& app) { return std::make_shared<pwk::VCTasksPWK>(&app); };
}

} // namespace match3
