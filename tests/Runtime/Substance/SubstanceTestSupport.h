#pragma once
// Archives, materials and textures made from code over the started engine,
// the recording device, and a scratch home folder for the download cache.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Host/HostSystem.h"
#include "Platform/ProcTex/ProcTexKit.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Web/CachingManager.h"
#include "Runtime/Core/Web/Cache.h"
#include "Runtime/GfxDevice/Testing/GfxDeviceRecorder.h"
#include "Runtime/Substance/ProceduralMaterial.h"
#include "Runtime/Substance/ProceduralTexture.h"
#include "Runtime/Substance/SubstanceArchive.h"
#include "Runtime/Substance/SubstanceSystem.h"

namespace substancetest {

// The messages logged while it lives, with the instance ID each names;
// threads may log meanwhile.
class MessageLog {
public:
    struct Entry {
        std::string text;
        int mode;
        int instanceID;
    };
    MessageLog() : m_Previous(GetLogEntryCallback()) {
        std::lock_guard<std::mutex> lock(Mutex());
        Entries().clear();
        SetLogEntryCallback(&Record);
    }
    ~MessageLog() { SetLogEntryCallback(m_Previous); }
    std::vector<Entry> Get() const {
        std::lock_guard<std::mutex> lock(Mutex());
        return Entries();
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const Entry& e : Get()) texts.push_back(e.text);
        return texts;
    }

private:
    static std::mutex& Mutex() {
        static std::mutex m;
        return m;
    }
    static std::vector<Entry>& Entries() {
        static std::vector<Entry> entries;
        return entries;
    }
    static void Record(const char* text, int, const char*, int, int mode, int instanceID, int) {
        std::string t = text ? text : "";
        if (const size_t end = t.find('\n'); end != std::string::npos) t.resize(end);
        std::lock_guard<std::mutex> lock(Mutex());
        Entries().push_back({t, mode, instanceID});
    }
    LogEntryCallback m_Previous;
};

// Graph Board: 8 x 8 outputs (log2 size 3); Photo: a 4 x 2 copy of its
// image input, asked for in kit format 24.
inline const char* kPackageText =
    "graph Board\n"
    "  input 1 $outputsize int2 3 3\n"
    "  input 2 $randomseed int 0\n"
    "  input 3 dark float4 0 0 0 1\n"
    "  input 4 light float4 1 1 1 1\n"
    "  input 5 cells int 2\n"
    "  output 10 board checker 3 4 5\n"
    "  output 11 grain noise 3 4 5\n"
    "  output 12 flat solid 4\n"
    "end\n"
    "graph Photo\n"
    "  input 20 $outputsize int2 2 1\n"
    "  input 21 picture image 0\n"
    "  output 22 copy image 21 24\n"
    "end\n";

inline SubstanceInput MakeInput(const char* name, uint32_t identifier, int internalType, uint32_t index,
                                std::set<uint32_t> altered = {}) {
    SubstanceInput input;
    input.name = name;
    input.internalIdentifier = identifier;
    input.internalType = internalType;
    input.internalIndex = index;
    input.type = internalType == proctex::kImage ? 8 : 0;
    input.alteredTexturesUID = std::move(altered);
    input.flags = kInputNeedsApply;
    return input;
}

// The inputs of graph Board as the builder stores them.
inline std::vector<SubstanceInput> BoardInputs() {
    std::vector<SubstanceInput> inputs = {
        MakeInput("$outputsize", 1, proctex::kInt2, 0, {10, 11, 12}),
        MakeInput("$randomseed", 2, proctex::kInt1, 1, {11}),
        MakeInput("dark", 3, proctex::kFloat4, 2, {10, 11}),
        MakeInput("light", 4, proctex::kFloat4, 3, {10, 11, 12}),
        MakeInput("cells", 5, proctex::kInt1, 4, {10, 11}),
    };
    inputs[0].value.scalar[0] = inputs[0].value.scalar[1] = 3;
    inputs[2].value.scalar[3] = 1;
    for (float& v : inputs[3].value.scalar) v = 1;
    inputs[4].value.scalar[0] = 2;
    return inputs;
}

class SubstanceTest : public ::testing::Test {
protected:
    SubstanceTest() {
        SetGfxDevice(&device);
        proctex::ClearFailures();
    }
    ~SubstanceTest() override {
        // Materials first: their destructors drop the system's work.
        for (auto it = m_Made.rbegin(); it != m_Made.rend(); ++it) DestroySingleObject(*it);
        SubstanceSystem& s = system();
        s.Update(true);
        while (s.CountProcessed()) s.Update(true);
        SetGfxDevice(nullptr);
        proctex::ClearFailures();
    }

    SubstanceSystem& system() { return *GetSubstanceSystem(); }

    template <class T>
    T* Make() {
        auto* object = static_cast<T*>(Object::CreateByClassID(T::kClassID));
        object->Reset();
        m_Made.push_back(object);
        return object;
    }

    SubstanceArchive* NewArchive(const char* text = kPackageText) {
        auto* archive = Make<SubstanceArchive>();
        std::string error;
        EXPECT_TRUE(proctex::Assemble(text, archive->m_PackageData, &error)) << error;
        return archive;
    }

    ProceduralTexture* NewTexture(uint32_t packageOutput, int format = 1) {
        auto* texture = Make<ProceduralTexture>();
        texture->m_SubstanceTextureUID = (uint64_t(packageOutput) << 32) | packageOutput;
        texture->m_Format = format;
        texture->m_Mipmaps = 1;
        texture->UpdateTextureFormat();
        return texture;
    }

    // A material of the graph over its textures, references resolved; not linked.
    ProceduralMaterial* NewMaterial(SubstanceArchive* archive, const char* prototype,
                                    const std::vector<ProceduralTexture*>& textures,
                                    std::vector<SubstanceInput> inputs, int behaviour = 2) {
        auto* material = Make<ProceduralMaterial>();
        material->m_SubstancePackage = PPtr<SubstanceArchive>(archive);
        material->m_PrototypeName = prototype;
        for (ProceduralTexture* t : textures) material->m_Textures.emplace_back(t);
        material->m_Inputs = std::move(inputs);
        material->m_LoadingBehavior = behaviour;
        material->m_LevelStamp = system().GetLevelCounter();
        material->ResolveReferences(false);
        return material;
    }

    ProceduralMaterial* NewBoard(SubstanceArchive* archive, std::vector<ProceduralTexture*> textures = {},
                                 int behaviour = 2) {
        if (textures.empty()) textures = {NewTexture(10)};
        return NewMaterial(archive, "Board", textures, BoardInputs(), behaviour);
    }

    // Links the material and computes its queued job on this thread.
    bool LinkAndCompute(ProceduralMaterial* material) {
        PackSubstances({material});
        if (!material->GetSubstanceHandle()) return false;
        system().QueueMaterial(*material);
        RunNextJob();
        return true;
    }

    // Runs the next queued job on this thread. The system's own worker may
    // have taken it first when a wake was still pending: then this waits
    // until the job in hand is finished, so checks after it never race.
    void RunNextJob() {
        system().ProcessNextJob();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (system().GetCurrentJob() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    }

    // Uploads everything processed so far.
    void UploadAll() {
        while (system().CountProcessed()) system().Update(false);
    }

    int CountUploads() const { return device.CountCalls("UploadTexture2D"); }
    std::vector<std::string> UploadArgs() const {
        std::vector<std::string> result;
        for (const auto& call : device.GetCalls())
            if (call.name == "UploadTexture2D") result.push_back(call.args);
        return result;
    }

    GfxDeviceRecorder device;
    std::vector<Object*> m_Made;
};

// Points the Library folder (and so the download cache) at a fresh folder.
class ScratchHome {
public:
    explicit ScratchHome(const char* name) : m_Old(host::GetHomeFolder()) {
        const char* base = std::getenv("ORVAN_TEST_TMP");
        m_Path = std::filesystem::path(base ? base : "/tmp") / ("substance-" + std::string(name));
        std::filesystem::remove_all(m_Path);
        std::filesystem::create_directories(m_Path);
        host::SetHomeFolder(m_Path.string());
        GetCachingManager().OpenCache("Shared", CachingManager::kSharedCacheMaximum);
        GetCachingManager().GetCurrentCache().WaitForIndex();
    }
    ~ScratchHome() {
        host::SetHomeFolder(m_Old);
        std::filesystem::remove_all(m_Path);
    }

private:
    std::string m_Old;
    std::filesystem::path m_Path;
};

}  // namespace substancetest
