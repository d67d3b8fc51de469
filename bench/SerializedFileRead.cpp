// Reading a 64 MiB serialized file as a level is read: every object of the
// file through the persistent manager under a fresh range of instance IDs,
// then integrated (entered in the map, after-load hooks run). The file lies
// on disk (in the page cache after the first pass) and holds 64 text assets
// of 1 MiB each, the bulk-data shape of textures, meshes and sounds. The
// baseline copies the same number of bytes with memcpy in the same run; the
// figure is the share of memcpy's bandwidth the read reaches.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/NamedObject.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Serialize/PathNamePersistentManager.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "bench/BenchEngine.h"

namespace BenchSerialized {

// A named block of text: the serialized shape of bulk data.
class TextAsset : public NamedObject {
    ORVAN_DECLARE_OBJECT_CLASS(TextAsset, NamedObject)
    ORVAN_DECLARE_TRANSFER

public:
    using NamedObject::NamedObject;
    std::string m_Script;
};

template <class TransferFunction>
void TextAsset::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_Script, "m_Script");
    transfer.Align();
}
ORVAN_DEFINE_TRANSFER(TextAsset)
ORVAN_IMPLEMENT_OBJECT_CLASS(TextAsset, nullptr, nullptr, nullptr)

}  // namespace BenchSerialized

namespace {

constexpr size_t kObjectCount = 64;
constexpr size_t kObjectBytes = size_t(1) << 20;
constexpr size_t kFileBytes = kObjectCount * kObjectBytes;
constexpr const char* kLogicalPath = "benchassets.assets";

struct Fixture {
    PathNamePersistentManager* manager = nullptr;
    std::string folder;
    std::string diskPath;
    bool ready = false;

    Fixture() {
        folder = (std::filesystem::temp_directory_path() / "orvan-bench-serialized").string();
        std::filesystem::create_directories(folder);
        diskPath = folder + "/" + kLogicalPath;
        manager = new PathNamePersistentManager(2);

        std::vector<BenchSerialized::TextAsset*> assets;
        std::vector<SerializedFileObject> objects;
        for (size_t i = 0; i < kObjectCount; ++i) {
            auto* asset = static_cast<BenchSerialized::TextAsset*>(
                Object::CreateByClassID(BenchSerialized::TextAsset::kClassID));
            if (!asset) return;
            asset->SetName(("asset" + std::to_string(i)).c_str());
            asset->m_Script.assign(kObjectBytes, char('a' + i % 26));
            assets.push_back(asset);
            objects.push_back(SerializedFileObject{asset, int32_t(i + 1)});
        }
        ready = SerializedFileWriter::WriteToFile(*manager, kLogicalPath, objects, diskPath.c_str());
        // The written objects stand bound to the file; the reads below make new ones.
        for (BenchSerialized::TextAsset* asset : assets) {
            asset->SetIsPersistent(false);
            DestroySingleObject(asset);
        }
        manager->SetPathRemap(kLogicalPath, diskPath.c_str());
    }
    ~Fixture() {
        delete manager;
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

Fixture& GetFixture() {
    static Fixture fixture;
    return fixture;
}

void BM_Memcpy64MiB(benchmark::State& state) {
    std::vector<uint8_t> source(kFileBytes, 1);
    std::vector<uint8_t> destination(kFileBytes, 0);
    for (auto _ : state) {
        std::memcpy(destination.data(), source.data(), kFileBytes);
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kFileBytes));
}
BENCHMARK(BM_Memcpy64MiB)->Unit(benchmark::kMillisecond);

void BM_ReadSerializedFile64MiB(benchmark::State& state) {
    Fixture& f = GetFixture();
    if (!f.ready) {
        state.SkipWithError("the serialized file could not be written");
        return;
    }
    std::vector<int32_t> localIDs;
    std::vector<int32_t> instanceIDs;
    for (auto _ : state) {
        localIDs.clear();
        f.manager->LoadFileCompletelyThreaded(kLogicalPath, localIDs, instanceIDs, -1, true, nullptr);
        f.manager->IntegrateAllThreadedObjects();
        state.PauseTiming();
        size_t loaded = 0;
        for (int32_t id : instanceIDs) {
            if (Object* object = Object::FindLoadedObject(id)) {
                ++loaded;
                DestroySingleObject(object);
            }
        }
        if (loaded != kObjectCount) state.SkipWithError("not every object was read");
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kFileBytes));
}
BENCHMARK(BM_ReadSerializedFile64MiB)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Target: at least 0.30 (the read reaches 30% of memcpy's bandwidth).
    return Bench::RunWithRatios(argc, argv, {
        {"share of memcpy bandwidth (memcpy time / read time)", "BM_Memcpy64MiB", "BM_ReadSerializedFile64MiB"},
    });
}
