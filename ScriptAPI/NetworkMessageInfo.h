#pragma once
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptAPI/NetworkPlayer.h"
#include "ScriptAPI/NetworkViewID.h"

namespace OrvanEngine {

// What a state serialization or an RPC receives about its message: when it
// was sent (seconds, -1 when not known), by whom and for which view.
struct NetworkMessageInfo {
    SR_STRUCT_IN("OrvanEngine", NetworkMessageInfo);

public:
    SR_PRIVATE_FIELD(double, m_TimeStamp) = -1.0;
    SR_PRIVATE_FIELD(NetworkPlayer, m_Sender);
    SR_PRIVATE_FIELD(NetworkViewID, m_ViewID);

public:
    double get_timestamp() const { return m_TimeStamp; }
    NetworkPlayer get_sender() const { return m_Sender; }
    NetworkViewID get_viewID() const { return m_ViewID; }
};
static_assert(sizeof(NetworkMessageInfo) == 24);

}  // namespace OrvanEngine
