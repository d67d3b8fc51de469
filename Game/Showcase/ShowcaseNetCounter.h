#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/BitStream.h"
#include "ScriptAPI/NetworkMessageInfo.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Showcase {

// A counter its network view replicates: each state the owner writes counts
// one more, and both sides place the object at x = count * 0.1, so a
// follower's track shows which states arrived.
class ShowcaseNetCounter : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("Showcase", ShowcaseNetCounter, OrvanEngine::ScriptBehaviour);

private:
    SR_PRIVATE_FIELD(int32_t, count) = 0;
    SR_METHOD(OnSerializeNetworkView);
    void OnSerializeNetworkView(sr::Ref<OrvanEngine::BitStream> stream, OrvanEngine::NetworkMessageInfo info);
};

}  // namespace Showcase
