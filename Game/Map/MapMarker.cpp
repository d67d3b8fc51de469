#include "Game/Map/MapMarker.h"

#include "Game/Characters/CharacterSelection.h"
#include "Game/Map/MapCamera.h"
#include "Game/Map/MapNames.h"
#include "Game/Map/MapProgressTracker.h"
#include "Game/Map/MapStage.h"
#include "Game/Map/MapStripManager.h"
#include "Game/Characters/CharacterUnlocks.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Quaternion;
using OrvanEngine::Vector3;

void MapMarker::Awake() {
    Singleton<MapMarker>::Awake();
    pulse = GetComponent<Panelkit::TweenScale>();
    baseScale = get_transform()->get_localScale();
}

sr::Ref<OrvanEngine::Texture> MapMarker::LoadPortraitResource() {
    return sr::Ref<OrvanEngine::Texture>(dynamic_cast<OrvanEngine::Texture*>(
        OrvanEngine::Resources::Load(sr::Str(MapNames::DefaultPortraitPath), sr::GetSystemType<OrvanEngine::Texture>()).get()));
}

bool MapMarker::LoadDefaultPortrait() {
    const sr::Ref<OrvanEngine::Texture> loaded = LoadPortraitResource();
    if (loaded == nullptr) return false;
    defaultPortrait = loaded;
    return true;
}

void MapMarker::Start() {
    portrait = GetComponent<Panelkit::UITexture>();
    if (portrait == nullptr) return;
    if (defaultPortrait == nullptr) LoadDefaultPortrait();
    const int32_t character = CharacterSelection::get_CurrentCharacter();
    if (character != 0) {
        const auto& ids = CharacterUnlocks::get_CharacterItemIds();
        const sr::Ref<StoreItem> item =
            character < ids.Length() && ids[character].get() != nullptr ? Store::GetItem(ids[character]) : nullptr;
        if (item.get() == nullptr) return;
        if (const auto picture = Store::FindResourceForItem(item); picture != nullptr) portrait->set_mainTexture(picture);
        return;
    }
    if (portrait->get_mainTexture().get() != defaultPortrait.get()) portrait->set_mainTexture(defaultPortrait);
}

void MapMarker::Update() {
    switch (mode) {
        case MarkerMode::Idle: {
            const sr::Ref<MapCamera> camera = MapCamera::get_Instance();
            if (pulse != nullptr && camera != nullptr && camera->camera != nullptr &&
                camera->camera->get_orthographicSize() == camera->wideSize)
                pulse->set_enabled(true);
            PlaceAtProgress();
            break;
        }
        case MarkerMode::Advancing:
            if (pulse != nullptr) pulse->set_enabled(false);
            PlaceAtProgress();
            break;
        default:
            if (pulse != nullptr) pulse->set_enabled(false);
            get_transform()->set_localRotation(Quaternion::Euler(0.f, 0.f, 10.f * OrvanEngine::Time::get_unscaledDeltaTime()));
            break;
    }
    if (shadow == nullptr) return;
    const float b = MapCamera::TransitionBounce();
    const Vector3 at = get_transform()->get_position();
    const sr::Ref<OrvanEngine::Transform> shade = shadow->get_transform();
    shade->set_position(Vector3(at.x + shadowOffset.x + b * shadowHopOffset.x, at.y + shadowOffset.y + b * shadowHopOffset.y, at.z));
    const float k = (1.f - b) * 0.75f + 0.25f;
    shade->set_localScale(Vector3(k * baseScale.x, k * baseScale.y, baseScale.z));
}

void MapMarker::PlaceAtProgress() {
    get_transform()->set_rotation(Quaternion::get_identity());
    const sr::Ref<MapStripManager> strip = MapStripManager::get_Instance();
    const sr::Ref<MapStage> stage = strip != nullptr ? strip->get_CurrentStage() : nullptr;
    const sr::Ref<MapProgressTracker> tracker = MapProgressTracker::get_Instance();
    if (stage.get() == nullptr || tracker == nullptr) return;
    const float progress = stage->Progress(tracker->currentDistance);
    if (stage->get_HasPath()) get_transform()->set_position(stage->path->HudPointAt(progress));
}

}  // namespace Game
