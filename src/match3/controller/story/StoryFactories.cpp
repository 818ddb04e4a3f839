#include "match3/controller/story/StoryFactories.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/app/CMainFactories.h"
#include "match3/controller/story/CStory.h"
#include "match3/controller/story/CTasks.h"
#include "match3/controller/story/CTrack.h"
#include "match3/viewcontroller/story/VCTasks.h"
#include "match3/viewcontroller/story/VCTrack.h"

namespace match3 {

void StoryFactories::addTo(CMainFactories& factories) {
    factories.story = [](CMain& app) { return std::make_shared<CStory>(&app); };
    factories.track = [](CMain& app) { return std::make_shared<CTrack>(&app); };
    factories.tasks = [](CMain& app) { return std::make_shared<CTasks>(&app); };
    factories.vcTrack = [](CMain& app) { return std::make_shared<VCTrack>(&app); };
    factories.vcTasks = [](CMain& app) { return std::make_shared<VCTasks>(&app); };
}

} // namespace match3
