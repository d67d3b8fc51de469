#pragma once
#include <cstdint>

#include "Game/Framework/Singleton.h"
#include "Game/Track/SpawnableObject.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UITexture.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Renderer.h"

namespace Game {

// The active pack's icon and its count over the target, while a started
// pack is current. The home keeps it through the runs, so the count
// follows each token collected and is right when the home shows again.
class PackProgressBadge : public Singleton<PackProgressBadge> {
    SR_CLASS(PackProgressBadge, Singleton<PackProgressBadge>);

public:
    SR_FIELD(sr::Ref<Panelkit::UILabel>, ProgressLabel);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, TitleLabel);
    SR_FIELD(sr::Ref<Panelkit::UITexture>, IconWidget);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, ShowTarget);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, HideTarget);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Texture>, Icon);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::GameObject>, IconObject);
    SR_NONSERIALIZED_FIELD(bool, Ready) = false;

    static bool IsShown();
    void Refresh();
    void Hide();

protected:
    SR_METHOD(Awake);
    SR_METHOD(OnEnable);
    SR_METHOD(OnDestroy);
    void Awake() override;
    void OnEnable();
    void OnDestroy();

private:
    SR_METHOD(OnPackChanged);
    SR_METHOD(OnActivePackSet);
    SR_METHOD(OnPackStarted);
    SR_METHOD(OnPackTokenCollected);
    void OnPackChanged() { Hide(); }
    void OnActivePackSet() { Refresh(); }
    void OnPackStarted() { Refresh(); }
    void OnPackTokenCollected() { Refresh(); }
    void ShowStarted();
    void UpdateLabels();
};

}  // namespace Game
