#include "Kits/Panelkit/Tools/PanelkitTools.h"

#include "Kits/Panelkit/Tools/PanelkitMessages.h"
#include "Kits/Panelkit/Tools/UIAnimationPlayback.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/SendMessageOptions.h"

namespace Panelkit {

using namespace OrvanEngine;

namespace {

// Children first, so that each object below an inactive one is enabled
// once, when the top one becomes active.
void ActivateTree(const sr::Ref<Transform>& t) {
    const int32_t count = t->get_childCount();
    for (int32_t i = 0; i < count; ++i) ActivateTree(t->GetChild(i));
    t->get_gameObject()->SetActive(true);
}

}  // namespace

void PanelkitTools::SetActive(const GameObjectRef& go, bool state) {
    if (go == nullptr) return;
    if (state)
        ActivateTree(go->get_transform());
    else
        go->SetActive(false);
}

PanelkitTools::GameObjectRef PanelkitTools::AddChild(const GameObjectRef& parent, const GameObjectRef& prefab) {
    if (prefab == nullptr) return nullptr;
    GameObjectRef child = OrvanEngine::Object::Instantiate(prefab);
    sr::Ref<Transform> t = child->get_transform();
    if (parent != nullptr) {
        t->set_parent(parent->get_transform());
        child->set_layer(parent->get_layer());
    }
    t->set_localPosition(Vector3::get_zero());
    t->set_localRotation(Quaternion::get_identity());
    t->set_localScale(Vector3::get_one());
    return child;
}

void PanelkitTools::MarkParentChanged(const GameObjectRef& go) {
    if (go == nullptr) return;
    go->BroadcastMessage(sr::Str(PanelkitMessages::ParentHasChanged), SendMessageOptions::NoReceiverRequired);
}

sr::Ref<AudioSource> PanelkitTools::PlaySound(const sr::Ref<AudioClip>& clip, float volume, float pitch) {
    if (clip == nullptr) return nullptr;
    if (listener == nullptr || !listener->get_enabled() || !listener->get_gameObject()->get_activeInHierarchy())
        listener = OrvanEngine::Object::FindObjectOfType<AudioListener>();
    if (listener == nullptr) return nullptr;
    // A source of the kit's own: the listener's object may carry one the
    // game plays its music through, whose pitch is not the kit's to change.
    if (soundSource == nullptr || soundSource->get_gameObject() != listener->get_gameObject()) {
        soundSource = listener->get_gameObject()->AddComponent<AudioSource>();
        soundSource->set_playOnAwake(false);
    }
    soundSource->set_pitch(pitch);
    soundSource->PlayOneShot(clip, volume);
    return soundSource;
}

sr::Ref<UIAnimationPlayback> PanelkitTools::PlayAnimation(const sr::Ref<Animation>& animation, bool forward,
                                                          bool enableFirst, bool disableAfterReverse) {
    if (animation == nullptr) return nullptr;
    GameObjectRef go = animation->get_gameObject();
    if (!go->get_activeInHierarchy()) {
        if (!enableFirst) return nullptr;
        SetActive(go, true);
    }
    sr::Ref<UIAnimationPlayback> playback = go->GetComponent<UIAnimationPlayback>();
    if (playback == nullptr) playback = go->AddComponent<UIAnimationPlayback>();
    playback->Play(animation, forward, disableAfterReverse);
    return playback;
}

}  // namespace Panelkit
