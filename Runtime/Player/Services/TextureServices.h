#pragma once

// What the player asks of meshes and textures: the temporary render-texture
// pool and the skinned meshes. The default object has no pool and skins the
// visible skinned renderers once a frame.
class IPlayerTextureServices {
public:
    virtual void CreateTempRenderTexturePool() = 0;
    // Destroys the free textures last used more than that many frames ago.
    virtual void CollectUnusedTempRenderTextures(int frames) = 0;
    virtual void DestroyAllTempRenderTextures() = 0;
    virtual void DestroyTempRenderTexturePool() = 0;
    // The frame's skinning batch of every visible skinned renderer.
    virtual void UpdateSkinnedMeshes() = 0;

protected:
    ~IPlayerTextureServices() = default;
};

// The installed services, or the null object.
IPlayerTextureServices& GetPlayerTextureServices();
// Null puts the null object back; answers the previous object.
IPlayerTextureServices* SetPlayerTextureServices(IPlayerTextureServices* services);
