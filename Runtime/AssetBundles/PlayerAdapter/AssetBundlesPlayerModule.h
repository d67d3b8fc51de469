#pragma once

class ModuleRegistry;

// The player's level switches and class hashes for asset loading. Registers
// the asset bundles module first.
void RegisterAssetBundlesPlayerModule(ModuleRegistry& registry);
