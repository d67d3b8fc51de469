#pragma once

// Makes the rendering core read the quality level in use (the quality
// settings' current level) instead of its stand-in values; everything else
// the rendering environment answers stays the stand-in's. Lens flares are
// occluded through the physics module's ray service.
void InstallPlayerRenderingEnvironment();
