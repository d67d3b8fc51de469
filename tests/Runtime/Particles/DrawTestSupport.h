#pragma once
// A device that keeps the chunks drawn, and a current camera, for the draw
// tests of the particle and strip renderers.
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/GfxDevice/Null/GfxDeviceNull.h"
#include "Runtime/Particles/ParticleGeometry.h"
#include "tests/Runtime/Particles/ParticleTestSupport.h"

namespace particletest {

// Keeps the vertex count of every chunk drawn and the last chunk's bytes.
class ChunkCounter : public DynamicVBO {
public:
    bool GetChunk(uint32_t, uint32_t maxVertices, uint32_t maxIndices, int, void** outVertices,
                  void** outIndices) override {
        vertices.assign(size_t(maxVertices) * sizeof(ParticleQuadVertex), 0);
        indices.assign(maxIndices, 0);
        *outVertices = vertices.data();
        *outIndices = indices.data();
        return true;
    }
    void ReleaseChunk(uint32_t actualVertices, uint32_t) override { released = actualVertices; }
    void DrawChunk(const ChannelAssigns&) override { drawn.push_back(released); }

    std::vector<uint8_t> vertices;
    std::vector<uint16_t> indices;
    uint32_t released = 0;
    std::vector<uint32_t> drawn;
};

class CountingDevice : public GfxDeviceNull {
public:
    CountingDevice() : GfxDeviceNull(kGfxRendererOpenGLES20) {}
    DynamicVBO& GetDynamicVBO() override { return chunks; }
    // The camera at the origin looking down +z.
    void GetViewMatrix(Matrix4x4f& out) const override { out.SetIdentity(); }
    void GetWorldMatrix(Matrix4x4f& out) const override { out.SetIdentity(); }
    ChunkCounter chunks;
};

// A device and a current camera for the test's lifetime.
class DrawScope {
public:
    DrawScope() {
        SetGfxDevice(&device);
        camera = CreateGameObjectWithComponents("Camera", {"Transform", "Camera"});
        GetRenderManager().SetCurrentCamera(camera->QueryComponent<Camera>());
    }
    ~DrawScope() {
        GetRenderManager().SetCurrentCamera(nullptr);
        DestroyObjectWithChecks(camera, true);
        SetGfxDevice(nullptr);
    }
    DrawScope(const DrawScope&) = delete;
    DrawScope& operator=(const DrawScope&) = delete;

    CountingDevice device;
    Orvan::GameObject* camera = nullptr;
};

}  // namespace particletest
