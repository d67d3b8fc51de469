#pragma once

// What the player asks of particles. OrvanPlayerNullParticles has no particle
// system; the particle library takes its place when it lands.
namespace particle_services {

// Starts every particle system's update on the job workers.
void BeginUpdateAll();
// Waits for them and finishes.
void EndUpdateAll();
// Legacy emitters and animators, when the frame's delta time is at least 0.0001.
void UpdateLegacyParticles();

}  // namespace particle_services
