#include "Runtime/Core/Serialize/ResourceImage.h"

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Serialize/SerializeFileAccess.h"

ResourceImage::ResourceImage(const char* path, bool streamed) {
    if (streamed) {
        m_Path = path;
        return;
    }
    const uint64_t length = SerializeFileLength(path);
    m_Size = size_t(length);
    m_Data = static_cast<uint8_t*>(MallocWithLabel(m_Size, 16, kMemResource, kAllocateOptionReturnNullIfOutOfMemory,
                                                   __FILE__, __LINE__));
    SerializeFile file;
    size_t got = 0;
    if (m_Data && SerializeFileOpenRead(file, path)) got = SerializeFileReadAt(file, 0, m_Data, m_Size);
    SerializeFileClose(file);
    if (!m_Data || got != m_Size) {
        ErrorString("Resource image couldn't be loaded completely");
        // Nothing past what was read may be handed out.
        if (!m_Data) m_Size = 0;
        else m_Size = got;
    }
}

ResourceImage::~ResourceImage() {
    if (m_Data) FreeWithLabel(m_Data, kMemResource);
}
