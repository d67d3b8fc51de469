#include "Runtime/Core/Serialize/CachedReader.h"

#include <algorithm>
#include <cstdio>

#include "Runtime/Core/Logging/LogMessage.h"

CachedReader::~CachedReader() { UnlockBlock(); }

void CachedReader::LockBlock(size_t block) {
    m_Block = block;
    m_Cacher->LockCacheBlock(block, &m_BlockStart, &m_BlockEnd);
}

void CachedReader::UnlockBlock() {
    if (m_Block != kNoBlock && m_Cacher) m_Cacher->UnlockCacheBlock(m_Block);
    m_Block = kNoBlock;
}

void CachedReader::InitRead(CacheReaderBase& cacher, size_t position, size_t size) {
    UnlockBlock();
    m_Cacher = &cacher;
    m_CacheSize = cacher.GetCacheSize();
    m_MinRange = position;
    m_MaxRange = position + size;
    m_Failed = false;
    LockBlock(position / m_CacheSize);
    // The first block ends where the range ends, so a read running past the
    // range inside it always takes the checked path.
    const size_t blockPos = m_Block * m_CacheSize;
    if (m_MaxRange >= blockPos && m_MaxRange - blockPos < size_t(m_BlockEnd - m_BlockStart))
        m_BlockEnd = m_BlockStart + (m_MaxRange - blockPos);
    SetPosition(position);
}

void CachedReader::SetResourceImages(const ResourceImageGroup& group) { m_Images = group; }

ResourceImage* CachedReader::GetResourceImage(int index) const {
    return index >= 0 && index < kResourceImageCount ? m_Images.images[index] : nullptr;
}

void CachedReader::Fail(size_t end, const char* relation, size_t limit) {
    char message[1024];
    std::snprintf(message, sizeof(message),
                  "The file '%s' is corrupted! Remove it and launch orvan again!\n[Position out of bounds! %zu %s %zu]",
                  m_Cacher ? m_Cacher->GetPathName() : "", end, relation, limit);
    ErrorString(message);
    m_Failed = true;
    // Fast paths compare with the block end: closing it sends every later
    // read through the checks, which now answer zeros.
    m_BlockEnd = m_Cursor;
}

bool CachedReader::CheckRange(size_t position, size_t size) {
    if (m_Failed) return false;
    const size_t end = position + size;
    const size_t length = m_Cacher->GetFileLength();
    if (end > length) Fail(end, ">", length);
    if (end > m_MaxRange) Fail(end, ">", m_MaxRange);
    if (position < m_MinRange) Fail(end, "<", m_MinRange);
    return !m_Failed;
}

size_t CachedReader::GetBytesLeftInRange() const {
    const size_t position = GetPosition();
    // A range that claims more than the source holds is bounded by the source.
    const size_t length = m_Cacher ? m_Cacher->GetFileLength() : 0;
    const size_t limit = m_MaxRange < length ? m_MaxRange : length;
    return position < limit ? limit - position : 0;
}

bool CachedReader::CheckCount(int32_t count, size_t minElementSize) {
    if (m_Failed) return false;
    const size_t left = GetBytesLeftInRange();
    if (count >= 0 && uint64_t(count) * minElementSize <= left) return true;
    // A negative count is reported as the huge unsigned count it would be.
    const uint64_t wanted = uint64_t(uint32_t(count)) * minElementSize;
    const size_t length = m_Cacher->GetFileLength();
    Fail(GetPosition() + size_t(wanted), ">", m_MaxRange < length ? m_MaxRange : length);
    return false;
}

void CachedReader::SetPosition(size_t position) {
    if (!CheckRange(position, 0)) return;
    const size_t block = position / m_CacheSize;
    if (block != m_Block) {
        UnlockBlock();
        LockBlock(block);
    }
    m_Cursor = m_BlockStart + (position - m_Block * m_CacheSize);
}

void CachedReader::UpdateReadCache(void* destinationVoid, size_t size) {
    uint8_t* destination = static_cast<uint8_t*>(destinationVoid);
    const size_t position = GetPosition();
    if (!CheckRange(position, size)) {
        std::memset(destination, 0, size);
        return;
    }
    SetPosition(position);
    // The part of [position, position + size) inside this block.
    const size_t blockPos = m_Block * m_CacheSize;
    const size_t validEnd = blockPos + size_t(m_BlockEnd - m_BlockStart);
    size_t first = 0;
    if (position < validEnd) {
        first = std::min(size, validEnd - position);
        std::memcpy(destination, m_Cursor, first);
    }
    if (first == size) {
        m_Cursor += size;
        return;
    }
    // The rest lies in the block holding the end.
    SetPosition(position + size);
    const size_t nextPos = m_Block * m_CacheSize;
    const size_t nextValidEnd = nextPos + size_t(m_BlockEnd - m_BlockStart);
    for (size_t p = position + first; p < position + size; ++p) {
        // Bytes no block supplies stay zero.
        destination[p - position] = (p >= nextPos && p < nextValidEnd) ? m_BlockStart[p - nextPos] : 0;
    }
}

void CachedReader::ReadSlow(uint8_t* destination, size_t size) {
    size_t position = GetPosition();
    if (!CheckRange(position, size)) {
        std::memset(destination, 0, size);
        return;
    }
    // Up to the next block boundary through the cache.
    if (position % m_CacheSize != 0) {
        const size_t head = std::min(size, m_CacheSize - position % m_CacheSize);
        UpdateReadCache(destination, head);
        position += head;
        destination += head;
        size -= head;
    }
    // Whole blocks straight from the source, bypassing the cache.
    const size_t length = m_Cacher->GetFileLength();
    const size_t reachable = std::min(length, position + size);
    const size_t wholeBlocks = reachable > position ? (reachable - position) / m_CacheSize : 0;
    if (wholeBlocks >= 1) {
        const size_t bytes = wholeBlocks * m_CacheSize;
        m_Cacher->DirectRead(destination, position, bytes);
        // The cursor runs past the block; the position it denotes stays right.
        m_Cursor += bytes;
        destination += bytes;
        size -= bytes;
    }
    while (size > 0) {
        const size_t part = std::min(m_CacheSize, size);
        UpdateReadCache(destination, part);
        destination += part;
        size -= part;
    }
}

void CachedReader::Skip(size_t size) {
    if (Fits(size)) m_Cursor += size;
    else SetPosition(GetPosition() + size);
}

size_t CachedReader::End() {
    const size_t position = GetPosition();
    CheckRange(position, 0);
    UnlockBlock();
    return position;
}

uint8_t* CachedReader::FetchResourceImageData(size_t offset, size_t size) {
    ResourceImage* image = m_PendingImage;
    const uint64_t end = uint64_t(offset) + uint64_t(size);
    if (!image || !image->GetData() || end < offset || end > image->GetSize()) {
        EngineString message = EngineString("Resource image for '") + (m_Cacher ? m_Cacher->GetPathName() : "") +
                              "' couldn't be loaded!";
        ErrorString(message.c_str());
        return nullptr;
    }
    return image->GetData() + offset;
}

void CachedReader::GetStreamedResource(size_t offset, size_t size, StreamedResource& out) const {
    out.offset = offset;
    out.size = size;
    out.path = m_PendingImage ? m_PendingImage->GetPath() : EngineString();
}
