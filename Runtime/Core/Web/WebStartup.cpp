// Start-up and clean-up of the web-stream list, the block pool, the shared
// LZMA dictionary, the cache index and the preload stand-in.
#include "Runtime/Core/Objects/CoreModule.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Core/Web/CachingManager.h"
#include "Runtime/Core/Web/LzmaDecoder.h"
#include "Runtime/Core/Web/PreloadManager.h"
#include "Runtime/Core/Web/WebStream.h"

namespace {

void StartWeb() { WebStream::StaticInitialize(); }

void CleanupWeb() {
    WebStream::StaticCleanup();
    if (IsCachingManagerCreated()) GetCachingManager().StopIndexing();
    if (auto* preload = dynamic_cast<ThreadedPreloadManager*>(&GetPreloadManager())) preload->Stop();
    LzmaDecoder::FreeSharedDictionary();
}

}  // namespace

void RegisterWeb(ModuleRegistry& registry) {
    registry.AddStartupPair(&StartWeb, &CleanupWeb);
}
