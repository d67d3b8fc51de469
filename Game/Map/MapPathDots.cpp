#include "Game/Map/MapPathDots.h"

#include "Game/Framework/EventBus.h"
#include "Game/Map/MapNames.h"
#include "Game/Map/MapProgressTracker.h"
#include "Game/Map/MapStage.h"
#include "Game/Map/MapStripManager.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Vector3;

namespace {
sr::Ref<MapStage> CurrentStage() {
    const sr::Ref<MapStripManager> strip = MapStripManager::get_Instance();
    return strip != nullptr ? strip->get_CurrentStage() : nullptr;
}
}  // namespace

void MapPathDots::Start() {
    const sr::Ref<System::Object> self(this);
    for (EventId name : {Events::MapGoalReached, Events::StageChanged, Events::MapShown})
        EventBus::Listen(name, self);
    Rebuild();
}

void MapPathDots::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void MapPathDots::Rebuild() {
    const sr::Ref<MapStage> stage = CurrentStage();
    if (stage.get() == nullptr) return;
    ClearDots();
    dots = DotList::New();
    if (!stage->get_HasPath() || dotSpacing <= 0) return;
    const int32_t count = static_cast<int32_t>(stage->path->get_TotalLength() / float(dotSpacing));
    for (int32_t i = 0; i < count; ++i) {
        auto dot = sr::New<MapPathDot>();
        dot->t = float(i) / float(count);
        dot->position = stage->path->HudPointAt(dot->t);
        if (dotPrefab != nullptr && dotParent != nullptr) {
            const auto made = sr::Ref<OrvanEngine::GameObject>(dynamic_cast<OrvanEngine::GameObject*>(
                OrvanEngine::Object::Instantiate(dotPrefab, dot->position, OrvanEngine::Quaternion::get_identity()).get()));
            dot->dotTransform = made->get_transform();
            dot->dotTransform->set_parent(dotParent->get_transform());
            dot->dotTransform->set_localScale(Vector3::get_one());
            dot->widget = made->GetComponent<Panelkit::UIWidget>();
            if (dot->widget != nullptr) dot->widget->set_depth(1);
            made->SetActive(false);
        }
        dots->Add(dot);
    }
}

void MapPathDots::UpdateDots() {
    const sr::Ref<MapStage> stage = CurrentStage();
    const sr::Ref<MapProgressTracker> tracker = MapProgressTracker::get_Instance();
    if (stage.get() == nullptr || dots.get() == nullptr || tracker == nullptr || !stage->get_HasPath()) return;
    const float progress = stage->Progress(tracker->currentDistance);
    // Placing a dot moves neither the map's camera nor the HUD's corners.
    const MapPath::HudView view = MapPath::CurrentHudView();
    // The dots lie in rising shares of the path: one walk along it places
    // them all. Placing a dot leaves the path as it is.
    MapPath::Walk walk;
    for (const sr::Ref<MapPathDot>& dot : *dots) {
        if (dot->t >= progress) continue;
        dot->position = stage->path->HudPointAt(view, dot->t, walk);
        if (dot->dotTransform == nullptr) continue;
        dot->dotTransform->set_position(dot->position);
        dot->dotTransform->get_gameObject()->SetActive(true);
    }
}

void MapPathDots::ClearDots() {
    if (dots.get() != nullptr && dots->Count() > 0) {
        StopAllCoroutines();
        for (const sr::Ref<MapPathDot>& dot : *dots)
            if (dot->dotTransform != nullptr) OrvanEngine::Object::Destroy(dot->dotTransform->get_gameObject());
    }
    if (dots.get() != nullptr) dots->Clear();
}

sr::Coro MapPathDots::Fade(float duration) {
    if (dots.get() == nullptr || dots->Count() == 0) co_return;
    for (float elapsed = 0.f; elapsed < duration; elapsed += OrvanEngine::Time::get_unscaledDeltaTime()) {
        const float alpha = 1.f - OrvanEngine::Mathf::Clamp01(elapsed / duration);
        for (const sr::Ref<MapPathDot>& dot : *dots)
            if (dot->widget != nullptr) dot->widget->set_alpha(alpha);
        co_yield nullptr;
    }
}

}  // namespace Game
