#include "Runtime/Player/TextureIDMap.h"

TextureIDMap::TextureIDMap() {
    m_Map.set_empty_key(uint64_t(kEmptyKey));
    m_Map.set_deleted_key(uint64_t(kDeletedKey));
}

uint64_t TextureIDMap::Find(uint64_t textureID) const {
    // The reserved keys must never reach the table's lookup.
    if (textureID == uint64_t(kEmptyKey) || textureID == uint64_t(kDeletedKey)) return 0;
    auto it = m_Map.find(textureID);
    return it != m_Map.end() ? it->second : 0;
}

void TextureIDMap::ResizeDelta(size_t delta) { m_Map.resize(m_Map.size() + delta); }

bool TextureIDMap::InsertNoResize(uint64_t textureID, uint64_t nativeTexture) {
    if (textureID == uint64_t(kEmptyKey) || textureID == uint64_t(kDeletedKey)) return false;
    return m_Map.insert(std::make_pair(textureID, nativeTexture)).second;
}

bool TextureIDMap::Erase(uint64_t textureID) {
    if (textureID == uint64_t(kEmptyKey) || textureID == uint64_t(kDeletedKey)) return false;
    return m_Map.erase(textureID) > 0;
}

TextureIDMap& GetTextureIDMap() {
    static TextureIDMap* map = ORVAN_NEW(TextureIDMap, kMemGfxDevice);
    return *map;
}
