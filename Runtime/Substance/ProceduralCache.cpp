#include "Runtime/Substance/ProceduralCache.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Runtime/Core/Files/File.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Misc/PlatformServices.h"
#include "Runtime/Core/Web/Cache.h"
#include "Runtime/Core/Web/CacheInfo.h"
#include "Runtime/Core/Web/CachingManager.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Substance/ProceduralMaterial.h"
#include "Runtime/Substance/ProceduralTexture.h"
#include "Runtime/Substance/SubstanceSystem.h"

namespace {

constexpr int64_t kHeaderSize = 20;

bool UsesCache(const ProceduralMaterial& material) {
    return (material.m_LoadingBehavior == 4 || material.m_LoadingBehavior == 5) &&
           !(material.m_Flags & kProceduralInputsChanged);
}

std::string FileName(const ProceduralTexture& texture) {
    char name[24];
    std::snprintf(name, sizeof(name), "%u.cache", texture.GetPackageOutputID());
    return name;
}

uint32_t ChainSize(const ProceduralTexture& texture, int width, int height, int mips) {
    if (mips == 0) mips = CalculateMipLevelCount(width, height);
    return CalculateMipChainSize(width, height, TextureFormat(texture.GetTextureFormat()), mips);
}

// The entry lists names relative to its folder: a list read from disk can
// name nothing outside the entry.
std::vector<std::string> ReadList(const std::string& folder) {
    std::vector<EngineString> names;
    std::vector<std::string> list;
    if (ReadEntryInfo(folder, nullptr, &names))
        for (const EngineString& name : names) list.emplace_back(name.c_str());
    return list;
}

void WriteList(const std::string& folder, const std::vector<std::string>& list, int64_t now) {
    std::vector<EngineString> names;
    for (const std::string& name : list) names.emplace_back(name.c_str());
    WriteEntryInfo(folder, names, now);
}

void Unlist(std::vector<std::string>& list, const std::string& name) {
    list.erase(std::remove(list.begin(), list.end(), name), list.end());
}

}  // namespace

std::string GetProceduralCacheEntryName(const SubstanceHash& hash) {
    std::string name;
    for (uint8_t byte : hash.bytes) name += std::to_string(unsigned(byte));
    return name;
}

std::string GetProceduralCacheFolder(const ProceduralMaterial& material) {
    return GetCachingManager().GetCurrentCache().GetEntryPath(GetProceduralCacheEntryName(material.m_Hash), true).c_str();
}

bool ReadCachedOutput(const std::string& path, ProceduralTexture& texture, SubstanceOutputs& outputs) {
    const int64_t length = GetFileLength(path);
    File file;
    if (!file.Open(path, kReadPermission, kFileFlagSilent)) return false;
    SubstanceOutputData record{};
    int32_t size = 0;
    bool ok = file.Read(&record, 16) == 16 && file.Read(&size, 4) == 4;
    // The size comes from disk: it must be the chain the upload will read.
    ok = ok && size > 0 && uint32_t(size) == ChainSize(texture, record.width, record.height, record.mipCount) &&
         length == int64_t(size) + kHeaderSize;
    void* pixels = nullptr;
    if (ok) {
        pixels = SubstanceSystem::OnMalloc(nullptr, size_t(size), 16);
        ok = pixels && file.Read(pixels, size) == size;
    }
    file.Close();
    if (!ok) {
        FreeWithLabel(pixels, kMemSubstance);
        return false;
    }
    record.pixels = pixels;
    SubstanceOutputData& entry = outputs[&texture];
    FreeWithLabel(entry.pixels, kMemSubstance);
    entry = record;
    return true;
}

bool WriteCachedOutput(const std::string& path, ProceduralTexture& texture, const SubstanceOutputData& record) {
    const int state = texture.GetUploadState();
    if (IsRegularFile(path) && (state == ProceduralTexture::kBaked || state == ProceduralTexture::kGenerated))
        return true;
    const uint32_t size = ChainSize(texture, record.width, record.height, record.mipCount);
    if (size == 0 || !record.pixels) return false;
    if (!GetCachingManager().GetCurrentCache().MakeRoom(uint64_t(size) + kHeaderSize)) return false;
    File file;
    if (!file.Open(path, kWritePermission, kFileFlagSilent)) return false;
    const int32_t n = int32_t(size);
    const bool ok = file.Write(&record, 16) && file.Write(&n, 4) && file.Write(record.pixels, size);
    file.Close();
    ExcludePathFromBackup(path.c_str());
    return ok;
}

bool LoadOutputsFromCache(ProceduralMaterial& material, std::set<uint32_t>& loadedIdentifiers) {
    if (!UsesCache(material)) return false;
    const std::string folder = GetProceduralCacheFolder(material);
    if (folder.empty()) return false;
    std::vector<std::string> files = ReadList(folder);
    if (files.empty()) return false;
    bool result = true;
    SubstanceOutputs outputs;
    for (ProceduralTexture* texture : material.GetTextures()) {
        if (!texture) continue;
        const std::string name = FileName(*texture);
        const std::string path = folder + "/" + name;
        if (ReadCachedOutput(path, *texture, outputs)) {
            loadedIdentifiers.insert(texture->GetPackageOutputID());
        } else {
            DeletePath(path);
            Unlist(files, name);
            result = false;
        }
    }
    if (SubstanceSystem* system = GetSubstanceSystem()) {
        system->SetCurrentJobOutputs(outputs);
    } else {
        for (auto& [texture, data] : outputs) FreeWithLabel(data.pixels, kMemSubstance);
    }
    if (files.empty()) {
        DeletePath(folder);
        return false;
    }
    const int64_t now = GetCacheTime();
    WriteList(folder, files, now);
    GetCachingManager().GetCurrentCache().TouchEntry(folder, now);
    return result;
}

void SaveOutputsToCache(ProceduralMaterial& material, const SubstanceOutputs& outputs,
                        const std::set<uint32_t>& loadedIdentifiers) {
    if (!UsesCache(material) || (material.m_Flags & kProceduralCached)) return;
    const std::string folder = GetProceduralCacheFolder(material);
    if (folder.empty()) return;
    std::vector<std::string> files = ReadList(folder);
    for (const auto& [texture, record] : outputs) {
        if (!texture || loadedIdentifiers.count(texture->GetPackageOutputID())) continue;
        const std::string name = FileName(*texture);
        const std::string path = folder + "/" + name;
        if (WriteCachedOutput(path, *texture, record)) {
            if (std::find(files.begin(), files.end(), name) == files.end()) files.push_back(name);
        } else {
            DeletePath(path);
            Unlist(files, name);
        }
    }
    if (files.empty()) {
        DeletePath(folder);
        return;
    }
    WriteList(folder, files, GetCacheTime());
    material.m_Flags |= kProceduralCached;
}
