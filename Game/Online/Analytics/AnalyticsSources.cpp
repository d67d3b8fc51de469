#include "Game/Online/Analytics/AnalyticsSources.h"


namespace Game {

sr::Ref<RewardPanel> RewardPanel::get_Current() { return current; }

sr::Ref<PluginServiceManager> PluginServiceManager::get_Instance() {
    if (instance.get() == nullptr) instance = sr::New<PluginServiceManager>();
    return instance;
}

void PluginServiceManager::Request(const sr::Ref<ReplyHandler>& handler) {
    ++requests;
    lastHandler = handler;
}

}  // namespace Game
