#include "Game/Services/AnalyticsSources.h"

#include "Game/Enemies/Difficulty.h"
#include "Game/Framework/Names.h"
#include "Game/Framework/SaveData.h"

namespace Game {

sr::Ref<PluginServiceManager> PluginServiceManager::get_Instance() {
    if (instance.get() == nullptr) instance = sr::New<PluginServiceManager>();
    return instance;
}

void PluginServiceManager::Request(const sr::Ref<ReplyHandler>& handler) {
    ++requests;
    lastHandler = handler;
}

sr::Ref<TournamentManager> TournamentManager::get_Instance() {
    if (instance.get() == nullptr) instance = sr::New<TournamentManager>();
    return instance;
}

int32_t TournamentManager::GetSavedValue() const {
    return SaveData::get_Root()->GetInt(sr::Str(Names::TournamentSaveKey), 0);
}

}  // namespace Game
