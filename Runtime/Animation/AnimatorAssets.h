#pragma once
#include <cstdint>

class CachedReader;
class ModuleRegistry;

// What the animation module does at start-up for the animator's assets and
// bindings: the binding registry's start-up pair (order 0, before the class
// initialisations that register custom bindings), the CRC-32 table, the
// muscle channel tables and the field renames of the controller constant.
// The class rows of AnimatorController (91) and AnimatorOverrideController
// (221) and AddClass of both come from the module itself.
void RegisterAnimatorAssets(ModuleRegistry& registry);

// The part that runs at once (tests call it without a registry): the
// CRC-32 table, the channel tables and the renames.
void InitializeAnimatorAssetTables();

// The blob size an Avatar or a controller stores is what reading reserves in
// one block before the blob is read. The blob cannot grow to more than a
// few times the bytes left (an empty array: 4 bytes stored, its count and
// 16-byte offset pointer in memory): a size far beyond that fails the read
// as a count past the end does, with the same one error, and 0 comes back
// instead.
uint32_t CheckStoredBlobSize(CachedReader& reader, uint32_t size);
