#pragma once
// The current pack's tokens in runs: the token the track places and the
// hero collects, the planner that says at which run distances one may be
// placed, the counter of the run's tokens (each one is progress of the
// active pack), and the badge that shows the active pack's icon and count.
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

// The tokens collected in the current run.
class PackTokenCounter : public Singleton<PackTokenCounter> {
    SR_CLASS(PackTokenCounter, Singleton<PackTokenCounter>);

public:
    SR_NONSERIALIZED_FIELD(int32_t, Count) = 0;
    int32_t get_Count() const { return Count; }
    void set_Count(int32_t value) { Count = value; }
    void Increment();
    // The active pack's count.
    static int32_t GetProgress();

protected:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    void Start();
    void OnDestroy();

private:
    SR_METHOD(OnRunStarted);
    void OnRunStarted() { Count = 0; }
};

// Where the badge's message goes: shows or hides its content.
class PackBadgeTarget : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PackBadgeTarget, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, content);
    SR_FIELD(bool, show) = true;

private:
    SR_METHOD(OnPackBadge);
    void OnPackBadge() {
        if (content != nullptr) content->SetActive(show);
    }
};

}  // namespace Game
