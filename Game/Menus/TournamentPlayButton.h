#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The play button of a menu that knows the tournament: after a submitted
// tournament result a click triggers the offer board's target (or the
// default one) and a refresh reopens the service; in a halted tournament
// run whose match is ready a refresh starts the match; anything else is
// the menu actions' NormalMethod.
class TournamentPlayButton : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TournamentPlayButton, OrvanEngine::ScriptBehaviour);

public:

    SR_FIELD(sr::Ref<System::String>, TournamentMethod);
    SR_FIELD(sr::Ref<System::String>, NormalMethod);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, AlternateTarget);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, DefaultTarget);
    SR_FIELD(bool, Enabled) = true;

    SR_METHOD(OnClick);
    SR_METHOD(Refresh);
    SR_METHOD(SetEnabled);
    void OnClick();
    void Refresh();
    void SetEnabled(bool value) { Enabled = value; }

    // The saved count of matches made ready (0 when absent).
    static int32_t get_PlayPressCount();
    static void AddPlayPress();

private:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnProgressChanged);
    SR_METHOD(OnRunEnded);
    SR_METHOD(OnTournamentMatchReady);
    SR_METHOD(OnTournamentStatusChanged);
    void Start();
    void OnDestroy();
    void OnProgressChanged() { RefreshIfActive(); }
    void OnRunEnded() { RefreshIfActive(); }
    void OnTournamentMatchReady() {
        AddPlayPress();
        RefreshIfActive();
    }
    void OnTournamentStatusChanged() { RefreshIfActive(); }
    void RefreshIfActive();
    void SendToActions(const sr::Ref<System::String>& method);
};

}  // namespace Game
