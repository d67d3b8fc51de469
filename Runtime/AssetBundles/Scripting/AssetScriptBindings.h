#pragma once

class ModuleRegistry;

// The internal-call bodies of the script classes that load assets (from the
// resource folders, the built-in set and asset bundles), and the asset
// loaders' script adapters.
void RegisterAssetBundlesScriptingModule(ModuleRegistry& registry);
void RegisterAssetScriptBindings();
// The bodies of OrvanEngine.AsyncOperation and asynchronous level loading.
void RegisterAsyncOperationBindings();
// What the asset loaders ask of the bridge; a start-up and clean-up pair.
void InstallAssetScripting();
void RemoveAssetScripting();
