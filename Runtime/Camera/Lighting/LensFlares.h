#pragma once
#include <cstdint>

#include "Runtime/Camera/BitField.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Core/Math/ColorRGBA.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Objects/Behaviour.h"
#include "Runtime/Core/Objects/NamedObject.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Graphics/Texture.h"

class Camera;
class ChannelAssigns;

// One quad of a flare: an image of the atlas placed along the line from the
// flare's point towards the view axis.
struct FlareElement {
    uint32_t m_ImageIndex = 0;
    float m_Position = 0.f;  // 0 at the flare, 1 at the view axis
    float m_Size = 0.5f;
    ColorRGBAf m_Color{1.f, 1.f, 1.f, 0.f};
    bool m_UseLightColor = true;
    bool m_Rotate = false;
    bool m_Zoom = true;
    bool m_Fade = true;

    static const char* GetTypeString() { return "FlareElement"; }
    static constexpr size_t kMinSerializedByteSize = 32;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// The flares lights and lens-flare components place; one entry per handle.
struct LensFlareRecord {
    int flare = 0;  // the flare asset's instance ID
    Vector3f position{0.f, 0.f, 0.f};  // a direction when directional
    bool directional = false;
    ColorRGBAf color;
    uint32_t layers = 0;
    uint32_t ignoreLayers = 0;
    float brightness = 0.f;
    float fadeSpeed = 0.f;
};

// A flare asset: its elements and the texture atlas they come from.
class Flare : public NamedObject {
    ORVAN_DECLARE_OBJECT_CLASS(Flare, NamedObject)
    ORVAN_DECLARE_TRANSFER

public:
    Flare(MemoryLabel label, ObjectCreationMode mode);
    ~Flare() override;

    void Reset() override;
    // The half-texel insets are recomputed on the next draw.
    void OnAfterLoad(int mode) override;

    DynamicArray<FlareElement>& GetElements() { return m_Elements; }
    const DynamicArray<FlareElement>& GetElements() const { return m_Elements; }
    PPtr<Texture> GetTexture() const { return m_FlareTexture; }
    void SetTexture(PPtr<Texture> texture) {
        m_FlareTexture = texture;
        m_HalfTexelX = m_HalfTexelY = -1.f;
    }
    int GetTextureLayout() const { return m_TextureLayout; }
    void SetTextureLayout(int layout) { m_TextureLayout = layout; }
    bool GetUseFog() const { return m_UseFog; }
    void SetUseFog(bool use) { m_UseFog = use; }

    // The atlas rectangle of an image: u from left to right, v measured from
    // the top of the image (top < bottom).
    struct ImageRect {
        float uMin, uMax, vTop, vBottom;
    };
    ImageRect GetImageRect(uint32_t image, float hx, float hy) const;

    // Draws the elements around the camera-space point with the pass's
    // channels; intensity is the fade times the brightness.
    void Render(const Vector3f& viewPoint, const LensFlareRecord& entry, const ChannelAssigns& channels,
                float intensity);

private:
    DynamicArray<FlareElement> m_Elements;
    PPtr<Texture> m_FlareTexture;
    int m_TextureLayout = 0;
    bool m_UseFog = true;
    float m_HalfTexelX = -1.f;
    float m_HalfTexelY = -1.f;
};

// A flare at its game object (or along its forward axis when directional),
// in the flare manager while enabled in an active game object.
class LensFlare : public Behaviour {
    ORVAN_DECLARE_OBJECT_CLASS(LensFlare, Behaviour)
    ORVAN_DECLARE_TRANSFER

public:
    LensFlare(MemoryLabel label, ObjectCreationMode mode);
    ~LensFlare() override;

    static void InitializeClass();
    static void CleanupClass();

    void Reset() override;
    void OnAfterLoad(int mode) override;
    void AddToManager() override;
    void RemoveFromManager() override;
    // Writes the entry; "OnTransformChanged".
    void UpdateEntry();

    PPtr<Flare> GetFlare() const { return m_Flare; }
    void SetFlare(PPtr<Flare> flare) {
        m_Flare = flare;
        UpdateEntry();
    }
    const ColorRGBAf& GetColor() const { return m_Color; }
    void SetColor(const ColorRGBAf& color) {
        m_Color = color;
        UpdateEntry();
    }
    float GetBrightness() const { return m_Brightness; }
    void SetBrightness(float brightness) {
        m_Brightness = brightness;
        UpdateEntry();
    }
    float GetFadeSpeed() const { return m_FadeSpeed; }
    void SetFadeSpeed(float speed) {
        m_FadeSpeed = speed;
        UpdateEntry();
    }
    uint32_t GetIgnoreLayers() const { return m_IgnoreLayers.m_Bits; }
    void SetIgnoreLayers(uint32_t layers) {
        m_IgnoreLayers.m_Bits = layers;
        UpdateEntry();
    }
    bool GetDirectional() const { return m_Directional; }
    void SetDirectional(bool directional) {
        m_Directional = directional;
        UpdateEntry();
    }
    int GetHandle() const { return m_Handle; }

private:
    PPtr<Flare> m_Flare;
    ColorRGBAf m_Color{1.f, 1.f, 1.f, 0.f};
    float m_Brightness = 1.f;
    float m_FadeSpeed = 3.f;
    BitField m_IgnoreLayers{6};
    int m_Handle = -1;
    bool m_Directional = false;
};

// Marks its game object's camera as one that shows flares.
class FlareLayer : public Behaviour {
    ORVAN_DECLARE_OBJECT_CLASS(FlareLayer, Behaviour)
    ORVAN_DECLARE_TRANSFER

public:
    FlareLayer(MemoryLabel label, ObjectCreationMode mode);
    ~FlareLayer() override;
    void AddToManager() override;
    void RemoveFromManager() override;

private:
    // The camera registered, so that it leaves the manager even when it goes
    // before the layer.
    Camera* m_Camera = nullptr;
};

// Casts for flare occlusion: true when something on the layers lies on the
// ray (unit direction) within the distance. The physics side installs one;
// without it nothing occludes.
using FlareRaycastFunction = bool (*)(const Vector3f& origin, const Vector3f& direction, float distance,
                                      uint32_t layerMask);
void SetFlareRaycastFunction(FlareRaycastFunction function);

// Every placed flare, with a fade per camera that shows flares and entry.
// One per process; main thread only.
class LensFlareManager {
public:
    struct Entry {
        LensFlareRecord record;
        bool used = false;
    };

    int AddFlare();
    void UpdateFlare(int handle, const LensFlareRecord& record);
    void DeleteFlare(int handle);
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);

    // Moves the current camera's fades towards their targets.
    void UpdateFades();
    // Fades, then draws the current camera's flares.
    void RenderFlares();

    const DynamicArray<Entry>& GetEntries() const { return m_Entries; }
    // -1 when the camera shows no flares or the handle is unknown.
    float GetFade(const Camera& camera, int handle) const;
    bool HasCamera(const Camera& camera) const;

private:
    struct CameraFades {
        const Camera* camera;
        DynamicArray<float> fades;
    };
    CameraFades* FindCamera(const Camera& camera);
    const CameraFades* FindCamera(const Camera& camera) const;

    DynamicArray<CameraFades> m_Cameras;
    DynamicArray<Entry> m_Entries;
};

LensFlareManager& GetLensFlareManager();

// Draws the current camera's flares (when it has an enabled FlareLayer).
void RenderLensFlares();

// The entry functions lights use.
// A new handle (never -1).
int AddLensFlare();
// Unknown handles are ignored.
void UpdateLensFlare(int handle, const LensFlareRecord& record);
void DeleteLensFlare(int handle);
// Null for an unknown or deleted handle.
const LensFlareRecord* FindLensFlare(int handle);
// The entries in use.
int GetLensFlareCount();

// The halos lights hold, in the level's halo manager: AddHalo answers 0 (no
// halo) while there is none.
int AddHalo();
void UpdateHaloEntry(int handle, const Vector3f& position, const ColorRGBA32& color, uint32_t layers, float size);
void DeleteHaloEntry(int handle);
