#pragma once
#include <cstdint>
#include <string>

#include "Game/Save/SaveDataSection.h"
#include "Game/Framework/Singleton.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Real seconds of play: since the last restart and over the game's
// lifetime (kept in the save data).
class PlayTimeTracker : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PlayTimeTracker, OrvanEngine::ScriptBehaviour);

public:

    SR_NONSERIALIZED_FIELD(float, CurrentPlayTime) = 0.f;
    SR_NONSERIALIZED_FIELD(float, TotalTime) = 0.f;

    void ResetCurrentPlayTime() { CurrentPlayTime = 0.f; }
    void StoreTotal();
    void LoadTotal(const sr::Ref<SaveDataSection>& section);

private:
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnApplicationPause);
    SR_METHOD(OnPlayTimeRestart);
    SR_METHOD(OnRunStarted);
    SR_METHOD(OnSaveRequested);
    SR_METHOD(OnSaveDataLoaded);
    void Start();
    void Update();
    void OnDestroy();
    void OnApplicationPause(bool paused);
    void OnPlayTimeRestart() { ResetCurrentPlayTime(); }
    void OnRunStarted() { ResetCurrentPlayTime(); }
    void OnSaveRequested() { StoreTotal(); }
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root) { LoadTotal(root); }
};

// The scene's introduction, which the panels announce their objects to.
class SceneIntroController : public Singleton<SceneIntroController> {
    SR_CLASS(SceneIntroController, Singleton<SceneIntroController>);

public:
    SR_NONSERIALIZED_FIELD(int32_t, announced) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Object>, lastAnnounced);
    SR_METHOD(AnnounceObject);
    void AnnounceObject(const sr::Ref<System::Object>& object) {
        ++announced;
        lastAnnounced = object;
    }
};

// The statistics screen's labels, and its objects announced once to the
// scene's introduction until MarkStale.
class StatsPanel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(StatsPanel, OrvanEngine::ScriptBehaviour);

public:
    using Label = sr::Ref<Panelkit::UILabel>;
    SR_FIELD(Label, StatLabel01);
    SR_FIELD(Label, StatLabel02);
    SR_FIELD(Label, StatLabel03);
    SR_FIELD(Label, StatLabel04);
    SR_FIELD(Label, StatLabel05);
    SR_FIELD(Label, StatLabel06);
    SR_FIELD(Label, StatLabel07);
    SR_FIELD(Label, StatLabel08);
    SR_FIELD(Label, StatLabel09);
    SR_FIELD(Label, StatLabel10);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, AnnouncedObjectA);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, AnnouncedObjectB);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, AnnouncedObjectC);
    SR_NONSERIALIZED_FIELD(bool, Announced) = false;

    // A duration in tenths of a second: "Dd Hh" from a day, "Hh Mm" from an
    // hour, else "Mm".
    static std::string FormatPlayTime(int64_t tenths);

    SR_METHOD(Refresh);
    SR_METHOD(MarkStale);
    SR_METHOD(AnnouncePanel);
    SR_METHOD(AnnounceA);
    SR_METHOD(AnnounceB);
    SR_METHOD(AnnounceC);
    void Refresh();
    void MarkStale() { Announced = false; }
    void AnnouncePanel() { Announce(get_gameObject()); }
    void AnnounceA() { Announce(AnnouncedObjectA); }
    void AnnounceB() { Announce(AnnouncedObjectB); }
    void AnnounceC() { Announce(AnnouncedObjectC); }

private:
    void Announce(const sr::Ref<OrvanEngine::GameObject>& object);
};

}  // namespace Game
