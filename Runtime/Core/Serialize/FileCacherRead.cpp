#include "Runtime/Core/Serialize/FileCacherRead.h"

#include <cstring>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"

FileCacherRead::FileCacherRead(const char* path, size_t blockSize, size_t maxCachedBlocks)
    : m_Path(SerializeAbsolutePath(path)), m_BlockSize(blockSize), m_MaxCachedBlocks(maxCachedBlocks) {
    m_FileSize = SerializeFileLength(m_Path.c_str());
    if (!SerializeFileOpenRead(m_File, m_Path.c_str())) {
        EngineString message = "Could not open file " + m_Path + " for read";
        ErrorString(message.c_str());
        m_FileSize = 0;
    }
}

FileCacherRead::~FileCacherRead() {
    for (auto& entry : m_CachedBlocks) FreeWithLabel(entry.second.data, kMemFile);
    m_CachedBlocks.clear();
    SerializeFileClose(m_File);
}

size_t FileCacherRead::ValidBytesOfBlock(size_t block) const {
    const uint64_t start = uint64_t(block) * m_BlockSize;
    if (start >= m_FileSize) return 0;
    const uint64_t left = m_FileSize - start;
    return left < m_BlockSize ? size_t(left) : m_BlockSize;
}

void FileCacherRead::DirectRead(uint8_t* destination, size_t position, size_t size) {
    if (uint64_t(position) > m_FileSize || m_FileSize - position < size) ErrorString("m_FileSize - position < size");
    const size_t got = SerializeFileReadAt(m_File, position, destination, size);
    // Whatever the file could not give reads as zero rather than stale memory.
    if (got < size) std::memset(destination + got, 0, size - got);
}

void FileCacherRead::EvictOne() {
    auto victim = m_CachedBlocks.end();
    for (auto it = m_CachedBlocks.begin(); it != m_CachedBlocks.end(); ++it) {
        if (it->second.lockCount != 0) continue;
        // The map is ordered by index, so on equal stamps the lower index wins.
        if (victim == m_CachedBlocks.end() || it->second.lastUse < victim->second.lastUse) victim = it;
    }
    if (victim == m_CachedBlocks.end()) return;
    FreeWithLabel(victim->second.data, kMemFile);
    m_CachedBlocks.erase(victim);
}

void FileCacherRead::LockCacheBlock(size_t block, uint8_t** start, uint8_t** end) {
    auto it = m_CachedBlocks.find(block);
    const size_t valid = ValidBytesOfBlock(block);
    if (it == m_CachedBlocks.end()) {
        if (m_CachedBlocks.size() >= m_MaxCachedBlocks) EvictOne();
        CacheBlock fresh;
        fresh.data = static_cast<uint8_t*>(MallocWithLabel(m_BlockSize, 16, kMemFile, 0, __FILE__, __LINE__));
        fresh.index = int32_t(block);
        if (valid > 0) {
            const size_t got = SerializeFileReadAt(m_File, uint64_t(block) * m_BlockSize, fresh.data, valid);
            if (got < valid) std::memset(fresh.data + got, 0, valid - got);
        }
        it = m_CachedBlocks.emplace(block, fresh).first;
    }
    CacheBlock& cached = it->second;
    cached.lastUse = ++m_AccessCounter;
    ++cached.lockCount;
    *start = cached.data;
    *end = cached.data + valid;
}

void FileCacherRead::UnlockCacheBlock(size_t block) {
    auto it = m_CachedBlocks.find(block);
    if (it == m_CachedBlocks.end()) return;
    if (it->second.lockCount <= 0) return;
    if (--it->second.lockCount == 0 && m_CachedBlocks.size() > m_MaxCachedBlocks) EvictOne();
}
