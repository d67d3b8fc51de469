#include "Game/Map/MapRunReport.h"

#include <cstdio>

#include "Game/Framework/EventBus.h"
#include "Game/Save/SaveData.h"
#include "Game/Map/MapCamera.h"
#include "Game/Map/MapProgressTracker.h"
#include "Game/Map/MapStage.h"
#include "Game/Map/MapStageGenerator.h"
#include "Game/Map/MapStripManager.h"
#include "Game/Store/StoreItem.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::RunSummary;

namespace {

std::string ReportText(const OrvanEngine::Vector3& v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", v.x, v.y, v.z);
    return text;
}

std::string Range(const MapStage& stage) {
    char text[64];
    std::snprintf(text, sizeof text, "%g to %g", stage.start, stage.end);
    return text;
}

}  // namespace

void MapTextureView::LateUpdate() {
    const sr::Ref<MapStripManager> strip = MapStripManager::get_Instance();
    if (view == nullptr || strip == nullptr || strip->mapTexture == nullptr) return;
    if (view->get_mainTexture().get() != strip->mapTexture.get()) view->set_mainTexture(strip->mapTexture);
}

void MapRunReport::Awake() {
    const sr::Ref<System::Object> self(this);
    for (EventId name : {Events::MapDataLoaded, Events::MapStagesLoaded, Events::MapShown,
                         Events::MapRewardGranted, Events::MapGoalReached, Events::StageChanged})
        EventBus::Listen(name, self);
}

sr::Coro MapRunReport::Start() {
    while (!SaveData::get_IsLoaded()) co_yield nullptr;
    co_yield nullptr;  // the save data's readers have read it
    const sr::Ref<MapStageGenerator> generator = MapStageGenerator::get_Instance();
    if (generator == nullptr) co_return;
    for (const sr::Ref<MapStage>& stage : *generator->BuildGeneratedStages())
        RunSummary::Append(sr::Str("map restored stages"), sr::Str(Range(*stage)));
}

void MapRunReport::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void MapRunReport::OnMapDataLoaded(sr::Ref<System::Object> sections) {
    const auto* array = dynamic_cast<sr::Array<sr::Ref<ConfigSection>>*>(sections.get());
    Note(std::string(EventName(Events::MapDataLoaded)) + "(" + std::to_string(array != nullptr ? array->Length() : 0) + " sections)");
}

void MapRunReport::OnMapStagesLoaded(sr::Ref<System::Object> stages) {
    const auto* list = dynamic_cast<MapStripManager::StageList*>(stages.get());
    Note(std::string(EventName(Events::MapStagesLoaded)) + "(" + std::to_string(list != nullptr ? list->Count() : 0) + " stages)");
}

void MapRunReport::OnMapShown() {
    const sr::Ref<MapStripManager> strip = MapStripManager::get_Instance();
    if (strip == nullptr || strip->get_CurrentStage().get() == nullptr) return;
    const sr::Ref<MapStage> current = strip->get_CurrentStage();
    Note(std::string(EventName(Events::MapShown)) + "(stage " + std::to_string(current->index) + ")");
    for (const sr::Ref<MapStage>& stage : *strip->stages) {
        if (!stage->get_HasPath()) continue;
        RunSummary::Append(sr::Str("map stages"),
                           sr::Str("stage " + std::to_string(stage->index) + " " + Range(*stage) + " path " +
                                   ReportText(stage->path->get_transform()->get_position()) + " last node " +
                                   ReportText(stage->path->LastNodePosition()) + (stage.get() == current.get() ? " current" : "")));
    }
    const sr::Ref<MapProgressTracker> tracker = MapProgressTracker::get_Instance();
    if (tracker == nullptr || !current->get_HasPath()) return;
    RunSummary::Set(sr::Str("map camera target"),
                    sr::Str(ReportText(current->path->PositionAt(current->Progress(tracker->currentDistance)))));
    char distances[96];
    std::snprintf(distances, sizeof distances, "current %g, target %g, saved %g", tracker->currentDistance,
                  tracker->targetDistance, tracker->savedDistance);
    RunSummary::Set(sr::Str("map distances"), sr::Str(distances));
}

void MapRunReport::OnMapRewardGranted(sr::Ref<System::Object> item) {
    const auto* entry = dynamic_cast<StoreItem*>(item.get());
    Note(std::string(EventName(Events::MapRewardGranted)) + "(" + (entry != nullptr ? sr::ToUtf8(entry->id.get()) : "") + ")");
}

void MapRunReport::OnStageChanged(sr::Ref<System::Object> stage) {
    const auto* changed = dynamic_cast<MapStage*>(stage.get());
    Note(std::string(EventName(Events::StageChanged)) + "(stage " + (changed != nullptr ? std::to_string(changed->index) : "none") + ")");
}

void MapRunReport::LateUpdate() {
    const sr::Ref<MapCamera> map = MapCamera::get_Instance();
    const sr::Ref<OrvanEngine::Camera> camera = MapCamera::get_Camera();
    if (map == nullptr || camera == nullptr || !map->following || !camera->get_enabled()) return;
    const float size = camera->get_orthographicSize();
    const int32_t step = int32_t(size / 25.f);
    if (step == zoomStep) return;
    zoomStep = step;
    char text[96];
    std::snprintf(text, sizeof text, "size %.0f ratio %.2f frame %d", size, MapCamera::get_SizeRatio(),
                  OrvanEngine::Time::get_frameCount());
    RunSummary::Append(sr::Str("map zoom"), sr::Str(text));
}

void MapRunReport::Note(const std::string& event) {
    RunSummary::Append(sr::Str("map events"), sr::Str(event));
    OrvanEngine::Debug::Log(sr::Str("MapRunReport " + event + " frame=" + std::to_string(OrvanEngine::Time::get_frameCount())));
}

}  // namespace Game
