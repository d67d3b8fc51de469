#pragma once

// Where applying a quality level sends its engine-wide values: the texture
// filtering mode and mip limit shared by all textures, and the level-of-detail
// group manager. The texture and rendering layers install theirs when they
// start; until then the built-in one only keeps the values it was given.
class QualityTargets {
public:
    virtual ~QualityTargets() = default;
    // 0 off, 1 as each texture asks, 2 forced on (3 is kept as given).
    virtual void SetAnisotropicFilteringMode(int mode) = 0;
    // The number of top mip levels every texture skips; with the flag set
    // the textures are uploaded again.
    virtual void SetMasterTextureLimit(int limit, bool reloadTextures) = 0;
    // False while the level-of-detail group manager does not exist.
    virtual bool HasLODGroupManager() = 0;
    virtual void SetLODBias(float bias) = 0;
    virtual void SetMaximumLODLevel(int level) = 0;
};

// The values as last given; the level-of-detail manager exists when a test
// says so.
class StoredQualityTargets : public QualityTargets {
public:
    void SetAnisotropicFilteringMode(int mode) override { anisotropicFilteringMode = mode; }
    void SetMasterTextureLimit(int limit, bool reloadTextures) override {
        masterTextureLimit = limit;
        reloadedTextures = reloadTextures;
        ++textureLimitCalls;
    }
    bool HasLODGroupManager() override { return lodGroupManagerExists; }
    void SetLODBias(float bias) override { lodBias = bias; }
    void SetMaximumLODLevel(int level) override { maximumLODLevel = level; }

    int anisotropicFilteringMode = 1;
    int masterTextureLimit = 0;
    bool reloadedTextures = false;
    int textureLimitCalls = 0;
    bool lodGroupManagerExists = false;
    float lodBias = 1.0f;
    int maximumLODLevel = 0;
};

// The installed targets, or the built-in stored ones.
QualityTargets& GetQualityTargets();
// Null restores the built-in ones. Not owned.
void SetQualityTargets(QualityTargets* targets);
// The built-in targets (what they were given while nothing else was installed).
StoredQualityTargets& GetStoredQualityTargets();
