#pragma once
// The daily features in a headless run's summary: the clock's answers, the
// tokens placed and collected, and the rewards the daily screens granted.
#include <cstdint>
#include <string>

#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class DailyRunReport : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(DailyRunReport, OrvanEngine::ScriptBehaviour);

public:
    using TokenList = System::Collections::Generic::List<sr::Ref<OrvanEngine::GameObject>>;
    SR_NONSERIALIZED_FIELD(int32_t, fetchesSeen) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<TokenList>, lastTokens);  // the tokens on the track a frame ago

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(Update);
    SR_METHOD(OnDailyChallengeCollected);
    SR_METHOD(OnDailyRewardClaimed);
    SR_METHOD(OnItemAwarded);
    void Awake();
    void OnDestroy();
    void Update();
    void OnDailyChallengeCollected(int32_t challengeIndex);
    void OnDailyRewardClaimed();
    void OnItemAwarded();
    static void Note(const std::string& line);
};

}  // namespace Game
