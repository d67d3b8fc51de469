#include "Runtime/Substance/ProceduralMaterial.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Platform/Numeric/SaturatingCast.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Graphics/Image/Image.h"
#include "Runtime/Serialize/PathNamePersistentManager.h"
#include "Runtime/Substance/ProceduralTexture.h"
#include "Runtime/Substance/SubstanceArchive.h"
#include "Runtime/Substance/SubstanceSystem.h"

int GetSubstanceComponentCount(int internalType) {
    switch (internalType) {
        case 0: return 1;
        case 1: return 2;
        case 2: return 3;
        case 3: return 4;
        case 4: return 1;
        case 8: return 2;
        case 9: return 3;
        case 10: return 4;
        default: return 0;
    }
}

template <class TransferFunction>
void SubstanceInput::Transfer(TransferFunction& transfer) {
    transfer.Transfer(name, "name");
    transfer.Transfer(label, "label");
    transfer.Transfer(group, "group");
    transfer.Transfer(type, "type");
    transfer.Transfer(value, "value");
    transfer.Transfer(internalType, "internalType");
    transfer.Transfer(internalIndex, "internalIndex");
    transfer.Transfer(internalIdentifier, "internalIdentifier");
    transfer.Transfer(componentLabels, "componentLabels");
    transfer.Transfer(minimum, "minimum");
    transfer.Transfer(maximum, "maximum");
    transfer.Transfer(step, "step");
    transfer.Transfer(flags, "flags");
    if constexpr (TransferFunction::IsReading())
        flags = (flags & ~uint32_t(kInputHintOnce | kInputNeedsApply)) | kInputNeedsApply;
    // Stored as an ascending array.
    std::vector<uint32_t> altered(alteredTexturesUID.begin(), alteredTexturesUID.end());
    transfer.Transfer(altered, "alteredTexturesUID");
    if constexpr (TransferFunction::IsReading()) alteredTexturesUID = std::set<uint32_t>(altered.begin(), altered.end());
    transfer.Transfer(enumValues, "enumValues");
}

Mutex& ProceduralMaterial::GetProceduralMaterialLock() {
    static Mutex lock;
    return lock;
}

uint64_t ProceduralMaterial::GetProceduralMemoryBudget(int level) {
    switch (level) {
        case 0: return 67108864ull;
        case 1: return 134217728ull;
        case 2: return 268435456ull;
        case 3: return 0;
        default: return 1;
    }
}

ProceduralMaterial::ProceduralMaterial(MemoryLabel label, ObjectCreationMode mode) : Material(label, mode) {
    if (SubstanceSystem* system = GetSubstanceSystem()) m_LevelStamp = system->GetLevelCounter();
}

ProceduralMaterial::~ProceduralMaterial() {
    if (SubstanceSystem* system = GetSubstanceSystem()) {
        UnlockObjectCreation();
        system->UnregisterMaterial(*this);
        LockObjectCreation();
    }
    ReleaseSubstanceData();
    // Textures that outlive their material must not reach it through their owner pointer.
    for (const PPtr<ProceduralTexture>& reference : m_Textures) {
        Object* object = Object::LookupWithoutLoading(reference.GetInstanceID());
        if (Object::IsDerivedFrom(object, kClassProceduralTexture)) {
            auto* texture = static_cast<ProceduralTexture*>(object);
            if (texture->GetOwner() == this) texture->ClearOwner();
        }
    }
    for (SubstanceImageSlot& slot : m_ImageSlots) {
        delete slot.image;
        FreeWithLabel(slot.wideBuffer, kMemSubstance);
    }
}

template <class TransferFunction>
void ProceduralMaterial::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_GenerateMipmaps, "m_GenerateMipmaps");
    transfer.Align();
    transfer.Transfer(m_Textures, "m_Textures");
    uint32_t flags = m_Flags.load();
    transfer.Transfer(flags, "m_Flags");
    if constexpr (TransferFunction::IsReading()) flags &= ~uint32_t(kProceduralClearedOnRead);
    m_Flags.store(flags & ~uint32_t(kProceduralInputsChanged));
    transfer.Transfer(m_LoadingBehavior, "m_LoadingBehavior");
    transfer.Transfer(m_SubstancePackage, "m_SubstancePackage");
    transfer.Transfer(m_Inputs, "m_Inputs");
    transfer.Transfer(m_PrototypeName, "m_PrototypeName");
    if (m_PrototypeName.empty()) m_PrototypeName = GetName();
    transfer.Transfer(m_AnimationUpdateRate, "m_AnimationUpdateRate");
    transfer.Transfer(m_Hash, "m_Hash");
}

ORVAN_DEFINE_TRANSFER(ProceduralMaterial)
ORVAN_DEFINE_OBJECT_PRODUCE(ProceduralMaterial)

void ProceduralMaterial::OnAfterLoadThreaded() {
    Super::OnAfterLoadThreaded();
    ResolveReferences(true);
    ResolveAlphaSources();
    if (m_LoadingBehavior == 1 || m_LoadingBehavior == 4)
        if (SubstanceSystem* system = GetSubstanceSystem()) system->QueueForIntegration(*this);
}

void ProceduralMaterial::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    SubstanceSystem* system = GetSubstanceSystem();
    if (!(mode & kAfterLoadThreadedPartDone)) {
        ResolveReferences(false);
        ResolveAlphaSources();
        if (system && m_LoadingBehavior != 0 && m_LoadingBehavior != 5) system->QueueMaterial(*this);
    }
    if (system) system->RegisterAnimated(*this);
}

namespace {

template <class T>
T* ResolveAs(int instanceID, bool threaded) {
    if (instanceID == 0) return nullptr;
    Object* object = nullptr;
    if (!threaded) {
        object = PPtr<Object>::Resolve(instanceID);
    } else if (!(object = Object::LookupWithoutLoading(instanceID))) {
        // On the loading thread an object of the same load is not in the
        // map until it is integrated.
        if (PathNamePersistentManager* manager = GetPathNamePersistentManager()) {
            object = manager->FindThreadLoadedObject(instanceID);
            if (!object && instanceID > 0) object = manager->LoadObjectThreaded(instanceID);
        }
    }
    return Object::IsDerivedFrom(object, T::kClassID) ? static_cast<T*>(object) : nullptr;
}

}  // namespace

void ProceduralMaterial::ResolveReferences(bool threaded) {
    if (m_Textures.empty()) {
        m_Flags |= kProceduralFailed;
        return;
    }
    m_Archive = ResolveAs<SubstanceArchive>(m_SubstancePackage.GetInstanceID(), threaded);
    if (!m_Archive) m_SubstancePackage = PPtr<SubstanceArchive>();
    if (!m_Archive && m_LoadingBehavior != 3) {
        m_Flags |= kProceduralFailed;
        return;
    }
    size_t imageIndex = 0;
    for (SubstanceInput& input : m_Inputs) {
        if (input.internalType != proctex::kImage) continue;
        if (m_ImageSlots.size() <= imageIndex) m_ImageSlots.resize(imageIndex + 1);
        Texture2D* texture = ResolveAs<Texture2D>(input.value.texture.GetInstanceID(), threaded);
        if (!texture) input.value.texture = PPtr<Texture2D>();
        m_ImageSlots[imageIndex].texture = input.value.texture;
        ++imageIndex;
    }
    m_TexturePointers.resize(m_Textures.size(), nullptr);
    for (size_t i = 0; i < m_Textures.size(); ++i) {
        ProceduralTexture* texture = ResolveAs<ProceduralTexture>(m_Textures[i].GetInstanceID(), threaded);
        m_TexturePointers[i] = texture;
        if (!texture) {
            m_Textures[i] = PPtr<ProceduralTexture>();
            m_Flags |= kProceduralFailed;
            return;
        }
        texture->SetOwner(this);
    }
}

void ProceduralMaterial::ResolveAlphaSources() {
    for (ProceduralTexture* texture : m_TexturePointers) {
        if (!texture || texture->m_AlphaSource == 0 || texture->GetPackageAlphaSourceID() != 0) continue;
        for (ProceduralTexture* other : m_TexturePointers)
            if (other && other->m_Type == texture->m_AlphaSource) {
                texture->SetPackageAlphaSourceID(other->GetPackageOutputID());
                break;
            }
    }
}

SubstanceInput* ProceduralMaterial::FindInput(const char* name) {
    const size_t length = std::strlen(name);
    for (SubstanceInput& input : m_Inputs)
        if (input.name.size() == length && std::memcmp(input.name.data(), name, length) == 0) return &input;
    return nullptr;
}

void ProceduralMaterial::SetSubstanceValue(const char* name, const SubstanceValue& value) {
    MutexLock lock(GetProceduralMaterialLock());
    if (!FindInput(name)) return;
    if (SubstanceSystem* system = GetSubstanceSystem()) system->QueueInput(*this, name, value);
}

void ProceduralMaterial::ApplyValueToInput(const char* name, const SubstanceValue& given) {
    MutexLock lock(GetProceduralMaterialLock());
    SubstanceInput* input = FindInput(name);
    if (!input) return;
    SubstanceValue value = given;
    const int components = GetSubstanceComponentCount(input->internalType);
    if (input->type == 7 && !input->enumValues.empty()) {
        const int wanted = SaturatingFloatToInt(value.scalar[0]);
        bool known = false;
        for (const SubstanceEnumItem& item : input->enumValues) known = known || item.value == wanted;
        if (!known) value.scalar[0] = float(input->enumValues.front().value);
    } else {
        const bool integer = IsIntegerSubstanceType(input->internalType);
        const bool clamp = (input->flags & kInputClamp) != 0;
        for (int c = 0; c < components; ++c) {
            float& x = value.scalar[c];
            if (integer) {
                int v = SaturatingFloatToInt(x + 0.5f);
                if (clamp) {
                    v = std::min(v, SaturatingFloatToInt(input->maximum));
                    v = std::max(v, SaturatingFloatToInt(input->minimum));
                }
                x = float(v);
            } else if (clamp) {
                if (x < input->minimum) x = input->minimum;
                else if (x > input->maximum) x = input->maximum;
            }
        }
    }
    bool changed = false;
    if (input->type == 8) {
        input->value.texture = value.texture;
        changed = true;
    } else if (components > 0 && std::memcmp(input->value.scalar, value.scalar, size_t(components) * 4) != 0) {
        std::memcpy(input->value.scalar, value.scalar, size_t(components) * 4);
        changed = true;
    }
    if (changed) {
        input->flags |= kInputChanged;
        if (m_LoadingBehavior == 4 || m_LoadingBehavior == 5) m_Flags |= kProceduralInputsChanged;
    }
    if ((m_Flags & kProceduralFixedSizeAndSeed) && (input->name == "$outputsize" || input->name == "$randomseed")) {
        m_Flags &= ~uint32_t(kProceduralFixedSizeAndSeed);
        ReleaseSubstanceData();
        PackSubstances({this});
    }
}

void ProceduralMaterial::RebuildTextures() {
    if (m_Flags & kProceduralCloneShares) {
        RecreateTextures();
        return;
    }
    if (IsPlaying() && m_LoadingBehavior == 3) return;
    if (SubstanceSystem* system = GetSubstanceSystem()) system->QueueMaterial(*this);
}

void ProceduralMaterial::RecreateTextures() {
    m_Flags &= ~uint32_t(kProceduralCloneShares);
    if (IsPlaying() && m_LoadingBehavior == 3) return;
    for (PPtr<ProceduralTexture>& entry : m_Textures) {
        ProceduralTexture* source = entry.Get();
        entry = PPtr<ProceduralTexture>(source ? ProceduralTexture::Clone(*source, *this) : nullptr);
    }
    for (SubstanceInput& input : m_Inputs) input.flags |= kInputNeedsApply;
    m_TexturePointers.clear();
    ResolveReferences(false);
    if (m_LoadingBehavior == 0 || m_LoadingBehavior == 5) m_Flags |= kProceduralGenerateOnce;
    if (SubstanceSystem* system = GetSubstanceSystem()) system->QueueForIntegration(*this);
}

void ProceduralMaterial::UpdateAnimation(float time) {
    const int rate = m_AnimationUpdateRate;
    if (rate <= 0) return;
    if (!(time < m_LastAnimationTime || time > m_LastAnimationTime + float(rate) / 1000.f)) return;
    m_LastAnimationTime = time;
    SubstanceValue value;
    value.scalar[0] = time;
    SetSubstanceValue("$time", value);
    RebuildTextures();
}

ProceduralMaterial* ProceduralMaterial::Clone(ProceduralMaterial& source) {
    auto* clone = static_cast<ProceduralMaterial*>(Object::CreateByClassID(kClassID, 0, kMemBaseObject));
    if (!clone) return nullptr;
    clone->Reset();
    clone->OnAfterLoad(kAfterLoadCreatedFromCode);
    clone->m_SubstancePackage = source.m_SubstancePackage;
    clone->m_PrototypeName = source.m_PrototypeName;
    clone->m_Width = source.m_Width;
    clone->m_Height = source.m_Height;
    clone->m_Textures = source.m_Textures;
    clone->m_AnimationUpdateRate = source.m_AnimationUpdateRate;
    clone->m_Inputs = source.m_Inputs;
    clone->m_LoadingBehavior = source.m_LoadingBehavior;
    clone->m_Flags = (source.m_Flags.load() & ~uint32_t(kProceduralFixedSizeAndSeed | kProceduralCloneShares |
                                                 kProceduralKeepLinked)) |
                     kProceduralCloneShares | kProceduralKeepLinked;
    clone->ResolveReferences(false);
    return clone;
}

void ProceduralMaterial::ReleaseSubstanceData() {
    if (SubstancePackageHandle* record = m_PackageHandle.load()) {
        if (record->refCount == 1) {
            if (record->handle) proctex::ReleaseHandle(record->handle);
            if (!record->archiveOwned) FreeWithLabel(record->linkedData, kMemSubstance);
            FreeWithLabel(record, kMemSubstance);
        } else {
            record->refCount -= 1;
        }
    }
    m_PackageHandle = nullptr;
    for (SubstanceInput& input : m_Inputs) input.flags |= kInputNeedsApply;
}

void ProceduralMaterial::ReloadAll(bool unload, bool upload) {
    std::vector<int> ids;
    Object::FindAllDerivedObjectIDs(kClassID, &ids, true);
    if (ids.empty()) return;
    SubstanceSystem* system = GetSubstanceSystem();
    if (system) system->WaitForProcessing(nullptr);
    for (int id : ids) {
        auto* material = static_cast<ProceduralMaterial*>(Object::LookupWithoutLoading(id));
        if (!material) continue;
        bool rebuild = false;
        for (ProceduralTexture* texture : material->m_TexturePointers) {
            if (!texture) continue;
            const int state = texture->GetUploadState();
            if (state == ProceduralTexture::kBaked || state == ProceduralTexture::kGenerated) {
                texture->ResetUploadRecord();
                rebuild = rebuild || upload;
            }
        }
        if (material->m_LoadingBehavior == 3 || (unload && !upload)) {
            for (ProceduralTexture* texture : material->m_TexturePointers) {
                if (!texture) continue;
                if (unload) texture->UnloadFromGfxDevice(false);
                if (upload) texture->UploadToGfxDevice();
            }
        }
        if (rebuild) material->RebuildTextures();
    }
    if (system) system->WaitForProcessing(nullptr);
}
