#pragma once

// What the player asks of shaders and materials. The null object has no
// procedural materials and no shader.
class IShaderServices {
public:
    virtual bool HasSubstanceSystem() = 0;
    virtual void SubstanceSystemUpdate() = 0;
    // Shaders queued for unloading take the error shader's compiled form;
    // then every material refreshes its shader state.
    virtual void UnloadQueuedShaders() = 0;
    // Every material left releases its cached property data.
    virtual void ReleaseAllMaterialCachedProperties() = 0;
    // The error shader's compiled form and the parser's tables.
    virtual void ReleaseShaderSystem() = 0;

protected:
    ~IShaderServices() = default;
};

// The installed services, or the null object.
IShaderServices& GetShaderServices();
// Null puts the null object back; answers the previous object.
IShaderServices* SetShaderServices(IShaderServices* services);
