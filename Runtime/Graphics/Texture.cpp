#include "Runtime/Graphics/Texture.h"

#include <algorithm>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Misc/TextureServices.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Sprite.h"

namespace {

int s_AnisotropicFilteringMode = 1;
constexpr int kForcedAnisoMinimum = 9;
constexpr int kForcedAnisoMaximum = 16;
int s_MasterTextureLimit = 0;
Texture::ActiveColorSpaceFunction s_ActiveColorSpace = nullptr;

float Reciprocal(int side) { return side > 0 ? 1.f / float(side) : 0.f; }

}  // namespace

void GLTextureSettings::CheckConsistency() {
    m_FilterMode = std::clamp(m_FilterMode, 0, 2);
    m_WrapMode = std::clamp(m_WrapMode, 0, 1);
}

int GLTextureSettings::GetEffectiveAniso() const {
    if (m_Aniso == 0 || m_FilterMode == kTexFilterNearest) return 1;
    int minimum = 1;
    int maximum = 16;
    Texture::GetAnisoLimits(minimum, maximum);
    if (m_Aniso < minimum) return minimum;
    return std::min(m_Aniso, maximum);
}

void GLTextureSettings::Apply(TextureID texture, TextureDimension dimension, bool hasMipMaps, int) const {
    if (!IsGfxDevicePresent() || !texture.IsValid()) return;
    GetGfxDevice().SetTextureParams(texture, dimension, TextureFilterMode(m_FilterMode), TextureWrapMode(m_WrapMode),
                                    GetEffectiveAniso(), hasMipMaps);
}

Texture::Texture(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {
    if (IsGfxDevicePresent()) m_TexID = GetGfxDevice().CreateTextureID();
}

Texture::~Texture() {
    if (m_TexID.IsValid() && IsGfxDevicePresent()) GetGfxDevice().FreeTextureID(m_TexID);
    m_TexID = TextureID();
    ClearTextureUsers();
}

bool Texture::ReleaseOnMainThread() {
    if (m_TexID.IsValid() && IsGfxDevicePresent()) GetGfxDevice().FreeTextureID(m_TexID);
    m_TexID = TextureID();
    ClearTextureUsers();
    return true;
}

void Texture::CheckConsistency() {
    Super::CheckConsistency();
    m_TextureSettings.CheckConsistency();
}

void Texture::Reset() {
    Super::Reset();
    m_LightmapFormat = 0;
    m_ColorSpace = 0;
}

TextureID Texture::GetUnderlyingTextureID() {
    if (!m_TexID.IsValid() && IsGfxDevicePresent()) m_TexID = GetGfxDevice().CreateTextureID();
    return m_TexID;
}

TextureID Texture::GetTextureID() { return GetUnderlyingTextureID(); }

void Texture::SetSizes(int width, int height) {
    m_DataWidth = m_GLWidth = width;
    m_DataHeight = m_GLHeight = height;
    m_TexelSize = Vector2f(Reciprocal(width), Reciprocal(height));
}

int Texture::GetColorSpaceArgument() const {
    const int active = s_ActiveColorSpace ? s_ActiveColorSpace() : 0;
    return active == 1 ? m_ColorSpace : 0;
}

void Texture::ApplySettings() {
    m_TextureSettings.Apply(GetUnderlyingTextureID(), GetDimension(), HasMipMap(), GetColorSpaceArgument());
    NotifyMipBiasChanged();
}

void Texture::SetFilterMode(int mode) {
    if (m_TextureSettings.m_FilterMode == mode) return;
    m_TextureSettings.m_FilterMode = mode;
    ApplySettings();
}

void Texture::SetWrapMode(int mode) {
    if (m_TextureSettings.m_WrapMode == mode) return;
    m_TextureSettings.m_WrapMode = mode;
    ApplySettings();
}

void Texture::SetMipMapBias(float bias) {
    if (m_TextureSettings.m_MipBias == bias) return;
    m_TextureSettings.m_MipBias = bias;
    ApplySettings();
}

void Texture::SetLightmapFormat(int format) {
    if (m_LightmapFormat == format) return;
    m_LightmapFormat = format;
    ApplySettings();
}

void Texture::SetColorSpace(int colorSpace) {
    if (m_ColorSpace == colorSpace) return;
    m_ColorSpace = colorSpace;
    ApplySettings();
}

intptr_t Texture::GetNativeTexturePtr() {
    return IsGfxDevicePresent() ? GetGfxDevice().GetNativeTexturePointer(GetUnderlyingTextureID()) : 0;
}

void Texture::AddTextureUser(TextureUser* user) {
    user->m_Owner = this;
    user->m_UserIndex = int(m_TextureUsers.size());
    if (m_TextureUsers.size() == m_TextureUsers.capacity())
        m_TextureUsers.reserve(std::max<size_t>(1, m_TextureUsers.capacity() * 2));
    m_TextureUsers.push_back(user);
}

void Texture::RemoveTextureUser(TextureUser* user, int index) {
    if (index < 0 || size_t(index) >= m_TextureUsers.size() || m_TextureUsers[size_t(index)] != user) return;
    TextureUser* last = m_TextureUsers.back();
    m_TextureUsers[size_t(index)] = last;
    last->m_UserIndex = index;
    m_TextureUsers.pop_back();
    user->m_Owner = nullptr;
    user->m_UserIndex = -1;
}

void Texture::ClearTextureUsers() {
    for (TextureUser* user : m_TextureUsers) {
        user->m_Owner = nullptr;
        user->m_UserIndex = -1;
    }
    std::vector<TextureUser*>().swap(m_TextureUsers);
}

void Texture::NotifyMipBiasChanged() {
    for (TextureUser* user : m_TextureUsers) user->SetMipBias(m_TextureSettings.m_MipBias);
}

void Texture::NotifyUVScaleChanged() {
    for (TextureUser* user : m_TextureUsers) user->SetUVScale(m_UVScale);
}

void Texture::SetAnisotropicFilteringMode(int mode, bool force) {
    if (mode == s_AnisotropicFilteringMode && !force) return;
    s_AnisotropicFilteringMode = mode;
    if (mode == 2)
        SetAnisoLimits(kForcedAnisoMinimum, kForcedAnisoMaximum);
    else if (mode == 0)
        SetAnisoLimits(1, 1);
    else
        SetAnisoLimits(1, kForcedAnisoMaximum);
    std::vector<Object*> textures;
    Object::FindAllDerivedObjects(kClassTexture, &textures, false);
    for (Object* object : textures) static_cast<Texture*>(object)->ApplySettings();
}

int Texture::GetAnisotropicFilteringMode() { return s_AnisotropicFilteringMode; }

// One pair of limits for the engine: the core keeps it for screenshots.
void Texture::SetAnisoLimits(int minimum, int maximum) { SetAnisotropicFilterLimits(minimum, maximum); }
void Texture::GetAnisoLimits(int& minimum, int& maximum) { GetAnisotropicFilterLimits(minimum, maximum); }

namespace {

Texture::ProceduralReloadFunction s_ProceduralReload = nullptr;

void ReloadTextures(bool sorted, bool unload, bool upload, bool forced, bool clearUsers) {
    std::vector<int> ids;
    Object::FindAllDerivedObjectIDs(kClassTexture, &ids, sorted);
    for (int id : ids) {
        Texture* texture = PPtr<Texture>(id).Get();
        if (!texture || texture->GetClassID() == kClassProceduralTexture) continue;
        if (unload) {
            texture->UnloadFromGfxDevice(forced);
            if (clearUsers) texture->ClearTextureUsers();
        }
        if (upload) texture->UploadToGfxDevice();
    }
    if (s_ProceduralReload) s_ProceduralReload(unload, upload);
}

}  // namespace

void Texture::SetMasterTextureLimit(int limit, bool reloadTextures) {
    if (limit == s_MasterTextureLimit) return;
    s_MasterTextureLimit = limit;
    if (!reloadTextures) return;
    ReloadTextures(false, true, true, false, false);
    // Sprites keep texture coordinates made from their texture's device size.
    Sprite::MarkAllSpriteUVsDirty();
}

int Texture::GetMasterTextureLimit() { return s_MasterTextureLimit; }

void Texture::SetProceduralReloadFunction(ProceduralReloadFunction function) { s_ProceduralReload = function; }

void Texture::ReloadAll(bool unload, bool upload, bool forced) {
    ReloadTextures(true, unload, upload, forced, true);
    Sprite::MarkAllSpriteUVsDirty();
}

void Texture::SetActiveColorSpaceFunction(ActiveColorSpaceFunction function) { s_ActiveColorSpace = function; }
int Texture::GetActiveColorSpace() { return s_ActiveColorSpace ? s_ActiveColorSpace() : 0; }

ORVAN_DEFINE_OBJECT_PRODUCE(Texture)
