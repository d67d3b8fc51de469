#include "Runtime/Substance/ProceduralTexture.h"

#include <algorithm>

#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Serialize/PathNamePersistentManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Tintwork/PropertySheet.h"
#include "Runtime/Substance/ProceduralMaterial.h"
#include "Runtime/Substance/SubstanceSystem.h"

ProceduralTexture::ProceduralTexture(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode) {}

ProceduralTexture::~ProceduralTexture() {
    // The pointer is trusted only while its material is still loaded: at
    // shutdown the material may have gone first.
    Object* object = Object::LookupWithoutLoading(m_SubstanceMaterial.GetInstanceID());
    if (!Object::IsDerivedFrom(object, kClassProceduralMaterial)) object = nullptr;
    if (!m_Material || object != m_Material) m_Material = static_cast<ProceduralMaterial*>(object);
    if (SubstanceSystem* system = GetSubstanceSystem()) {
        // The worker may wait for the object-creation lock while we wait for it.
        UnlockObjectCreation();
        system->UnregisterTexture(*this);
        LockObjectCreation();
    }
    UnloadFromGfxDevice(false);
}

int ProceduralTexture::GetProceduralTextureFormat(int format) {
    static const int kFormats[4] = {33, 4, 32, 4};
    return kFormats[(format < 0 || format > 3) ? 0 : format];
}

void ProceduralTexture::UpdateTextureFormat() {
    m_TextureFormat = GetProceduralTextureFormat(m_Format);
    if (m_LightmapFormat == 3) m_TextureFormat = 4;
}

template <class TransferFunction>
void ProceduralTexture::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_SubstanceMaterial, "m_SubstanceMaterial");
    transfer.Transfer(m_SubstanceTextureUID, "m_SubstanceTextureUID");
    transfer.Transfer(m_Type, "Type");
    transfer.Transfer(m_AlphaSource, "AlphaSource");
    transfer.Transfer(m_AlphaSourceUID, "m_AlphaSourceUID");
    transfer.Transfer(m_AlphaSourceIsGrayscale, "AlphaSourceIsGrayscale");
    transfer.Align();
    transfer.Transfer(m_Mipmaps, "m_Mipmaps");
    if (m_Format > 3) m_Format = 0;
    transfer.Transfer(m_Format, "Format");
    if (m_Format > 3 || m_Format < 0) m_Format = 0;
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
    transfer.Transfer(m_BakedData, "m_BakedData");
    transfer.Align();
    transfer.Transfer(m_BakedParameters, "m_BakedParameters");
    transfer.Transfer(m_LightmapFormat, "m_LightmapFormat");
    transfer.Transfer(m_ColorSpace, "m_ColorSpace");
}

ORVAN_DEFINE_TRANSFER(ProceduralTexture)
ORVAN_DEFINE_OBJECT_PRODUCE(ProceduralTexture)

void ProceduralTexture::Upload(const uint8_t* pixels, size_t size, int width, int height, int format, int mips,
                               bool create, int skip, int colorSpace) {
    if (IsGfxDevicePresent()) {
        GetGfxDevice().UploadTexture2D(GetUnderlyingTextureID(), kTexDim2D, pixels, int(size), width, height,
                                       TextureFormat(format), mips, create ? 1u : 0u, skip,
                                       TextureUsageMode(m_LightmapFormat), TextureColorSpace(colorSpace));
    }
    m_UploadFlags |= kUploadHasDeviceCopy;
    m_GLWidth = m_DataWidth = width;
    m_GLHeight = m_DataHeight = height;
    m_TexelSize = Vector2f(1.f / float(std::max(1, width)), 1.f / float(std::max(1, height)));
}

void ProceduralTexture::UploadSubstanceData(SubstanceOutputData& output) {
    const int width = output.width, height = output.height;
    int mips = output.mipCount;
    if (mips == 0) {
        mips = CalculateMipLevelCount(width, height);
        output.mipCount = uint8_t(mips);
    }
    const bool same = width == m_LastUpload.width && height == m_LastUpload.height &&
                      mips == m_LastUpload.mipLevels && m_TextureFormat == m_LastUpload.textureFormat;
    if (!same) UnloadFromGfxDevice(false);
    const size_t size = CalculateMipChainSize(width, height, TextureFormat(m_TextureFormat), mips);
    const int skip = std::max(0, std::min(GetMasterTextureLimit(), mips - 1));
    const int colorSpace = GetActiveColorSpace() == 1 ? m_ColorSpace : 0;
    Upload(static_cast<const uint8_t*>(output.pixels), size, width, height, m_TextureFormat, mips, !same, skip,
           colorSpace);
    SetLastUpload(TextureParameters{width, height, mips, m_TextureFormat});
    if (m_Material && (m_Material->m_Flags & kProceduralKeepPixels) && (m_TextureFormat == 4 || m_TextureFormat == 5)) {
        const uint8_t* p = static_cast<const uint8_t*>(output.pixels);
        m_BakedData.assign(p, p + size_t(width) * height * 4);
        m_BakedParameters = TextureParameters{width, height, mips, m_TextureFormat};
    }
    if (m_UploadFlags & kUploadRebind) RebindToMaterial();
    m_TextureSettings.Apply(GetUnderlyingTextureID(), kTexDim2D, mips != 1, colorSpace);
    m_UploadState = kGenerated;
}

void ProceduralTexture::UploadBakedData() {
    UnloadFromGfxDevice(false);
    const int colorSpace = GetActiveColorSpace() == 1 ? m_ColorSpace : 0;
    Upload(m_BakedData.data(), m_BakedData.size(), m_BakedParameters.width, m_BakedParameters.height,
           m_BakedParameters.textureFormat, m_BakedParameters.mipLevels, true, 0, colorSpace);
    m_UploadState = kBaked;
    m_TextureSettings.Apply(GetUnderlyingTextureID(), kTexDim2D, m_BakedParameters.mipLevels != 1, colorSpace);
    SetLastUpload(m_BakedParameters);
    // The pixels live on the device only from now on.
    std::vector<uint8_t>().swap(m_BakedData);
}

void ProceduralTexture::UploadPlaceholder() {
    UnloadFromGfxDevice(false);
    static const uint8_t kPixel[4] = {0xFF, 0x00, 0x00, 0xFF};
    Upload(kPixel, 4, 1, 1, 5, 1, true, 0, 0);
    m_UploadState = kPlaceholder;
    m_TextureSettings.Apply(GetUnderlyingTextureID(), kTexDim2D, false, 0);
}

void ProceduralTexture::UnloadFromGfxDevice(bool) {
    if (!(m_UploadFlags & kUploadHasDeviceCopy)) return;
    if (IsGfxDevicePresent()) GetGfxDevice().DeleteTexture(GetUnderlyingTextureID());
    m_UploadFlags &= uint8_t(~kUploadHasDeviceCopy);
    m_UploadState = kNothingUploaded;
}

void ProceduralTexture::UploadToGfxDevice() {
    if (m_BakedParameters.width == 0) return;
    if (m_BakedData.empty()) {
        if (PathNamePersistentManager* manager = GetPathNamePersistentManager()) manager->ReloadFromDisk(this);
        if (!m_BakedData.empty()) UploadBakedData();
    } else {
        UploadBakedData();
    }
}

void ProceduralTexture::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    if (!(mode & kAfterLoadThreadedPartDone)) {
        if (Object* object = PPtr<Object>::Resolve(m_SubstanceMaterial.GetInstanceID());
            Object::IsDerivedFrom(object, kClassProceduralMaterial))
            SetOwner(static_cast<ProceduralMaterial*>(object));
    }
    if (m_BakedParameters.width != 0 && !m_BakedData.empty()) {
        if (m_UploadState == kNothingUploaded || m_UploadState == kPlaceholder) UploadBakedData();
    } else if (m_UploadState == kNothingUploaded) {
        UploadPlaceholder();
    }
    UpdateTextureFormat();
}

ProceduralTexture* ProceduralTexture::Clone(ProceduralTexture& source, ProceduralMaterial& material) {
    auto* texture = static_cast<ProceduralTexture*>(Object::CreateByClassID(kClassID, 0, kMemBaseObject));
    if (!texture) return nullptr;
    texture->Reset();
    texture->OnAfterLoad(kAfterLoadCreatedFromCode);
    texture->m_SubstanceMaterial = PPtr<ProceduralMaterial>(&material);
    texture->m_Material = &material;
    texture->m_SubstanceTextureUID = source.m_SubstanceTextureUID;
    texture->m_Type = source.m_Type;
    texture->m_AlphaSource = source.m_AlphaSource;
    texture->m_AlphaSourceUID = source.m_AlphaSourceUID;
    texture->m_AlphaSourceIsGrayscale = source.m_AlphaSourceIsGrayscale;
    texture->m_Mipmaps = source.m_Mipmaps;
    texture->m_Format = source.m_Format;
    texture->m_TextureFormat = source.m_TextureFormat;
    texture->m_SourceTextureID = source.GetUnderlyingTextureID();
    texture->SetName(source.GetName());
    texture->m_UploadFlags |= kUploadRebind;
    texture->SetLightmapFormat(source.GetLightmapFormat());
    texture->SetColorSpace(source.GetColorSpace());
    return texture;
}

void ProceduralTexture::RebindToMaterial() {
    m_UploadFlags &= uint8_t(~kUploadRebind);
    if (!m_Material) return;
    Tintwork::PropertySheet* sheet = m_Material->GetPropertiesEnsured();
    if (!sheet) return;
    std::vector<int> ids;
    for (const auto& [id, record] : sheet->GetTextures())
        if (record.texEnv && record.texEnv->textureID == m_SourceTextureID) ids.push_back(id);
    for (int id : ids) m_Material->SetTexture(id, this);
}
