#pragma once
#include <vector>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Rect.h"

class Camera;
class RenderTexture;
class TreeDatabase;
namespace Orvan {
class GameObject;
}

// A render texture for the tree imposter atlas, hide flags 13.
RenderTexture* CreateImposterTexture(int width, int height, bool mipMaps);

// The atlas of one picture per tree prototype, seen from the pitch and yaw
// of the camera drawing the terrain. It renders again only when the camera
// turns; after a steady while it renders once into the mip-mapped texture.
// Main thread, inside a camera's rendering.
class ImposterRenderTexture {
public:
    static constexpr int kBillboardHeight = 256;
    static constexpr int kMaximumWidth = 2048;
    static constexpr int kSteadyFramesForMipMaps = 16;

    explicit ImposterRenderTexture(TreeDatabase& database);
    ~ImposterRenderTexture();
    ImposterRenderTexture(const ImposterRenderTexture&) = delete;
    ImposterRenderTexture& operator=(const ImposterRenderTexture&) = delete;

    // True when the current texture changed.
    bool UpdateImposters(Camera& camera);
    RenderTexture* GetCurrentTexture() const { return m_UseB ? m_TextureB : m_TextureA; }
    bool IsValid() const { return m_Valid; }
    const std::vector<Rectf>& GetCells() const { return m_Cells; }
    const Matrix4x4f& GetCameraMatrix() const { return m_CameraMatrix; }
    void GetBillboardAngleFactors(float& first, float& second) const;

    Camera* GetCamera() const { return m_Camera; }
    RenderTexture* GetTextureA() const { return m_TextureA; }
    RenderTexture* GetTextureB() const { return m_TextureB; }
    int GetAtlasWidth() const { return m_Width; }
    // The width of an atlas holding cells of the summed widths.
    static int AtlasWidthFor(float sum);

private:
    void Render();
    void RenderPrototype(int index);

    TreeDatabase& m_Database;
    std::vector<Rectf> m_Cells;
    Camera* m_Camera = nullptr;
    Orvan::GameObject* m_CameraObject = nullptr;
    RenderTexture* m_TextureA = nullptr;
    RenderTexture* m_TextureB = nullptr;
    bool m_Valid = false;
    float m_LastPitch;
    float m_LastYaw;
    bool m_UseB = true;
    int m_SteadyFrames = 0;
    int m_Width = 0;
    Matrix4x4f m_CameraMatrix;
    int m_CameraObjectID = 0;
    int m_TextureAID = 0;
    int m_TextureBID = 0;
};
