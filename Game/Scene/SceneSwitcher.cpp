#include "Game/Scene/SceneSwitcher.h"
#include "Game/Save/SaveKeys.h"

#include <string>

#include "Game/Progress/StatEvents.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/AsyncOperation.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"

namespace Game {

void SceneSwitcher::Awake() {
    Instance = sr::Ref<SceneSwitcher>(this);
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::TutorialSequenceFinished>(self);
    EventBus::Listen<Events::GameFlowStateSettled>(self);
    InteractionBlocker::Register(self, 0, nullptr);
    EventBus::Listen<Events::SaveRequested>(self);
}

void SceneSwitcher::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void SceneSwitcher::OnSaveRequested() { SaveData::SetInt(sr::Str(SaveKeys::NextZoneKey), nextZone); }

void SceneSwitcher::OnSaveDataLoaded(sr::Ref<SaveDataSection> root) {
    const sr::Ref<System::String> key = sr::Str(SaveKeys::NextZoneKey);
    nextZone = root->HasKey(key) ? root->GetInt(key) : 0;
    Validate();
}

void SceneSwitcher::Validate() {
    if (Instance == nullptr) return;
    int32_t& next = Instance->nextZone;
    if (next == 0 && !zoneZeroAllowed && zoneOneAllowed)
        next = 1;
    else if (next == 1 && !zoneOneAllowed && zoneZeroAllowed)
        next = 0;
}

void SceneSwitcher::DestroyTaggedObject() {
    sr::Ref<OrvanEngine::GameObject> tagged;
    try {
        tagged = OrvanEngine::GameObject::FindGameObjectWithTag(sr::Str(Names::ZoneDisposableTag));
    } catch (const sr::ScriptError& error) {
        // A project without the tag has no such object.
        OrvanEngine::Debug::LogWarning(sr::Str(std::string("SceneSwitcher.DestroyTaggedObject: ") + error.what()));
        return;
    }
    if (tagged != nullptr) OrvanEngine::Object::Destroy(tagged);
}

sr::Coro SceneSwitcher::LoadZoneRoutine() {
    const int32_t zone = nextZone;
    if (zone != 0 && zone != 1) co_return;
    const sr::Ref<OrvanEngine::AsyncOperation> load = OrvanEngine::Application::LoadLevelAsync(
        sr::Str(zone == 0 ? Names::ZoneZeroScene : Names::ZoneOneScene), -1, true, false);
    if (load != nullptr)
        co_yield load;
    else
        OrvanEngine::Debug::LogError(sr::Str(std::string("SceneSwitcher: no zone scene named ") +
                                             std::string(zone == 0 ? Names::ZoneZeroScene : Names::ZoneOneScene) +
                                             " can be loaded"));
    currentZone = zone;
    if (zone == 0 && zoneOneAllowed) nextZone = 1;
    if (zone == 1 && zoneZeroAllowed) nextZone = 0;
}

}  // namespace Game
