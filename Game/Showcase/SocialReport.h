#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Showcase {

// Signs in to the social platform at its start, then loads the friends and
// reports a score, logging each answer with the frame it arrived on.
class SocialReport : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("Showcase", SocialReport, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(int32_t, score) = 0;
    SR_FIELD(sr::Ref<System::String>, leaderboard);

private:
    SR_METHOD(Start);
    void Start();
    void OnAuthenticated(bool success);
};

}  // namespace Showcase
