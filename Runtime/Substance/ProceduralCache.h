#pragma once
#include <cstdint>
#include <set>
#include <string>

#include "Runtime/Substance/SubstanceTypes.h"

// The output cache of the caching loading behaviours (4 and 5): one entry
// folder per material in the download cache, named from its hash, with a
// "%u.cache" file per texture and the entry's "__info" list of file names.
// Worker thread, inside the material's computation.

// The entry folder (created when missing; empty when it cannot be).
std::string GetProceduralCacheFolder(const ProceduralMaterial& material);
// "%u" of each hash byte, no separators.
std::string GetProceduralCacheEntryName(const SubstanceHash& hash);
// True when every texture's output came from the cache; the outputs read
// become the current job's in any case.
bool LoadOutputsFromCache(ProceduralMaterial& material, std::set<uint32_t>& loadedIdentifiers);
void SaveOutputsToCache(ProceduralMaterial& material, const SubstanceOutputs& outputs,
                        const std::set<uint32_t>& loadedIdentifiers);
// A file is accepted only when its size field is the mip chain of its
// record in the texture's format and the file holds exactly that.
bool ReadCachedOutput(const std::string& path, ProceduralTexture& texture, SubstanceOutputs& outputs);
bool WriteCachedOutput(const std::string& path, ProceduralTexture& texture, const SubstanceOutputData& record);
