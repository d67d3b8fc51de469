#pragma once
#include <cstdint>

#include "Runtime/Camera/Renderable.h"
#include "Runtime/Core/Math/ColorRGBA.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Objects/Behaviour.h"
#include "Runtime/Core/Objects/GameManager.h"

// A packed byte colour as halos store it: one "rgba" word, red in the low byte.
struct HaloColor {
    uint32_t rgba = 0;
    static const char* GetTypeString() { return "ColorRGBA"; }
    static constexpr size_t kMinSerializedByteSize = 4;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(rgba, "rgba");
    }
};

ColorRGBA32 UnpackHaloColor(uint32_t rgba);
uint32_t PackHaloColor(const ColorRGBA32& color);

// A glow sprite at its game object's position, drawn by the level's halo
// manager while the component is enabled in an active game object.
class Halo : public Behaviour {
    ORVAN_DECLARE_OBJECT_CLASS(Halo, Behaviour)
    ORVAN_DECLARE_TRANSFER

public:
    Halo(MemoryLabel label, ObjectCreationMode mode);
    ~Halo() override;

    static void InitializeClass();
    static void CleanupClass();

    void Reset() override;
    void OnAfterLoad(int mode) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // Writes the game object's position, the colour, the size and the layer
    // into the manager's entry; "OnTransformChanged".
    void UpdateEntry();

    ColorRGBA32 GetColor() const { return UnpackHaloColor(m_Color.rgba); }
    void SetColor(const ColorRGBA32& color) {
        m_Color.rgba = PackHaloColor(color);
        UpdateEntry();
    }
    float GetSize() const { return m_Size; }
    void SetSize(float size) {
        m_Size = size;
        UpdateEntry();
    }
    int GetHandle() const { return m_Handle; }

private:
    HaloColor m_Color;
    float m_Size = 5.f;
    int m_Handle = 0;  // 0: none
};

// Marks a camera as one that shows halos; it has no fields and does nothing
// of its own.
class HaloLayer : public Behaviour {
    ORVAN_DECLARE_OBJECT_CLASS(HaloLayer, Behaviour)
    ORVAN_DECLARE_TRANSFER

public:
    HaloLayer(MemoryLabel label, ObjectCreationMode mode);
    ~HaloLayer() override;
    void AddToManager() override {}
    void RemoveFromManager() override {}
};

struct HaloEntry {
    Vector3f position{0.f, 0.f, 0.f};
    ColorRGBA32 color{0, 0, 0, 255};
    float size = 1.f;
    int handle = 0;
    uint32_t layers = 1;
};

// Every halo of the loaded level (a per-level manager), drawn in one batch at
// render queue 3000 for the camera being rendered.
class HaloManager : public LevelGameManager, public Renderable {
    ORVAN_DECLARE_OBJECT_CLASS(HaloManager, LevelGameManager)
    ORVAN_DECLARE_TRANSFER

public:
    // 3120 × 21 vertices stay below 65536.
    static constexpr int kMaxHalos = 3120;
    static constexpr int kRenderQueue = 3000;

    HaloManager(MemoryLabel label, ObjectCreationMode mode);
    ~HaloManager() override;

    void OnAfterLoad(int mode) override;

    int AddHalo();
    // An unknown handle changes nothing.
    void UpdateHalo(int handle, const Vector3f& position, const ColorRGBA32& color, uint32_t layers, float size);
    void DeleteHalo(int handle);
    const DynamicArray<HaloEntry>& GetHalos() const { return m_Halos; }

    void RenderRenderable(const CullResults& cullResults) override;

private:
    DynamicArray<HaloEntry> m_Halos;
    bool m_Registered = false;
};

// The level's halo manager (manager-table slot 19); null when none.
HaloManager* GetHaloManager();

// The faded colour of a halo whose centre is at camera-space depth z
// (negative in front), or false when it is not drawn at all.
bool ComputeHaloFade(const ColorRGBA32& color, float z, float size, ColorRGBA32& out);
