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

class PackToken : public SpawnableObject {
    SR_CLASS(PackToken, SpawnableObject);

public:
    using RendererArray = sr::Array<sr::Ref<OrvanEngine::Renderer>>;

    SR_FIELD(sr::Ref<System::String>, PackId);
    SR_FIELD(bool, PartsAssigned) = false;
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, Particles);
    SR_FIELD(sr::Ref<OrvanEngine::Collider>, TokenCollider);
    SR_FIELD(sr::Ref<RendererArray>, TokenRenderers);
    SR_FIELD(sr::Ref<OrvanEngine::AudioClip>, CollectSound);

    sr::Ref<System::String> get_PackId() const { return PackId; }
    void set_PackId(const sr::Ref<System::String>& value) { PackId = value; }
    // Of the current pack (by id), and a ticket pack's only while a ticket
    // is asked for or in use.
    bool IsAvailable() const;
    void Collect();
    // The spawn step: finds its parts, rises one unit along its up and shows.
    void OnSpawned(const sr::Ref<ReleaseHandler>& handler, const sr::Ref<System::Object>& context,
                   const sr::Ref<System::Object>& source) override;

private:
    void FindParts();
    void SetShown(bool shown);
};

// Where the track may place the next token. Its own instance, kept as it
// wakes.
class PackTokenPlanner : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PackTokenPlanner, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(float, MinGap) = 10.f;
    SR_FIELD(float, MaxGap) = 500.f;
    SR_FIELD(float, DailyTolerance) = 100.f;
    SR_FIELD(float, NextDistance) = 100.f;
    SR_FIELD(int32_t, SpawnedThisRun) = 0;
    SR_STATIC_FIELD(sr::Ref<PackTokenPlanner>, Instance);

    // Asked and told by the template generator with a candidate's run
    // distance; no instance answers false.
    static bool ShouldSpawn(float distance);
    static void NoteSpawned(float distance);
    void ScheduleNext(float distance);

protected:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    void Awake();
    void OnDestroy();

private:
    SR_METHOD(OnContentReady);
    SR_METHOD(OnRunEnded);
    // A new run's track is laid from the start; a run ended.
    void OnContentReady();
    void OnRunEnded() { SpawnedThisRun = 0; }
    bool Allows(float distance) const;
};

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

// The active pack's icon and its count over the target, while a started
// pack is current.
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
    void OnPackChanged() { Hide(); }
    void OnActivePackSet() { Refresh(); }
    void OnPackStarted() { Refresh(); }
    void ShowStarted();
    void UpdateLabels();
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
