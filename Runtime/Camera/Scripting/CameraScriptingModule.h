#pragma once

class ModuleRegistry;

// The script side of the rendering core: registers the camera module, then
// the bodies of OrvanEngine.Camera, Light, Skybox and the matrix stack of
// OrvanEngine.GL.
void RegisterCameraScriptingModule(ModuleRegistry& registry);
void RegisterCameraBindings();
void RegisterLightBindings();
void RegisterSkyAndGLBindings();
