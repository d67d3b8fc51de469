#pragma once

// What the player asks of particles. The null object has no particle system.
class IParticleServices {
public:
    // Starts every particle system's update on the job workers.
    virtual void BeginUpdateAll() = 0;
    // Waits for them and finishes.
    virtual void EndUpdateAll() = 0;
    // Legacy emitters and animators, when the frame's delta time is at least 0.0001.
    virtual void UpdateLegacyParticles() = 0;

protected:
    ~IParticleServices() = default;
};

// The installed services, or the null object.
IParticleServices& GetParticleServices();
// Null puts the null object back; answers the previous object.
IParticleServices* SetParticleServices(IParticleServices* services);
