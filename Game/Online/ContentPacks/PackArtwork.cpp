#include "Game/Online/ContentPacks/PackArtwork.h"

#include "Game/Online/ContentPacks/BundleManager.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using OrvanEngine::Vector3;

void PackArtwork::Start() {
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::PackChanged>(self);
    EventBus::Listen<Events::ActivePackSet>(self);
    EventBus::Listen<Events::PackStarted>(self);
}

void PackArtwork::Refresh() {
    if (Entries.get() == nullptr) return;
    for (const sr::Ref<PackArtworkEntry>& entry : *Entries)
        if (entry.get() != nullptr) ShowSlot(entry->Slot, entry->Widget, entry->Fallback, entry->Animate);
}

void PackArtwork::HideAll() {
    if (Entries.get() == nullptr) return;
    for (const sr::Ref<PackArtworkEntry>& entry : *Entries) {
        if (entry.get() == nullptr) continue;
        if (entry->Fallback != nullptr) entry->Fallback->SetActive(false);
        if (entry->Widget != nullptr) entry->Widget->set_mainTexture(nullptr);
    }
}

void PackArtwork::ShowFallbacks() {
    if (Entries.get() == nullptr) return;
    for (const sr::Ref<PackArtworkEntry>& entry : *Entries)
        if (entry.get() != nullptr) ShowFallback(entry->Fallback, entry->Widget);
}

void PackArtwork::ShowFallback(const sr::Ref<OrvanEngine::GameObject>& fallback,
                               const sr::Ref<Panelkit::UITexture>& widget) {
    if (widget != nullptr) {
        widget->set_mainTexture(nullptr);
        widget->get_gameObject()->SetActive(false);
    }
    if (fallback != nullptr) fallback->SetActive(true);
}

void PackArtwork::ShowSlot(int32_t slot, const sr::Ref<Panelkit::UITexture>& widget,
                           const sr::Ref<OrvanEngine::GameObject>& fallback, bool animate) {
    if (slot == PlayerRecord::kNoSlot || widget == nullptr) return;
    sr::Ref<OrvanEngine::Texture2D> picture;
    const sr::Ref<BundleManager> manager = BundleManager::get_Instance();
    if (manager != nullptr && BundleManager::get_HasReadyPack())
        picture = PlayerRecord::GetPicture(manager->Current.get(), slot);
    else
        widget->set_mainTexture(nullptr);
    if (picture != nullptr) {
        if (animate && fallback != nullptr && fallback->get_activeInHierarchy()) {
            widget->set_mainTexture(picture);
            StartCoroutine(RollScale(fallback, false, kRollSeconds));
            StartCoroutine(RollScale(widget->get_gameObject(), true, kRollSeconds));
            return;
        }
        widget->set_mainTexture(picture);
        widget->get_transform()->set_localScale(Vector3::get_one());
    }
    const bool shown = picture != nullptr;
    widget->get_gameObject()->SetActive(shown);
    if (fallback != nullptr) {
        fallback->get_transform()->set_localScale(Vector3::get_one());
        fallback->SetActive(!shown);
    }
}

sr::Coro PackArtwork::RollScale(sr::Ref<OrvanEngine::GameObject> target, bool show, float duration) {
    if (target == nullptr) {
        co_yield nullptr;
        co_return;
    }
    float elapsed = 0.f;
    const Vector3 full = Vector3::get_one();
    const sr::Ref<OrvanEngine::Transform> transform = target->get_transform();
    if (show) {
        transform->set_localScale(Vector3(1, 0, 1));
        target->SetActive(true);
    }
    while (elapsed < duration) {
        float f = OrvanEngine::Mathf::Clamp01(elapsed / duration);
        if (!show) f = 1.f - f;
        transform->set_localScale(Vector3(full.x, full.y * f, full.z));
        elapsed += OrvanEngine::Time::get_deltaTime();
        co_yield nullptr;
    }
    transform->set_localScale(full);
    if (!show) target->SetActive(false);
    co_yield nullptr;
}

}  // namespace Game
