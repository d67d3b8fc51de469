#pragma once
#include <string>
#include <vector>

#include "ScriptAPI/InternalCallCell.h"

namespace OrvanEngine {

class BitStream;
struct NetworkViewID;
struct Quaternion;
struct Vector3;

// The network classes' calls. Same conventions as the list of InternalCalls.h.
//
// X(cell, "full name", signature)
#define ORVAN_SCRIPT_API_NETWORK_INTERNAL_CALLS(X)                                                               \
    X(BitStream_GetIsReading, "OrvanEngine.BitStream::get_isReading()", bool(BitStream*))                         \
    X(BitStream_GetIsWriting, "OrvanEngine.BitStream::get_isWriting()", bool(BitStream*))                         \
    X(BitStream_Serializeb, "OrvanEngine.BitStream::Serializeb(System.Boolean&)", void(BitStream*, bool*))        \
    X(BitStream_Serializei, "OrvanEngine.BitStream::Serializei(System.Int32&)", void(BitStream*, int32_t*))      \
    X(BitStream_Serializef, "OrvanEngine.BitStream::Serializef(System.Single&,System.Single)",                  \
      void(BitStream*, float*, float))                                                                           \
    X(BitStream_Serializev, "OrvanEngine.BitStream::INTERNAL_CALL_Serializev(OrvanEngine.Vector3&,System.Single)", \
      void(BitStream*, Vector3*, float))                                                                         \
    X(BitStream_Serializeq,                                                                                      \
      "OrvanEngine.BitStream::INTERNAL_CALL_Serializeq(OrvanEngine.Quaternion&,System.Single)",                  \
      void(BitStream*, Quaternion*, float))                                                                      \
    X(BitStream_Serializen, "OrvanEngine.BitStream::INTERNAL_CALL_Serializen(OrvanEngine.NetworkViewID&)",      \
      void(BitStream*, NetworkViewID*))

namespace NetworkInternalCalls {
ORVAN_SCRIPT_API_NETWORK_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_DECLARATION)
}  // namespace NetworkInternalCalls

// The full names of the list above.
std::vector<std::string> NetworkInternalCallNames();

}  // namespace OrvanEngine
