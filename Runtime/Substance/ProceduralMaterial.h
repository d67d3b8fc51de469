#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Substance/SubstanceTypes.h"

class SubstanceArchive;
class SubstanceJob;

// A material whose textures the kit generates from one graph of a package
// (class 185). Its input values change under the procedural-material lock;
// the worker reads them during a computation without it, because the main
// thread changes them only through the system's job maps.
class ProceduralMaterial : public Material {
    ORVAN_DECLARE_OBJECT_CLASS(ProceduralMaterial, Material)
    ORVAN_DECLARE_TRANSFER

public:
    ProceduralMaterial(MemoryLabel label, ObjectCreationMode mode);
    ~ProceduralMaterial() override;

    void OnAfterLoad(int mode) override;
    void OnAfterLoadThreaded() override;

    // --- Inputs
    SubstanceInput* FindInput(const char* name);
    // Under the lock: the system's QueueInput when the input exists.
    void SetSubstanceValue(const char* name, const SubstanceValue& value);
    // Stores a value into the input (clamped, changed flags), under the lock.
    void ApplyValueToInput(const char* name, const SubstanceValue& value);

    // --- Generation requests
    void RebuildTextures();
    void RecreateTextures();
    void UpdateAnimation(float time);
    static ProceduralMaterial* Clone(ProceduralMaterial& source);
    static void ReloadAll(bool unload, bool upload);

    // --- Package
    void ReleaseSubstanceData();
    proctex::Handle* GetSubstanceHandle() const {
        SubstancePackageHandle* record = m_PackageHandle.load();
        return record ? record->handle : nullptr;
    }
    SubstancePackageHandle* GetPackageHandle() const { return m_PackageHandle.load(); }
    void SetPackageHandle(SubstancePackageHandle* handle) { m_PackageHandle.store(handle); }
    SubstanceArchive* GetArchive() const { return m_Archive; }
    void ResolveReferences(bool threaded);
    void ResolveAlphaSources();

    // --- Generation (worker thread)
    bool ComputeOutputs(SubstanceJob& job);
    void ApplyInputs(bool& changed, std::set<uint32_t>& outputs, bool hintPass);
    void ApplyOutputs(bool& changed, std::set<uint32_t>& outputs, bool hintPass, const std::set<uint32_t>& loaded);
    void ApplyTextureInput(unsigned kitInputIndex, proctex::ImageRecord& request);
    void ReleaseTextureInputs();

    // Bytes of a budget level: 0 64 MiB, 1 128 MiB, 2 256 MiB, 3 none (0), else 1.
    static uint64_t GetProceduralMemoryBudget(int level);
    // The process-wide lock of every material's input values.
    static Mutex& GetProceduralMaterialLock();

    const std::vector<ProceduralTexture*>& GetTextures() const { return m_TexturePointers; }
    std::vector<SubstanceInput>& GetInputs() { return m_Inputs; }
    std::vector<SubstanceImageSlot>& GetImageSlots() { return m_ImageSlots; }

    int m_BudgetLevel = 0;
    int m_BaseBudgetLevel = 4;
    PPtr<SubstanceArchive> m_SubstancePackage;
    std::string m_PrototypeName;
    int m_Width = 9;
    int m_Height = 9;
    bool m_GenerateMipmaps = true;
    std::vector<PPtr<ProceduralTexture>> m_Textures;
    std::vector<SubstanceInput> m_Inputs;
    SubstanceHash m_Hash;
    int m_AnimationUpdateRate = 42;
    float m_LastAnimationTime = 0.f;
    // The worker sets and clears bits while the main thread reads them.
    std::atomic<uint32_t> m_Flags{0};
    int m_LoadingBehavior = 1;
    int m_LevelStamp = 0;

private:
    SubstanceArchive* m_Archive = nullptr;
    // Set by linking on the worker, read by requests on the main thread.
    std::atomic<SubstancePackageHandle*> m_PackageHandle{nullptr};
    std::vector<ProceduralTexture*> m_TexturePointers;
    std::vector<SubstanceImageSlot> m_ImageSlots;
};
