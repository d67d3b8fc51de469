#include "Game/Framework/GameImageProbe.h"

#include <string>

#include "ScriptAPI/Application.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/WWW.h"

using namespace OrvanEngine;

namespace Game {

namespace {

void GameProbeLogLine(const std::string& text) { Debug::Log(sr::Str(text.c_str())); }
std::string GameProbeFrame() { return " frame=" + std::to_string(Time::get_frameCount()); }

}  // namespace

void GameImageProbe::Awake() { GameProbeLogLine("GameImageProbe Awake" + GameProbeFrame()); }

void GameImageProbe::OnEnable() { GameProbeLogLine("GameImageProbe OnEnable" + GameProbeFrame()); }

void GameImageProbe::Start() {
    GameProbeLogLine("GameImageProbe Start" + GameProbeFrame());
    SendMessage(sr::Str("FailInMessage"));
    StartCoroutine(FailingRoutine());
    Invoke(sr::Str("FailInInvoke"), 0.f);
    GameProbeLogLine("GameImageProbe Start went on");
}

void GameImageProbe::Update() {
    if (updates++ < loggedUpdates) GameProbeLogLine("GameImageProbe Update" + GameProbeFrame());
}

void GameImageProbe::FailInMessage() {
    throw sr::Error<System::InvalidOperationException>("GameImageProbe failed in a message");
}

void GameImageProbe::FailInInvoke() {
    throw sr::Error<System::InvalidOperationException>("GameImageProbe failed in an invoke");
}

sr::Coro GameImageProbe::FailingRoutine() {
    co_yield nullptr;
    throw sr::Error<System::InvalidOperationException>("GameImageProbe failed in a coroutine step");
}

}  // namespace Game
