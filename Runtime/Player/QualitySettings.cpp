#include "Runtime/Player/QualitySettings.h"

#include <algorithm>
#include <new>

#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/TypeKeyedCast.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TransferFlags.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Player/PlayerPrefs.h"
#include "Runtime/Player/QualityTargets.h"
#include "Runtime/Player/ScreenManager.h"
#include "Runtime/Player/Services/CoreServices.h"

namespace {

constexpr int kDefaultLevel = 3;  // "Good"

// antiAliasing only takes the sample counts 0, 2, 4 and 8.
int RepairedAntiAliasing(int samples) {
    if (samples <= 1) return 0;
    if (samples <= 3) return 2;
    if (samples <= 7) return 4;
    return 8;
}

// Clamped to 1..4, where 3 is not a valid count and becomes 2.
int ClampedOneTwoFour(int value) {
    value = std::clamp(value, 1, 4);
    return value == 3 ? 2 : value;
}

}  // namespace

template <class TransferFunction>
void QualitySetting::Transfer(TransferFunction& transfer) {
    transfer.SetVersion(2);
    transfer.Transfer(name, "name", kMetaFlagPlainField);
    transfer.Align();
    transfer.Transfer(pixelLightCount, "pixelLightCount", kMetaFlagPlainField);
    transfer.Transfer(shadows, "shadows", kMetaFlagPlainField);
    transfer.Transfer(shadowResolution, "shadowResolution", kMetaFlagPlainField);
    transfer.Transfer(shadowProjection, "shadowProjection", kMetaFlagPlainField);
    transfer.Transfer(shadowCascades, "shadowCascades", kMetaFlagPlainField);
    transfer.Transfer(shadowDistance, "shadowDistance", kMetaFlagPlainField);
    transfer.Transfer(blendWeights, "blendWeights", kMetaFlagPlainField);
    transfer.Transfer(textureQuality, "textureQuality", kMetaFlagPlainField);
    transfer.Transfer(anisotropicTextures, "anisotropicTextures", kMetaFlagPlainField);
    transfer.Transfer(antiAliasing, "antiAliasing", kMetaFlagPlainField);
    transfer.Transfer(softParticles, "softParticles", kMetaFlagPlainField);
    transfer.Transfer(softVegetation, "softVegetation", kMetaFlagPlainField | kMetaFlagInternal);
    transfer.Align();
    transfer.Transfer(vSyncCount, "vSyncCount", kMetaFlagPlainField);
    transfer.Transfer(lodBias, "lodBias", kMetaFlagPlainField);
    transfer.Transfer(maximumLODLevel, "maximumLODLevel", kMetaFlagPlainField);
    transfer.Transfer(particleRaycastBudget, "particleRaycastBudget", kMetaFlagPlainField);
    transfer.Align();
}

void QualitySetting::Repair() {
    pixelLightCount = std::max(pixelLightCount, 0);
    shadows = std::clamp(shadows, 0, 2);
    shadowResolution = std::clamp(shadowResolution, 0, 3);
    shadowProjection = std::clamp(shadowProjection, 0, 1);
    shadowCascades = ClampedOneTwoFour(shadowCascades);
    antiAliasing = RepairedAntiAliasing(antiAliasing);
    shadowDistance = std::max(shadowDistance, 0.0f);
    blendWeights = ClampedOneTwoFour(blendWeights);
    textureQuality = std::clamp(textureQuality, 0, 10);
    anisotropicTextures = std::clamp(anisotropicTextures, 0, 3);
    vSyncCount = std::clamp(vSyncCount, 0, 2);
    if (!(lodBias > 0.0f)) lodBias = 0.0f;
    maximumLODLevel = std::clamp(maximumLODLevel, 0, 7);
}

QualitySettings::QualitySettings(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

QualitySettings::~QualitySettings() = default;

template <class TransferFunction>
void QualitySettings::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    // The levels refer to no other object.
    if constexpr (!TransferFunction::IsRemapping()) {
        transfer.SetVersion(5);
        transfer.Transfer(m_CurrentQuality, "m_CurrentQuality", kMetaFlagPlainField);
        transfer.Transfer(m_QualitySettings, "m_QualitySettings", kMetaFlagPlainField);
        transfer.Transfer(m_StrippedMaximumLODLevel, "m_StrippedMaximumLODLevel");
    }
}

ORVAN_DEFINE_TRANSFER(QualitySettings)

QualitySettings::LevelList QualitySettings::MakeDefaultLevels() {
    // Each level names only where it differs from a default "Fastest".
    return LevelList{
        QualitySetting{},
        {.name{"Fast"}, .shadowDistance = 20.0f, .blendWeights = 2, .textureQuality = 0, .lodBias = 0.4f,
         .particleRaycastBudget = 16},
        {.name{"Simple"}, .pixelLightCount = 1, .shadows = 1, .shadowDistance = 20.0f, .blendWeights = 2,
         .textureQuality = 0, .anisotropicTextures = 1, .lodBias = 0.7f, .particleRaycastBudget = 64},
        {.name{"Good"}, .pixelLightCount = 2, .shadows = 2, .shadowResolution = 1, .shadowCascades = 2,
         .shadowDistance = 40.0f, .blendWeights = 2, .textureQuality = 0, .anisotropicTextures = 1, .vSyncCount = 1,
         .softVegetation = true, .lodBias = 1.0f, .particleRaycastBudget = 256},
        {.name{"Beautiful"}, .pixelLightCount = 3, .shadows = 2, .shadowResolution = 2, .shadowCascades = 2,
         .shadowDistance = 70.0f, .blendWeights = 4, .textureQuality = 0, .anisotropicTextures = 2, .antiAliasing = 2,
         .vSyncCount = 1, .softParticles = true, .softVegetation = true, .lodBias = 1.5f,
         .particleRaycastBudget = 1024},
        {.name{"Fantastic"}, .pixelLightCount = 4, .shadows = 2, .shadowResolution = 2, .shadowCascades = 4,
         .shadowDistance = 150.0f, .blendWeights = 4, .textureQuality = 0, .anisotropicTextures = 2, .antiAliasing = 2,
         .vSyncCount = 1, .softParticles = true, .softVegetation = true, .lodBias = 2.0f,
         .particleRaycastBudget = 4096},
    };
}

void QualitySettings::Reset() {
    Super::Reset();
    m_QualitySettings = MakeDefaultLevels();
    m_CurrentQuality = kDefaultLevel;
}

void QualitySettings::CheckConsistency() {
    Super::CheckConsistency();
    if (m_QualitySettings.empty()) m_QualitySettings.push_back(MakeDefaultLevels()[kDefaultLevel]);
    for (QualitySetting& level : m_QualitySettings) level.Repair();
    m_CurrentQuality = std::clamp(m_CurrentQuality, 0, int(m_QualitySettings.size()) - 1);
}

void QualitySettings::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    // Whatever order the loader runs the repair hook in, the list is read
    // below: an empty list gets its one level now.
    if (m_QualitySettings.empty()) m_QualitySettings.push_back(MakeDefaultLevels()[kDefaultLevel]);
    const int stored = PlayerPrefs::GetInt(kPreferenceKey, m_CurrentQuality);
    m_CurrentQuality = std::clamp(stored, 0, int(m_QualitySettings.size()) - 1);
    ApplySettings(-1, false);
}

void QualitySettings::SetCurrentIndex(int index, bool applyExpensiveChanges) {
    if (m_QualitySettings.empty()) return;
    const int previous = m_CurrentQuality;
    m_CurrentQuality = std::clamp(index, 0, int(m_QualitySettings.size()) - 1);
    PlayerPrefs::SetInt(kPreferenceKey, m_CurrentQuality);
    ApplySettings(previous, applyExpensiveChanges);
}

void QualitySettings::ApplySettings(int previousIndex, bool applyExpensiveChanges) {
    if (m_CurrentQuality < 0 || size_t(m_CurrentQuality) >= m_QualitySettings.size()) return;
    const QualitySetting& level = m_QualitySettings[size_t(m_CurrentQuality)];
    QualityTargets& targets = GetQualityTargets();
    targets.SetAnisotropicFilteringMode(level.anisotropicTextures);
    targets.SetMasterTextureLimit(level.textureQuality, true);
    if (targets.HasLODGroupManager()) targets.SetLODBias(level.lodBias);
    // The player is always playing, so the stripped floor always applies.
    const int maximumLOD = std::max(level.maximumLODLevel, m_StrippedMaximumLODLevel);
    if (targets.HasLODGroupManager()) targets.SetMaximumLODLevel(maximumLOD);

    if (!applyExpensiveChanges || previousIndex < 0 || size_t(previousIndex) >= m_QualitySettings.size()) return;
    const QualitySetting& previous = m_QualitySettings[size_t(previousIndex)];
    if (previous.antiAliasing != level.antiAliasing || previous.vSyncCount != level.vSyncCount)
        ReapplyScreenResolution();
}

void QualitySettings::ReapplyScreenResolution() {
    ScreenManager* screen = GetScreenManagerPtr();
    if (!screen) return;
    const int width = screen->GetRequestedWidth() != -1 ? screen->GetRequestedWidth() : screen->GetWidth();
    const int height = screen->GetRequestedHeight() != -1 ? screen->GetRequestedHeight() : screen->GetHeight();
    const int fullScreen =
        screen->GetRequestedFullScreen() != -1 ? screen->GetRequestedFullScreen() : (screen->IsFullScreen() ? 1 : 0);
    const int refresh = screen->GetRequestedRefreshRate() != -1 ? screen->GetRequestedRefreshRate()
                                                                : screen->GetCurrentResolution().refreshRate;
    screen->RequestResolution(width, height, fullScreen, refresh);
}

std::vector<EngineString> QualitySettings::GetQualityNames() const {
    std::vector<EngineString> names;
    names.reserve(m_QualitySettings.size());
    for (const QualitySetting& level : m_QualitySettings) names.push_back(level.name);
    return names;
}

void QualitySettings::SetPixelLightCount(int count) {
    if (m_CurrentQuality >= 0 && size_t(m_CurrentQuality) < m_QualitySettings.size())
        m_QualitySettings[size_t(m_CurrentQuality)].pixelLightCount = count;
}

QualitySettings* HasQualitySettings() {
    return TypeKeyedCast<QualitySettings>(GetCoreServices().GetManagerByIndex(ICoreServices::kQualitySettingsSlot));
}

QualitySettings& GetQualitySettings() {
    if (QualitySettings* settings = HasQualitySettings()) return *settings;
    // Never registered; lives for the process.
    alignas(QualitySettings) static unsigned char storage[sizeof(QualitySettings)];
    static QualitySettings* defaults = [] {
        QualitySettings* settings = new (storage) QualitySettings(kMemManager, kCreateObjectDefault);
        settings->Reset();
        return settings;
    }();
    return *defaults;
}

float GetShadowDistance() {
    const QualitySettings* settings = HasQualitySettings();
    if (!settings || settings->m_QualitySettings.empty()) return 0.0f;
    return settings->GetCurrent().shadowDistance;
}

ORVAN_DEFINE_OBJECT_PRODUCE(QualitySettings)
