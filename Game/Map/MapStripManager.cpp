#include "Game/Map/MapStripManager.h"

#include <algorithm>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Map/MapAudio.h"
#include "Game/Map/MapCamera.h"
#include "Game/Map/MapDataLoader.h"
#include "Game/Map/MapNames.h"
#include "Game/Map/MapProgressTracker.h"
#include "Game/Map/MapStage.h"
#include "Game/Map/MapStageGenerator.h"
#include "Game/Settings/DeviceFeatureTable.h"
#include "Platform/ScriptRuntime/Number.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Resources.h"

namespace Game {

using OrvanEngine::Vector3;

void MapStripManager::Awake() {
    Singleton<MapStripManager>::Awake();
    const sr::Ref<System::Object> self(this);
    InteractionBlocker::Register(self, BlockerKind::None, nullptr);
    EventBus::Listen<Events::MapStagesLoaded>(self);
    EventBus::Listen<Events::ConfigLoaded>(self);
    EventBus::Listen<Events::MapHidden>(self);
    PlaceCamera();
    if (stages.get() != nullptr) baseStageCount = stages->Count();
    if (mapCamera != nullptr) mapCamera->set_enabled(false);
}

void MapStripManager::Start() {
    if (currentStage.get() != nullptr || loadRequested) return;
    if (const sr::Ref<MapDataLoader> loader = MapDataLoader::get_Instance(); loader != nullptr) loader->StartLoading();
    loadRequested = true;
}

void MapStripManager::OnDestroy() {
    EventBus::RemoveAllListeners(sr::Ref<System::Object>(this));
    InteractionBlocker::Unregister(sr::Ref<System::Object>(this));
}

void MapStripManager::SetStages(const sr::Ref<StageList>& list) {
    stages = StageList::New();
    if (list.get() != nullptr) stages->AddRange(list);
}

int32_t MapStripManager::get_CurrentStageIndex() const { return currentStage->index; }

bool MapStripManager::IsReady() {
    const sr::Ref<MapStripManager> strip = get_Instance();
    return strip != nullptr && strip->dataLoaded && strip->prepared;
}

bool MapStripManager::IsDataLoaded() {
    const sr::Ref<MapStripManager> strip = get_Instance();
    return strip != nullptr && strip->dataLoaded;
}

void MapStripManager::OfferPostRunDisplay() {
    const sr::Ref<MapStripManager> strip = get_Instance();
    if (strip != nullptr && strip->dataLoaded) strip->displayMode = kPostRunDisplay;
}

void MapStripManager::OnMapStagesLoaded(sr::Ref<System::Object> list) {
    SetStages(sr::Ref<StageList>(dynamic_cast<StageList*>(list.get())));
    baseStageCount = stages->Count();
    dataLoaded = true;
}

void MapStripManager::PlaceCamera() {
    if (mapCamera == nullptr) return;
    const sr::Ref<OrvanEngine::Transform> camera = mapCamera->get_transform();
    if (cameraPlacement != nullptr) {
        camera->set_position(cameraPlacement->get_position());
        cameraStartPosition = camera->get_position();
    }
    cameraStartRotation = camera->get_rotation();
    if (stageOrigin != nullptr) originOffset = stageOrigin->get_position() - cameraStartPosition;
}

void MapStripManager::CreateMapTexture() {
    if (mapCamera == nullptr || mapCamera->get_targetTexture() != nullptr) return;
    const bool low = DeviceFeatureTable::IsFeatureEnabled(MapNames::LowResolutionMapFeature);
    mapTexture = OrvanEngine::RenderTexture::Create(low ? kLowTextureWidth : kTextureWidth,
                                                   low ? kLowTextureHeight : kTextureHeight, kTextureDepth);
    mapCamera->set_targetTexture(mapTexture);
}

void MapStripManager::ReleaseMapTexture() {
    if (mapCamera == nullptr || !DeviceFeatureTable::IsFeatureEnabled(MapNames::ReleaseMapTextureFeature)) return;
    const auto target = sr::Ref<OrvanEngine::RenderTexture>(
        dynamic_cast<OrvanEngine::RenderTexture*>(mapCamera->get_targetTexture().get()));
    if (target == nullptr) return;
    target->Release();
    mapCamera->set_targetTexture(nullptr);
}

void MapStripManager::Open() {
    if (displayObjectB != nullptr) displayObjectB->get_gameObject()->SetActive(true);
    if (mapCamera != nullptr) mapCamera->set_enabled(true);
    if (displayObjectA != nullptr) displayObjectA->get_gameObject()->SetActive(true);
    CreateMapTexture();
    StartCoroutine(sr::Str(MapNames::PrepareMapRoutine));
}

void MapStripManager::DestroyFigures() {
    if (figureParent == nullptr) return;
    std::vector<sr::Ref<OrvanEngine::Transform>> children;
    const sr::Ref<OrvanEngine::Transform> parent = figureParent->get_transform();
    for (int32_t i = 0; i < parent->get_childCount(); ++i) children.push_back(parent->GetChild(i));
    for (const auto& child : children) OrvanEngine::Object::Destroy(child->get_gameObject());
}

void MapStripManager::ClearMap() {
    DestroyFigures();
    prepared = false;
    currentStage = nextStage = nullptr;
    if (const sr::Ref<MapCamera> camera = MapCamera::get_Instance(); camera != nullptr) camera->ResetView();
    if (mapCamera != nullptr) {
        mapCamera->get_transform()->set_position(cameraStartPosition);
        mapCamera->get_transform()->set_rotation(cameraStartRotation);
    }
    MapStage::ResetBuiltCount();
    OrvanEngine::Resources::UnloadUnusedAssets();
}

void MapStripManager::ResetMap() {
    ClearMap();
    MapStage::ResetBuiltCount();
    if (const sr::Ref<MapProgressTracker> tracker = MapProgressTracker::get_Instance(); tracker != nullptr)
        tracker->ClearTarget();
    StartCoroutine(sr::Str(MapNames::PrepareMapRoutine));
}

void MapStripManager::AdvanceStage() {
    currentStage = nextStage;
    nextStage = FindStage(stages, currentStage->end + 1.f);
    EventBus::Send<Events::StageChanged>(currentStage);
}

void MapStripManager::DropPreviousStage() {
    const sr::Ref<MapStage> previous = FindStage(stages, currentStage->start - 1.f);
    if (previous.get() == nullptr || !previous->get_HasPath()) return;
    previous->path->get_gameObject()->SetActive(false);
    OrvanEngine::Object::Destroy(previous->path->get_gameObject());
    previous->ClearSpawned();
}

void MapStripManager::TrimToBaseStages() {
    if (stages.get() == nullptr) return;
    while (stages->Count() > baseStageCount) stages->RemoveAt(stages->Count() - 1);
}

sr::Ref<MapStage> MapStripManager::FindStage(const sr::Ref<StageList>& list, float distance) {
    if (list.get() == nullptr) return nullptr;
    const sr::Ref<MapStripManager> strip = get_Instance();
    const int32_t base = std::min(strip != nullptr ? strip->baseStageCount : list->Count(), list->Count());
    const sr::Ref<MapStageGenerator> generator = MapStageGenerator::get_Instance();
    if (generator != nullptr && generator->AnyOverlaps(*list, base)) {
        generator->ClearGenerated();
        while (list->Count() > base) list->RemoveAt(list->Count() - 1);
    }
    for (int32_t i = 0; i < base; ++i)
        if ((*list)[i]->Contains(distance)) return (*list)[i];
    if (list->Count() == base && generator != nullptr) list->AddRange(generator->BuildGeneratedStages());
    for (int32_t i = base; i < list->Count(); ++i)
        if ((*list)[i]->Contains(distance)) return (*list)[i];
    if (list->Count() == 0 || generator == nullptr) return nullptr;
    for (;;) {
        const sr::Ref<MapStage> last = (*list)[list->Count() - 1];
        // A distance in a gap between stages, or a stage that does not go
        // on, would have the generator run for ever.
        if (distance < last->end) return nullptr;
        const sr::Ref<MapStage> made = generator->Generate(last);
        if (made.get() == nullptr || made->end <= last->end) return nullptr;
        list->Add(made);
        if (made->Contains(distance)) return made;
    }
}

sr::Ref<MapStripManager::StageList> MapStripManager::StagesFromSections(const ConfigParser::Sections& sections) {
    auto list = StageList::New();
    if (sections.get() == nullptr) return list;
    for (int32_t i = 0; i < sections->Length(); ++i) list->Add(MapStage::FromConfig(sections, i, false));
    return list;
}

sr::Ref<MapStripManager::StageList> MapStripManager::StagesFromText(const sr::Ref<System::String>& text) {
    return StagesFromSections(ConfigParser::Parse(text));
}

ConfigParser::Sections MapStripManager::SectionsOf(const sr::Ref<StageList>& stages) {
    const int32_t count = stages.get() != nullptr ? stages->Count() : 0;
    auto sections = sr::Array<sr::Ref<ConfigSection>>::New(count);
    for (int32_t i = 0; i < count; ++i)
        (*sections)[i] = sr::New<ConfigSection>(
            sr::Str(MapNames::StageSectionPrefix) + sr::Str(MapNames::StageSectionSeparator) + System::Int32::ToString(i),
            (*stages)[i]->ToConfigEntries()->ToArray());
    return sections;
}

void MapStripManager::ShowPath(const sr::Ref<MapStage>& stage, bool shown) {
    if (stage.get() != nullptr && stage->get_HasPath()) stage->path->get_gameObject()->SetActive(shown);
}

sr::Coro MapStripManager::PrepareMap() {
    prepared = false;
    while (!dataLoaded) co_yield nullptr;
    while (!configReady) co_yield nullptr;
    while (MapProgressTracker::get_Instance() == nullptr) co_yield nullptr;
    const sr::Ref<MapProgressTracker> tracker = MapProgressTracker::get_Instance();
    tracker->ReadTarget();
    if (tracker->currentDistance > tracker->targetDistance) tracker->currentDistance = tracker->targetDistance;
    const sr::Ref<MapStage> found = FindStage(stages, tracker->currentDistance);
    if (currentStage.get() == nullptr) {
        currentStage = found;
    } else if (found.get() != nullptr && currentStage->SameConfig(*found)) {
        currentStage = found;
    } else {
        // The stages on show came from other map data: they go, and the
        // stage at the marker is placed and made current.
        DestroyFigures();
        for (const sr::Ref<MapStage>& old : {currentStage, nextStage}) {
            if (old.get() == nullptr) continue;
            if (old->get_HasPath() && old.get() != found.get()) OrvanEngine::Object::Destroy(old->path->get_gameObject());
            old->ClearSpawned();
        }
        nextStage = found;
        if (found.get() != nullptr) {
            found->Spawn();
            ShowPath(found, true);
            AdvanceStage();
        }
    }
    if (currentStage.get() == nullptr) {
        OrvanEngine::Debug::LogWarning(sr::Str("MapStripManager: no stage holds the map distance; the map is not shown"));
        co_return;
    }
    if (!currentStage->get_HasPath()) {
        currentStage->Spawn();
        ShowPath(currentStage, true);
    }
    const sr::Ref<MapStage> target = FindStage(stages, std::max(0.f, tracker->targetDistance));
    if (target.get() == currentStage.get() || target.get() == nullptr) {
        nextStage = nullptr;
    } else {
        for (sr::Ref<MapStage> cursor = currentStage; cursor.get() != nullptr && cursor.get() != target.get();) {
            cursor = FindStage(stages, cursor->end + 1.f);
            if (cursor.get() != nullptr && !cursor->get_HasPath()) {
                cursor->Spawn();
                ShowPath(cursor, false);
            }
        }
        nextStage = FindStage(stages, currentStage->end + 1.f);
    }
    DropStagesOffTheWay(target);
    prepared = true;
    EventBus::Send<Events::MapShown>();
}

// The flight's end drops the stage it left; a map hidden before then (the
// post-run panel left during the reveal) keeps it, and each later reveal
// would add one. So whenever the map is prepared, only the stages from the
// current one to the target keep their objects: none behind the marker is
// shown again, and one needed again is placed again.
void MapStripManager::DropStagesOffTheWay(const sr::Ref<MapStage>& target) {
    if (stages.get() == nullptr || currentStage.get() == nullptr) return;
    const float first = currentStage->start;
    const float last = target.get() != nullptr && target->start > first ? target->start : first;
    for (const sr::Ref<MapStage>& stage : *stages) {
        if (stage.get() == nullptr || !stage->get_HasPath() || (first <= stage->start && stage->start <= last)) continue;
        stage->path->get_gameObject()->SetActive(false);
        OrvanEngine::Object::Destroy(stage->path->get_gameObject());
        stage->ClearSpawned();
    }
}

void MapStripManager::OnMapHidden() {
    if (currentStage.get() != nullptr) lastStageIndex = currentStage->index;
    ReleaseMapTexture();
    ClearMap();
    if (mapAudio != nullptr) {
        mapAudio->StopLoop();
        mapAudio->ResetAudio();
    }
    if (const sr::Ref<MapCamera> camera = MapCamera::get_Instance(); camera != nullptr) camera->ResetView();
    displayMode = 0;
    if (displayObjectB != nullptr) displayObjectB->get_gameObject()->SetActive(false);
    if (mapCamera != nullptr) mapCamera->set_enabled(false);
    if (displayObjectA != nullptr) displayObjectA->get_gameObject()->SetActive(false);
}

}  // namespace Game
