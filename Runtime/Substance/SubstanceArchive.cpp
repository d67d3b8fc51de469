#include "Runtime/Substance/SubstanceArchive.h"

#include <cstdio>
#include <cstring>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Substance/ProceduralMaterial.h"
#include "Runtime/Substance/ProceduralTexture.h"
#include "Runtime/Substance/SubstanceSystem.h"

SubstanceArchive::SubstanceArchive(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

SubstanceArchive::~SubstanceArchive() {
    if (SubstanceSystem* system = GetSubstanceSystem()) {
        UnlockObjectCreation();
        system->UnregisterArchive(*this);
        LockObjectCreation();
    }
    m_LinkedPackageData.clear();
    m_PushedPrototypeNames.clear();
}

template <class TransferFunction>
void SubstanceArchive::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_PackageData, "m_PackageData");
    transfer.Align();
}

ORVAN_DEFINE_TRANSFER(SubstanceArchive)
ORVAN_DEFINE_OBJECT_PRODUCE(SubstanceArchive)

const std::vector<uint8_t>* SubstanceArchive::GetLinkedPackageData(const std::string& prototypeName) const {
    auto it = m_LinkedPackageData.find(prototypeName);
    return it == m_LinkedPackageData.end() ? nullptr : &it->second;
}

bool SubstanceArchive::SaveLinkedPackageData(const std::string& prototypeName, const uint8_t* data, size_t size) {
    if (m_LinkedPackageData.count(prototypeName)) {
        WarningString("Trying to save linked substance data to a package that already has it");
        return false;
    }
    m_LinkedPackageData[prototypeName].assign(data, data + size);
    return true;
}

// --- Linking

namespace {

// PackSubstances has two callers holding different locks (the system's
// integration lock, the procedural-material lock); this one serialises
// them. It is taken last and nothing is locked under it.
Mutex& GetLinkerLock() {
    static Mutex lock;
    return lock;
}

ProceduralMaterial* s_PushedMaterial = nullptr;

bool IsFixedInput(const std::string& name) { return name == "$outputsize" || name == "$randomseed"; }

uint8_t* CopyLinked(const void* bytes, size_t size) {
    auto* copy = static_cast<uint8_t*>(MallocWithLabel(size, 32, kMemSubstance, 0, "", __LINE__));
    if (copy) std::memcpy(copy, bytes, size);
    return copy;
}

void Fail(ProceduralMaterial& material) { material.m_Flags |= kProceduralFailed; }
void FailAll(const std::vector<ProceduralMaterial*>& materials) {
    for (ProceduralMaterial* m : materials) Fail(*m);
}

// Reads the package identifiers of inputs stored without them.
bool RepairIdentifiers(ProceduralMaterial& material, SubstanceArchive& archive) {
    proctex::LinkerContext* context = nullptr;
    proctex::Linker* linker = nullptr;
    const void* bytes = nullptr;
    size_t size = 0;
    bool ok = proctex::CreateLinkerContext(&context, proctex::kLinkerVersion, proctex::kLinkerEngineCode) == 0 &&
              proctex::CreateLinker(context, &linker) == 0 &&
              proctex::PushAssembly(linker, archive.GetBufferData(), archive.GetBufferSize()) == 0 &&
              proctex::Link(linker, &bytes, &size) == 0;
    if (ok) {
        proctex::Handle* handle = nullptr;
        if (SubstanceSystem* system = GetSubstanceSystem();
            system && proctex::InitHandle(&handle, system->GetKitContext(), bytes, size, nullptr) == 0) {
            for (SubstanceInput& input : material.GetInputs()) {
                proctex::InputDesc desc{};
                if (proctex::GetInputDesc(handle, input.internalIndex, &desc) == 0)
                    input.internalIdentifier = desc.identifier;
            }
            proctex::ReleaseHandle(handle);
        }
    }
    if (linker) proctex::ReleaseLinker(linker);
    if (context) proctex::ReleaseLinkerContext(context);
    return ok;
}

}  // namespace

void OnLinkerIdentifierCollision(int kind, uint32_t oldIdentifier, uint32_t newIdentifier) {
    ProceduralMaterial* material = s_PushedMaterial;
    if (!material) return;
    if (kind == 0) {
        for (ProceduralTexture* texture : material->GetTextures()) {
            if (!texture) continue;
            if (texture->GetPackageOutputID() == oldIdentifier) texture->SetSubstanceTextureUID(newIdentifier);
            if (texture->GetPackageAlphaSourceID() == oldIdentifier) texture->SetCurrentAlphaSourceID(newIdentifier);
        }
    } else if (kind == 1) {
        for (SubstanceInput& input : material->GetInputs())
            if (input.internalIdentifier == oldIdentifier) {
                input.shuffledIdentifier = newIdentifier;
                break;
            }
    }
}

int ShuffleOutputs(proctex::Linker* linker, const std::vector<ProceduralTexture*>& textures,
                   std::vector<SubstanceInput>& inputs) {
    for (ProceduralTexture* texture : textures) {
        if (!texture) continue;
        const uint32_t u = texture->GetCurrentOutputID();
        texture->m_PreShuffleUID = u;
        proctex::ChannelRecord r{u, 0, 0.f, 1.f}, g{u, 1, 0.f, 1.f}, b{u, 2, 0.f, 1.f}, a{u, 3, 0.f, 1.f};
        uint32_t remap = 0;
        const int usage = texture->GetLightmapFormat();
        if (usage == 3) {
            r = g = b = proctex::ChannelRecord{u, 1, 1.f, 0.f};
            a = proctex::ChannelRecord{u, 0, 0.f, 1.f};
            remap = 1;
        } else if (usage == 4) {
            g = proctex::ChannelRecord{u, 1, 1.f, 0.f};
            remap = 1;
        } else {
            const uint32_t alpha = texture->m_AlphaSource != 0 && texture->GetCurrentAlphaSourceID() != 0
                                       ? texture->GetCurrentAlphaSourceID()
                                       : u;
            r = {u, 0, 0.f, 0.f};
            g = {u, 1, 0.f, 0.f};
            b = {u, 2, 0.f, 0.f};
            a = {alpha, texture->m_AlphaSourceIsGrayscale ? 0u : 3u, 0.f, 0.f};
        }
        proctex::ChannelDescription description{};
        if (texture->GetTextureFormat() == 5) {
            description.channels[0] = a;
            description.channels[1] = r;
            description.channels[2] = g;
            description.channels[3] = b;
        } else {
            description.channels[0] = r;
            description.channels[1] = g;
            description.channels[2] = b;
            description.channels[3] = a;
        }
        description.remap = remap;
        int code = 0;
        switch (texture->GetTextureFormat()) {
            case 10: code = 1; break;
            case 12: code = 17; break;
            case 32:
            case 33: code = 7; break;
            case 34: code = 11; break;
            default: code = 0; break;
        }
        uint32_t id = 0;
        if (const int result = proctex::SetOutputFormatOverride(linker, &id, code, texture->m_Mipmaps, 2, &description))
            return result;
        texture->SetSubstanceTextureUID(id);
        if (texture->m_AlphaSource != 0)
            for (SubstanceInput& input : inputs)
                if (input.alteredTexturesUID.count(texture->GetPackageAlphaSourceID()))
                    input.alteredTexturesUID.insert(texture->GetPackageOutputID());
    }
    return 0;
}

namespace {

// Pushes the material's assembly (once per archive and prototype), with its
// shuffled outputs and fixed inputs, to the linker; false (and the material
// failed, unless it had failed before) when it cannot be packed.
bool PushMaterial(proctex::Linker* linker, ProceduralMaterial* material) {
    if (material->m_Flags & kProceduralFailed) return false;
    SubstanceArchive* archive = material->GetArchive();
    if (!archive) {
        // Only a material of loading behaviour 3 gets here without one.
        ErrorStringObject("Failed to pack substance (substanceLinkerHandlePushAssemblyMemory)",
                          material->GetInstanceID());
        Fail(*material);
        return false;
    }
    s_PushedMaterial = material;
    for (ProceduralTexture* texture : material->GetTextures())
        if (texture) texture->SetSubstanceTextureUID(texture->GetPackageOutputID());
    std::vector<SubstanceInput>& inputs = material->GetInputs();
    if (!inputs.empty() && inputs.front().internalIdentifier == 0 && !RepairIdentifiers(*material, *archive)) {
        ErrorStringObject("Failed to initialize substance linker", material->GetInstanceID());
        Fail(*material);
        return false;
    }
    for (SubstanceInput& input : inputs) input.shuffledIdentifier = input.internalIdentifier;
    for (ProceduralTexture* texture : material->GetTextures())
        if (texture) texture->SetCurrentAlphaSourceID(texture->GetPackageAlphaSourceID());
    if (!archive->m_PushedToLinker || archive->m_PushedPrototypeNames.count(material->m_PrototypeName)) {
        if (proctex::PushAssembly(linker, archive->GetBufferData(), archive->GetBufferSize()) != 0) {
            ErrorStringObject("Failed to pack substance (substanceLinkerHandlePushAssemblyMemory)",
                              material->GetInstanceID());
            Fail(*material);
            return false;
        }
        archive->m_PushedToLinker = true;
    }
    archive->m_PushedPrototypeNames.insert(material->m_PrototypeName);
    if (const int e = ShuffleOutputs(linker, material->GetTextures(), inputs)) {
        char message[80];
        std::snprintf(message, sizeof(message), "Failed to pack substance (ShuffleOutputs, %d)", e);
        ErrorStringObject(message, material->GetInstanceID());
        Fail(*material);
        return false;
    }
    if (material->m_Flags & kProceduralFixedSizeAndSeed) {
        for (SubstanceInput& input : inputs) {
            if (!IsFixedInput(input.name)) continue;
            int32_t values[4];
            for (int c = 0; c < 4; ++c) values[c] = int32_t(input.value.scalar[c]);
            if (proctex::FixInput(linker, input.shuffledIdentifier, values) != 0) break;
        }
    }
    return true;
}

}  // namespace

void PackSubstances(const std::vector<ProceduralMaterial*>& materials) {
    if (materials.empty()) return;
    MutexLock linkerLock(GetLinkerLock());
    SubstanceSystem* system = GetSubstanceSystem();
    proctex::LinkerContext* context = nullptr;
    proctex::Linker* linker = nullptr;
    auto release = [&] {
        if (linker) proctex::ReleaseLinker(linker);
        if (context) proctex::ReleaseLinkerContext(context);
        linker = nullptr;
        context = nullptr;
        s_PushedMaterial = nullptr;
        for (ProceduralMaterial* m : materials)
            if (SubstanceArchive* archive = m->GetArchive()) {
                archive->m_PushedToLinker = false;
                archive->m_PushedPrototypeNames.clear();
            }
    };
    if (proctex::CreateLinkerContext(&context, proctex::kLinkerVersion, proctex::kLinkerEngineCode) != 0 ||
        proctex::SetLinkerCallback(context, proctex::kLinkerCallbackCollision, &OnLinkerIdentifierCollision) != 0 ||
        proctex::CreateLinker(context, &linker) != 0) {
        ErrorString("Failed to initialize substance linker");
        FailAll(materials);
        release();
        return;
    }
    std::vector<ProceduralMaterial*> packed;
    for (ProceduralMaterial* material : materials)
        if (PushMaterial(linker, material)) packed.push_back(material);
    s_PushedMaterial = nullptr;
    if (!packed.empty() && proctex::SelectOutputs(linker, 2, 0) != 0) {
        ErrorString("Failed to pack substances (substanceLinkerHandleSelectOutputs)");
        FailAll(packed);
        release();
        return;
    }
    for (size_t i = packed.size(); i-- > 0;) {
        ProceduralMaterial* material = packed[i];
        for (ProceduralTexture* texture : material->GetTextures()) {
            if (!texture) continue;
            if (const int e = proctex::SelectOutputs(linker, 1, texture->m_PreShuffleUID)) {
                char message[80];
                std::snprintf(message, sizeof(message), "Failed to pack substance (Substance_Linker_Select_Select, %d)",
                              e);
                ErrorStringObject(message, material->GetInstanceID());
                Fail(*material);
                packed.erase(packed.begin() + std::ptrdiff_t(i));
                break;
            }
        }
    }
    if (packed.empty()) {
        release();
        return;
    }
    auto* record = static_cast<SubstancePackageHandle*>(
        MallocWithLabel(sizeof(SubstancePackageHandle), 32, kMemSubstance, 0, "", __LINE__));
    if (!record) {
        ErrorString("Could not allocate memory for Substance data (PackSubstances)");
        FailAll(packed);
        release();
        return;
    }
    new (record) SubstancePackageHandle();
    ProceduralMaterial& first = *packed.front();
    const bool keep = packed.size() == 1 && (first.m_Flags & kProceduralKeepLinked);
    SubstanceArchive* firstArchive = first.GetArchive();
    const void* bytes = nullptr;
    size_t size = 0;
    if (!(keep && firstArchive->IsPackageLinked(first.m_PrototypeName)) &&
        proctex::Link(linker, &bytes, &size) != 0) {
        ErrorStringObject("Failed to pack substances (substanceLinkerHandleLink)", first.GetInstanceID());
        FailAll(packed);
        FreeWithLabel(record, kMemSubstance);
        release();
        return;
    }
    bool archiveOwned = false;
    if (keep) {
        if (!firstArchive->IsPackageLinked(first.m_PrototypeName) &&
            !firstArchive->SaveLinkedPackageData(first.m_PrototypeName, static_cast<const uint8_t*>(bytes), size)) {
            char message[160];
            std::snprintf(message, sizeof(message), "Failed to save SBSBIN data for material %s", first.GetName());
            WarningString(message);
            record->linkedData = CopyLinked(bytes, size);
            record->linkedSize = size;
        } else {
            const std::vector<uint8_t>* stored = firstArchive->GetLinkedPackageData(first.m_PrototypeName);
            record->linkedData = const_cast<uint8_t*>(stored->data());
            record->linkedSize = stored->size();
            archiveOwned = true;
            record->archiveOwned = true;
        }
    } else {
        record->linkedData = CopyLinked(bytes, size);
        record->linkedSize = size;
    }
    if (!record->linkedData) {
        ErrorString("Could not allocate memory for Substance linked data");
        FailAll(packed);
        FreeWithLabel(record, kMemSubstance);
        release();
        return;
    }
    release();
    if (!system ||
        proctex::InitHandle(&record->handle, system->GetKitContext(), record->linkedData, record->linkedSize, nullptr) !=
            0) {
        ErrorStringObject("Failed to pack substances (substanceHandleInit)", first.GetInstanceID());
        FailAll(packed);
        if (!archiveOwned) FreeWithLabel(record->linkedData, kMemSubstance);
        FreeWithLabel(record, kMemSubstance);
        return;
    }
    for (ProceduralMaterial* material : packed) {
        bool error = false;
        for (SubstanceInput& input : material->GetInputs()) {
            input.internalIndex = uint32_t(-1);
            proctex::InputDesc desc{};
            for (unsigned index = 0; proctex::GetInputDesc(record->handle, index, &desc) == 0; ++index)
                if (desc.identifier == input.shuffledIdentifier) {
                    input.internalIndex = index;
                    break;
                }
            if (input.internalIndex == uint32_t(-1) &&
                !((material->m_Flags & kProceduralFixedSizeAndSeed) && IsFixedInput(input.name)))
                error = true;
        }
        if (error) {
            ErrorStringObject("Failed to pack substances (SubstanceInputDesc)", material->GetInstanceID());
            Fail(*material);
            continue;
        }
        material->SetPackageHandle(record);
        record->refCount += 1;
    }
    if (record->refCount == 0) {
        proctex::ReleaseHandle(record->handle);
        if (!archiveOwned) FreeWithLabel(record->linkedData, kMemSubstance);
        FreeWithLabel(record, kMemSubstance);
    }
}
