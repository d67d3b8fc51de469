// Downloads carrying a web stream, fed through the engine's stream reader;
// the asset-bundle target then takes the bundle out and loads its objects.
#include <algorithm>

#include "Fuzz/FuzzEngine.h"
#include "Fuzz/FuzzTargets.h"
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleLoading.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Web/FileStream.h"
#include "Runtime/Core/Web/WebStream.h"

namespace {

// A download arrives in pieces: the reader sees its bytes in 4,000-byte calls.
constexpr size_t kFeedSize = 4000;

WebStream* Download(const uint8_t* data, size_t size) {
    WebStream* stream = ORVAN_NEW(WebStream, kMemFile, "", 0, 0);
    stream->Retain();
    size_t at = 0;
    do {
        const size_t n = std::min(kFeedSize, size - at);
        stream->FeedData(data + at, n, at + n == size);
        at += n;
    } while (at < size);
    stream->WaitAndUpdate();
    return stream;
}

}  // namespace

int FuzzWebStream(const uint8_t* data, size_t size) {
    EnsureFuzzEngine();
    WebStream* stream = Download(data, size);
    if (FileStream* files = stream->GetFileStream()) files->CopyEntries();
    stream->Release();
    return 0;
}

int FuzzAssetBundle(const uint8_t* data, size_t size) {
    EnsureFuzzEngine();
    WebStream* stream = Download(data, size);
    if (stream->IsReady() && !stream->IsFailed()) {
        if (AssetBundle* bundle = ExtractAssetBundle(stream, "http://127.0.0.1/fuzz.orvan3d", true)) {
            std::vector<Object*> objects;
            LoadAllObjectsFromAssetBundle(*bundle, kClassObject, objects);
            UnloadAssetBundle(bundle, true);
        }
    }
    stream->Release();
    return 0;
}
