#include "Runtime/Camera/Lighting/LightmapSettings.h"

#include <algorithm>

#include "Runtime/Camera/Lighting/LightProbes.h"
#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Player/Services/LightmapServices.h"

template <class TransferFunction>
void LightmapData::Transfer(TransferFunction& transfer) {
    transfer.Transfer(lightmap, "m_Lightmap");
    transfer.Transfer(indirectLightmap, "m_IndirectLightmap");
}

namespace {

LightmapSettings* AsSettings(Object& object) {
    return Object::IsDerivedFrom(&object, kClassLightmapSettings) ? static_cast<LightmapSettings*>(&object) : nullptr;
}

// The level loader's lightmap calls, answered by the settings themselves.
class SettingsLightmapServices final : public ILightmapServices {
public:
    int GetLightmapCount(Object& object) override {
        LightmapSettings* settings = AsSettings(object);
        return settings ? int(settings->GetLightmaps().size()) : 0;
    }
    int GetLightmapsMode(Object& object) override {
        LightmapSettings* settings = AsSettings(object);
        return settings ? settings->GetLightmapsMode() : 0;
    }
    void AppendLightmaps(Object& current, Object& loaded) override {
        LightmapSettings* to = AsSettings(current);
        LightmapSettings* from = AsSettings(loaded);
        if (!to || !from || to == from) return;
        to->AppendLightmaps(from->GetLightmaps().data(), int(from->GetLightmaps().size()));
    }
};

SettingsLightmapServices s_Services;
ILightmapServices* s_PreviousServices = nullptr;

TextureID TextureIDOf(const PPtr<Texture2D>& reference) {
    Texture2D* texture = reference.Get();
    return texture ? texture->GetTextureID() : TextureID();
}

}  // namespace

LightmapSettings::LightmapSettings(MemoryLabel label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}

LightmapSettings::~LightmapSettings() {
    if (&GetLightmapSettingsView() != &m_View) return;
    LightmapSettings* current = GetCurrent();
    SetLightmapSettingsView(current && current != this ? &current->m_View : nullptr);
}

template <class TransferFunction>
void LightmapSettings::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_LightProbes, "m_LightProbes");
    transfer.Transfer(m_Lightmaps, "m_Lightmaps");
    transfer.Transfer(m_LightmapsMode, "m_LightmapsMode");
    transfer.Transfer(m_BakedColorSpace, "m_BakedColorSpace");
    transfer.Transfer(m_UseDualLightmapsInForward, "m_UseDualLightmapsInForward");
    transfer.Align();
}

ORVAN_DEFINE_TRANSFER(LightmapSettings)

void LightmapSettings::InitializeClass() { s_PreviousServices = SetLightmapServices(&s_Services); }

void LightmapSettings::CleanupClass() {
    SetLightmapServices(s_PreviousServices);
    s_PreviousServices = nullptr;
}

void LightmapSettings::OnAfterLoad(int mode) {
    LevelGameManager::OnAfterLoad(mode);
    RebuildTextureTable();
    InstallViewIfCurrent();
}

LightProbes* LightmapSettings::GetLightProbes() const { return m_LightProbes.Get(); }

void LightmapSettings::SetLightmapsMode(int mode) {
    m_LightmapsMode = mode;
    m_View.mode = mode;
    m_View.useDualInForward = UseDualLightmapsInForward();
}

void LightmapSettings::SetUseDualLightmapsInForward(bool use) {
    m_UseDualLightmapsInForward = use;
    m_View.useDualInForward = UseDualLightmapsInForward();
}

void LightmapSettings::SetLightmaps(const LightmapData* data, int count) {
    m_Lightmaps.Clear();
    for (int i = 0; i < count; ++i) m_Lightmaps.push_back(data[i]);
    RebuildTextureTable();
}

void LightmapSettings::AppendLightmaps(const LightmapData* data, int count) {
    const int current = int(m_Lightmaps.size());
    int n = count;
    if (n + current >= kMaxLightmaps + 1) {
        const int room = std::max(0, kMaxLightmaps - current);
        LogMessage(Format("Can't append %i lightmaps, since that would exceed the %i lightmaps limit. Appending only "
                          "%i lightmaps. Objects that use lightmaps past that limit won't get proper lightmaps.",
                          n, kMaxLightmaps, room),
                   0, "", 0, kLogError, 0, 0);
        n = room;
    }
    if (n <= 0) return;
    for (int i = 0; i < n; ++i) m_Lightmaps.push_back(data[i]);
    RebuildTextureTable();
}

void LightmapSettings::RebuildTextureTable() {
    const int count = int(m_Lightmaps.size());
    m_TextureIDs.Clear();
    m_ViewEntries.Clear();
    m_TextureIDs.Resize(size_t(count) * 3);
    m_ViewEntries.Resize(size_t(count));
    for (int i = 0; i < count; ++i) {
        const LightmapData& entry = m_Lightmaps[size_t(i)];
        m_TextureIDs[size_t(i) * 3 + 0] = TextureIDOf(entry.lightmap);
        m_TextureIDs[size_t(i) * 3 + 1] = TextureIDOf(entry.indirectLightmap);
        m_TextureIDs[size_t(i) * 3 + 2] = TextureIDOf(entry.thirdLightmap);
        m_ViewEntries[size_t(i)].textures[0] = entry.lightmap.Get();
        m_ViewEntries[size_t(i)].textures[1] = entry.indirectLightmap.Get();
        m_ViewEntries[size_t(i)].textures[2] = entry.thirdLightmap.Get();
    }
    m_TableEntryCount = count;
    m_View.lightmaps = m_ViewEntries.data();
    m_View.count = count;
    m_View.mode = m_LightmapsMode;
    m_View.useDualInForward = UseDualLightmapsInForward();
}

void LightmapSettings::InstallViewIfCurrent() {
    LightmapSettings* current = GetCurrent();
    if (current == this || current == nullptr) SetLightmapSettingsView(&m_View);
}

LightmapSettings* LightmapSettings::GetCurrent() {
    Object* manager = GetManagerByIndex(kManagerLightmapSettings);
    return manager ? AsSettings(*manager) : nullptr;
}

LightmapSettings* GetLightmapSettings() { return LightmapSettings::GetCurrent(); }

LightProbeGroup::LightProbeGroup(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
LightProbeGroup::~LightProbeGroup() = default;

ORVAN_DEFINE_OBJECT_PRODUCE(LightmapSettings)
ORVAN_DEFINE_OBJECT_PRODUCE(LightProbeGroup)
