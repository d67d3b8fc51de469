#include "tests/Runtime/Scripting/ScriptFrameClock.h"

#include "Runtime/Core/Objects/DelayedCallManager.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scripting/Components/ScriptTimeSource.h"
#include "tests/Runtime/Player/PlayerTestSupport.h"

// The player's script clocks over the time manager of slot 7
// (TimeManagerScriptTimeSource.cpp); the test environments start the script
// runtime without the player's services that install them.
void InstallTimeManagerScriptTimeSource();

namespace scriptingtest {

void ScriptFrameClock::Start(double seconds) {
    m_SavedTime = GetManagerByIndex(kManagerTime);
    m_Time = static_cast<TimeManager*>(Object::CreateByClassID(kClassTimeManager));
    SetManagerByIndex(kManagerTime, m_Time);
    m_SavedCalls = GetManagerByIndex(kManagerDelayedCall);
    m_Calls = static_cast<DelayedCallManager*>(Object::CreateByClassID(kClassDelayedCallManager));
    SetManagerByIndex(kManagerDelayedCall, m_Calls);
    m_SavedSource = GetScriptTimeSource();
    InstallTimeManagerScriptTimeSource();
    m_Time->ResetClocks();
    RunFrame(0);
    RunFrame(0);
    RunFrame(seconds);
}

void ScriptFrameClock::RunFrame(double seconds) {
    playertest::AdvanceClock(seconds);
    m_Time->Update();
    m_Calls->Update(kDelayedCallFrame);
}

void ScriptFrameClock::EndFrame() { m_Calls->Update(kDelayedCallEndOfFrame); }

void ScriptFrameClock::Stop() {
    if (!m_Time) return;
    SetScriptTimeSource(m_SavedSource);
    m_Calls->ClearAll();
    SetManagerByIndex(kManagerDelayedCall, m_SavedCalls);
    DestroySingleObject(m_Calls);
    SetManagerByIndex(kManagerTime, m_SavedTime);
    DestroySingleObject(m_Time);
    m_SavedTime = m_SavedCalls = nullptr;
    m_Time = nullptr;
    m_Calls = nullptr;
    m_SavedSource = nullptr;
}

}  // namespace scriptingtest
