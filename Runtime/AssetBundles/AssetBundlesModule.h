#pragma once

class ModuleRegistry;

// Asset bundles, preload data and the asset-loading start-up. Registers the
// resources module first.
void RegisterAssetBundlesModule(ModuleRegistry& registry);
