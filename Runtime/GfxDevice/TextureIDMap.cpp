#include "Runtime/GfxDevice/TextureIDMap.h"

void TextureIDMap::SetKeysOnce() {
    if (m_KeysSet) return;
    m_Map.set_empty_key(kEmptyKey);
    m_Map.set_deleted_key(kDeletedKey);
    m_KeysSet = true;
}

bool TextureIDMap::Find(int64_t id, uint64_t& value) const {
    // Before the keys are set the table has no buckets to look into; the
    // reserved keys must never reach the table's lookup.
    if (!m_KeysSet || IsReservedKey(id) || m_Map.empty()) return false;
    auto it = m_Map.find(id);
    if (it == m_Map.end()) return false;
    value = it->second;
    return true;
}

uint64_t TextureIDMap::Get(int64_t id) const {
    uint64_t value = 0;
    return Find(id, value) ? value : 0;
}

void TextureIDMap::Assign(int64_t id, uint64_t value) {
    if (IsReservedKey(id)) return;
    // Entries come only after a device has set the keys up; a caller that
    // runs before (a texture made without a device) gets them set here
    // rather than corrupting an unkeyed table.
    SetKeysOnce();
    ++m_Version;
    auto it = m_Map.find(id);
    if (it != m_Map.end()) {
        it->second = value;
        return;
    }
    m_Map.insert(std::make_pair(id, value));
}

void TextureIDMap::ResizeDelta(size_t delta) {
    SetKeysOnce();
    m_Map.resize(m_Map.size() + delta);
}

bool TextureIDMap::InsertNoResize(int64_t id, uint64_t value) {
    if (IsReservedKey(id)) return false;
    SetKeysOnce();
    const bool inserted = m_Map.insert(std::make_pair(id, value)).second;
    if (inserted) ++m_Version;
    return inserted;
}

size_t TextureIDMap::Erase(int64_t id) {
    if (!m_KeysSet || IsReservedKey(id)) return 0;
    const size_t erased = m_Map.erase(id);
    if (erased) ++m_Version;
    return erased;
}

TextureIDMap& GetTextureIDMap() {
    static TextureIDMap map;
    return map;
}

void InitTextureIDMap() { GetTextureIDMap().SetKeysOnce(); }

void CleanupTextureIDMap() {}
