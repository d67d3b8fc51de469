#pragma once
#include <vector>

#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/Core/Misc/EngineString.h"
#include "Runtime/Core/Objects/GameManager.h"

// One graphics quality level. A default-constructed level is "Fastest".
struct QualitySetting {
    EngineString name{"Fastest"};
    int pixelLightCount = 0;
    int shadows = 0;  // 0 none; soft shadows need 2
    int shadowResolution = 0;
    int shadowProjection = 1;
    int shadowCascades = 1;
    float shadowDistance = 15.0f;
    int blendWeights = 1;
    int textureQuality = 1;  // top mip levels skipped
    int anisotropicTextures = 0;
    int antiAliasing = 0;
    int vSyncCount = 0;
    bool softParticles = false;
    bool softVegetation = false;
    float lodBias = 0.3f;
    int maximumLODLevel = 0;
    int particleRaycastBudget = 4;

    // Every field brought into its range (particleRaycastBudget and the two
    // bools are not checked).
    void Repair();

    // "data" elements of version 2; the two bools are stored before
    // vSyncCount.
    static const char* GetTypeString() { return "QualitySetting"; }
    static constexpr size_t kMinSerializedByteSize = 64;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// The global manager of table slot 11: the named quality levels and the one
// in use. The choice survives between runs in the preference
// "OrvanGraphicsQuality", which wins over the index in the data. Bad data is
// clamped silently.
class QualitySettings : public GlobalGameManager {
    ORVAN_DECLARE_OBJECT_CLASS(QualitySettings, GlobalGameManager)
    ORVAN_DECLARE_TRANSFER

public:
    using LevelList = std::vector<QualitySetting, STLAllocator<QualitySetting, kMemManager>>;
    static constexpr const char* kPreferenceKey = "OrvanGraphicsQuality";

    QualitySettings(MemoryLabel label, ObjectCreationMode mode);
    ~QualitySettings() override;

    // The six default levels, "Good" current.
    void Reset() override;
    // At least one level, every level in range, a valid current index.
    void CheckConsistency() override;
    // The stored preference (else the data's index), clamped, then applied.
    // An empty list is repaired first: the level is read from the list.
    void OnAfterLoad(int mode) override;

    // "Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic".
    static LevelList MakeDefaultLevels();

    // Makes the index (clamped to the list) current, stores it as the
    // preference and applies it.
    void SetCurrentIndex(int index, bool applyExpensiveChanges);
    // Pushes the current level's texture and level-of-detail values; with the
    // expensive changes, a change of anti-aliasing or vertical sync from the
    // previous level asks the screen manager for its resolution again.
    void ApplySettings(int previousIndex, bool applyExpensiveChanges);
    std::vector<EngineString> GetQualityNames() const;
    // Only the current level changes; nothing is applied again.
    void SetPixelLightCount(int count);
    int GetCurrentIndex() const { return m_CurrentQuality; }
    const QualitySetting& GetCurrent() const { return m_QualitySettings[size_t(m_CurrentQuality)]; }

    LevelList m_QualitySettings;
    int m_StrippedMaximumLODLevel = 0;
    int m_CurrentQuality = 0;

private:
    // The screen manager requests its resolution again, filling what is not
    // pending from its current state.
    void ReapplyScreenResolution();
};

// The manager of table slot 11, or null while it does not exist.
QualitySettings* HasQualitySettings();
QualitySettings& GetQualitySettings();
// The current level's shadow distance; 0 without quality settings.
float GetShadowDistance();
