#pragma once

class Object;

// What level loading asks of the level's lightmap settings. The null object
// answers as a level without lightmaps would.
class ILightmapServices {
public:
    virtual int GetLightmapCount(Object& lightmapSettings) = 0;
    // 0 "Single Lightmaps", 1 "Dual Lightmaps", 2 "Directional Lightmaps", 3 "RNM".
    virtual int GetLightmapsMode(Object& lightmapSettings) = 0;
    // The loaded settings' lightmaps are appended to the current ones.
    virtual void AppendLightmaps(Object& current, Object& loaded) = 0;

protected:
    ~ILightmapServices() = default;
};

// The installed services, or the null object.
ILightmapServices& GetLightmapServices();
// Null puts the null object back; answers the previous object.
ILightmapServices* SetLightmapServices(ILightmapServices* services);
