#include "ScriptAPI/BitStream.h"

#include <string>

#include "ScriptAPI/NetworkInternalCalls.h"
#include "ScriptAPI/NetworkMessageInfo.h"

namespace OrvanEngine {

using namespace NetworkInternalCalls;

bool BitStream::get_isReading() { return BitStream_GetIsReading(this); }
bool BitStream::get_isWriting() { return BitStream_GetIsWriting(this); }
void BitStream::Serialize(bool& value) { BitStream_Serializeb(this, &value); }
void BitStream::Serialize(int32_t& value) { BitStream_Serializei(this, &value); }
void BitStream::Serialize(float& value, float maxDelta) { BitStream_Serializef(this, &value, maxDelta); }
void BitStream::Serialize(Vector3& value, float maxDelta) { BitStream_Serializev(this, &value, maxDelta); }
void BitStream::Serialize(Quaternion& value, float maxDelta) { BitStream_Serializeq(this, &value, maxDelta); }
void BitStream::Serialize(NetworkViewID& value) { BitStream_Serializen(this, &value); }

sr::Ref<System::String> NetworkViewID::ToString() const {
    if (m_Type == 1)
        return sr::Str("SceneID: " + std::to_string(m_ID) + " Level Prefix: " + std::to_string(m_LevelPrefix));
    return sr::Str("AllocatedID: " + std::to_string(m_ID));
}

sr::Ref<System::String> NetworkPlayer::ToString() const { return sr::Str(std::to_string(index)); }

}  // namespace OrvanEngine
