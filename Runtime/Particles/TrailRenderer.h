#pragma once
#include <deque>

#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/Graphics/Renderer.h"
#include "Runtime/Particles/LineStrip.h"

// A fading ribbon behind a moving game object: its world position is
// recorded whenever it moved far enough, points older than m_Time are
// forgotten, and the rest draw as a camera-facing strip coloured by a
// five-colour gradient from the newest point to the oldest. With
// autodestruct the object destroys itself once its trail ran out. Main thread.
class TrailRenderer : public Renderer {
    ORVAN_DECLARE_OBJECT_CLASS(TrailRenderer, Renderer)
    ORVAN_DECLARE_TRANSFER

public:
    struct Point {
        Vector3f position;
        float time;
    };
    using Points = std::deque<Point, STLAllocator<Point, kMemRenderer>>;
    static constexpr int kColorCount = 5;

    TrailRenderer(MemoryLabel label, ObjectCreationMode mode);
    ~TrailRenderer() override;

    void Reset() override;
    void UpdateTransformInfo() override;
    void UpdateRenderer() override;
    void Render(int subsetIndex, const ChannelAssigns& channels) override;
    // Marks the renderer's transform and node, and notes the move.
    void OnTransformMoved(int changeMask);

    static void InitializeClass();

    // Newest first.
    const Points& GetPoints() const { return m_Points; }
    bool GetHadTrail() const { return m_HadTrail; }
    const ColorRGBA32* GetColors() const { return m_Colors; }
    void SetColor(int index, const ColorRGBA32& color) { m_Colors[index] = color; }
    float GetTime() const { return m_Time; }
    void SetTime(float seconds) { m_Time = seconds; }
    float GetMinVertexDistance() const { return m_MinVertexDistance; }
    void SetMinVertexDistance(float distance) { m_MinVertexDistance = distance; }
    bool GetAutodestruct() const { return m_Autodestruct; }
    void SetAutodestruct(bool on) { m_Autodestruct = on; }
    LineParameters& GetParameters() { return m_Parameters; }
    // Min x, y, z then max x, y, z.
    const float* GetBounds() const { return m_Bounds; }

private:
    bool m_Moved = false;
    bool m_HadTrail = false;
    Points m_Points;
    float m_Bounds[6] = {0, 0, 0, 0, 0, 0};
    ColorRGBA32 m_Colors[kColorCount];
    LineParameters m_Parameters;
    float m_Time = 0.0f;
    float m_MinVertexDistance = 0.0f;
    bool m_Autodestruct = false;
};
