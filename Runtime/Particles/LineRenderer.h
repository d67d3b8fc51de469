#pragma once
#include <vector>

#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/Graphics/Renderer.h"
#include "Runtime/Particles/LineStrip.h"

// A polyline drawn as a flat ribbon facing the current camera, its width and
// colour running linearly from the first point to the last. Main thread.
class LineRenderer : public Renderer {
    ORVAN_DECLARE_OBJECT_CLASS(LineRenderer, Renderer)
    ORVAN_DECLARE_TRANSFER

public:
    using Positions = std::vector<Vector3f, STLAllocator<Vector3f, kMemRenderer>>;

    LineRenderer(MemoryLabel label, ObjectCreationMode mode);
    ~LineRenderer() override;

    void OnAfterLoad(int mode) override;
    void Reset() override;
    void UpdateTransformInfo() override;
    void UpdateRenderer() override;
    void Render(int subsetIndex, const ChannelAssigns& channels) override;

    static void InitializeClass();

    bool GetUseWorldSpace() const { return m_UseWorldSpace; }
    void SetUseWorldSpace(bool on) { m_UseWorldSpace = on; }
    const Positions& GetPositions() const { return m_Positions; }
    void SetPositions(const Vector3f* points, size_t count);
    LineParameters& GetParameters() { return m_Parameters; }

private:
    bool m_UseWorldSpace = false;
    LineParameters m_Parameters;
    Positions m_Positions;
};

// Strips of up to this many points are drawn from a scratch array on the stack.
inline constexpr size_t kStripStackPoints = 165;

// Draws points (world space, newest or first at 0) through the strip builder
// into a dynamic chunk, in the current camera's space; shared with trails.
// Returns false when nothing was drawn. `bounds` receives the points' box.
bool DrawCameraFacingStrip(const BaseRenderer& renderer, LineParameters& parameters, const Vector3f* points,
                           size_t count, float bounds[6], const ChannelAssigns& channels);
