#pragma once
#include <cstdint>

#include "Game/Save/SaveDataSection.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Decides when to remind a player without a signed-in cloud account that
// his progress stays on the device: not on the first occasions, only after
// the game has flushed its state a few times, and only while he has not
// asked to stop. Counts his answers; the ask flag and the answer count are
// saved.
class CloudAccountReminder : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CloudAccountReminder, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(bool, stopOnFirstAnswer) = false;  // the remote switch
    SR_NONSERIALIZED_FIELD(int32_t, checkCount) = 0;
    SR_FIELD(int32_t, minChecks) = 2;
    SR_FIELD(int32_t, minFlushes) = 1;
    SR_NONSERIALIZED_FIELD(int32_t, flushCount) = 0;
    SR_NONSERIALIZED_FIELD(bool, askAgain) = true;
    SR_NONSERIALIZED_FIELD(int32_t, answerCount) = 0;

    SR_STATIC_FIELD(sr::Ref<CloudAccountReminder>, instance);

    static sr::Ref<CloudAccountReminder> get_Instance() { return instance; }
    // 0 without an instance.
    static int32_t GetAnswerCount() { return instance != nullptr ? instance->answerCount : 0; }

    bool ShouldShow();
    void AnswerFirst();
    void AnswerSecond() { ++answerCount; }
    void AnswerThird() { ++answerCount; }
    void LoadState(const sr::Ref<SaveDataSection>& section);

private:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnSaveRequested);
    SR_METHOD(OnConfigLoaded);
    SR_METHOD(OnStateFlushed);
    SR_METHOD(OnSaveDataLoaded);
    void Awake() { instance = sr::Ref<CloudAccountReminder>(this); }
    void Start();
    void OnDestroy();
    void OnSaveRequested();
    void OnConfigLoaded();
    void OnStateFlushed();
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root) { LoadState(root); }
};

}  // namespace Game
