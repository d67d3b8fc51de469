#include "Game/Map/SceneryManager.h"

#include "Game/Map/MapNames.h"
#include "Game/Map/MapPath.h"
#include "Game/Map/SceneryRecord.h"
#include "Game/Map/ScenerySet.h"
#include "Game/Map/SceneryRoot.h"
#include "Platform/ScriptRuntime/Number.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Resources.h"

namespace Game {

using OrvanEngine::Vector3;

void SceneryManager::Construct() {
    Singleton<SceneryManager>::Construct();
    pendingRemovals = IdList::New();
}

void SceneryManager::Awake() {
    if (get_Instance() == nullptr) Singleton<SceneryManager>::Awake();
}

void SceneryManager::Start() {
    if (get_Instance() == nullptr) Singleton<SceneryManager>::Awake();
    if (pendingRemovals.get() == nullptr || pendingRemovals->Count() == 0 || ScenerySet::Current.get() == nullptr) return;
    for (int32_t id : *pendingRemovals) ScenerySet::Current->Remove(id);
    if (ScenerySet::Current->root != nullptr) ScenerySet::Current->root->Refresh();
}

sr::Ref<ScenerySet> SceneryManager::BuildSet(const ConfigParser::Sections& sections, const sr::Ref<MapPath>& path) {
    const sr::Ref<ScenerySet> set = ScenerySet::Create(path);
    if (sections.get() == nullptr) return set;
    const sr::Ref<System::String> name = sr::Str(MapNames::ScenerySection);
    for (const sr::Ref<ConfigSection>& section : *sections)
        if (section->name.get() != nullptr && section->name->View() == name->View())
            set->Add(SceneryRecord::FromEntries(section->entries), false);
    return set;
}

sr::Ref<System::String> SceneryManager::ExportText() {
    const sr::Ref<ScenerySet>& set = ScenerySet::Current;
    if (set.get() == nullptr) return ConfigParser::ToText(nullptr);
    const auto records = set->Records();
    auto sections = sr::Array<sr::Ref<ConfigSection>>::New(records->Count());
    for (int32_t i = 0; i < records->Count(); ++i)
        (*sections)[i] = sr::New<ConfigSection>(sr::Str(MapNames::ScenerySection), (*records)[i]->ToEntries()->ToArray());
    return ConfigParser::ToText(sections);
}

}  // namespace Game
