#pragma once

class Object;

// The values of the current quality level that cameras and render loops read.
struct QualityLevelSettings {
    int pixelLightCount = 2;
    int shadows = 0;  // 0 off, 1 hard only, 2 hard and soft
    int shadowProjection = 1;
    float shadowDistance = 150.f;
    int shadowResolution = 1;
    int shadowCascades = 1;  // 1, 2 or 4
    int antiAliasing = 0;
    bool softParticles = false;
    bool softVegetation = false;
};

// What the rendering core asks of the application shell, the settings
// managers and the built-in resources. The settings managers and the shell
// install their own; until then a stand-in answers with values that tests
// set: one display without surfaces, no stereo output, gamma colour space,
// forward rendering and the quality level above.
class IRenderingEnvironment {
public:
    virtual ~IRenderingEnvironment() = default;

    virtual const QualityLevelSettings& GetQualityLevel() = 0;
    // The player settings' path: 0 vertex lit, 1 forward, 2 deferred lighting.
    virtual int GetDefaultRenderingPath() = 0;
    // 0 gamma, 1 linear, -1 without player settings.
    virtual int GetActiveColorSpace() = 0;
    virtual int GetDisplayCount() = 0;
    virtual int GetScreenHeight() = 0;
    virtual bool IsStereoscopic() = 0;
    // The built-in resource of that class and name, or null.
    virtual Object* GetBuiltinResource(int classID, const char* name) = 0;
};

IRenderingEnvironment& GetRenderingEnvironment();
// Null restores the stand-in. Not owned.
void SetRenderingEnvironment(IRenderingEnvironment* environment);

class StandInRenderingEnvironment : public IRenderingEnvironment {
public:
    const QualityLevelSettings& GetQualityLevel() override { return quality; }
    int GetDefaultRenderingPath() override { return renderingPath; }
    int GetActiveColorSpace() override { return colorSpace; }
    int GetDisplayCount() override { return displayCount; }
    int GetScreenHeight() override { return screenHeight; }
    bool IsStereoscopic() override { return false; }
    // The resource registered under that class and name, when it still exists.
    Object* GetBuiltinResource(int classID, const char* name) override;

    // Up to 16 resources; a second registration of a name replaces the first.
    // The name is kept as the pointer given: pass a string literal.
    void RegisterBuiltinResource(int classID, const char* name, Object* resource);
    // Back to the defaults, without resources.
    void Reset();

    QualityLevelSettings quality;
    int renderingPath = 1;
    int colorSpace = 0;
    int displayCount = 1;
    int screenHeight = 0;

private:
    struct Resource {
        int classID;
        const char* name;
        int instanceID;
    };
    Resource m_Resources[16] = {};
    int m_ResourceCount = 0;
};

StandInRenderingEnvironment& GetStandInRenderingEnvironment();
