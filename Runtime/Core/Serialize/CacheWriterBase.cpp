#include "Runtime/Core/Serialize/CacheWriterBase.h"

#include "Runtime/Core/Logging/LogMessage.h"

uint8_t* CacheWriterBase::GetAddressOfMemory() {
    ErrorString("GetAddressOfMemory called on CacheWriterBase which does not support it");
    return nullptr;
}
