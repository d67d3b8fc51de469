#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptAPI/NetworkViewID.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Vector3.h"

namespace OrvanEngine {

// The stream a script's "OnSerializeNetworkView" reads its state from or
// writes it into: one Serialize routine serves both directions. Only valid
// during that call; afterwards every use raises NullReferenceException.
class BitStream final : public System::Object {
    SR_CLASS_IN("OrvanEngine", BitStream, System::Object);

public:
    bool get_isReading();
    bool get_isWriting();
    void Serialize(bool& value);
    void Serialize(int32_t& value);
    // A float, sent when it moved by at least maxDelta since the last send.
    void Serialize(float& value, float maxDelta = 1e-5f);
    void Serialize(Vector3& value, float maxDelta = 1e-5f);
    void Serialize(Quaternion& value, float maxDelta = 1e-5f);
    void Serialize(NetworkViewID& value);

private:
    SR_PRIVATE_FIELD(void*, m_Ptr) = nullptr;
};

}  // namespace OrvanEngine
