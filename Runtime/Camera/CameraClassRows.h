#pragma once
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"

// The class rows of the camera module: ID, base, name, kind, list and callbacks.
inline constexpr ClassRow kCameraClassRows[] = {
    ORVAN_CLASS_ROW(Camera, Behaviour, kConcrete, kClassListCore, kCallbacksIC),
    ORVAN_CLASS_ROW(Light, Behaviour, kConcrete, kClassListCore, kCallbacksIC),
    ORVAN_CLASS_ROW(LightProbes, NamedObject, kConcrete, kClassListCore, kCallbacksIC),
    ORVAN_CLASS_ROW(RenderSettings, LevelGameManager, kConcrete, kClassListCore, kCallbacksIPC),
    ORVAN_CLASS_ROW(GraphicsSettings, GlobalGameManager, kConcrete, kClassListCore, kCallbacksIC),
    ORVAN_CLASS_ROW(Skybox, Behaviour, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(LightmapSettings, LevelGameManager, kConcrete, kClassListCore, kCallbacksIC),
    ORVAN_CLASS_ROW(LightProbeGroup, Behaviour, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(Flare, NamedObject, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(Halo, Behaviour, kConcrete, kClassListCore, kCallbacksIC),
    ORVAN_CLASS_ROW(LensFlare, Behaviour, kConcrete, kClassListCore, kCallbacksIC),
    ORVAN_CLASS_ROW(FlareLayer, Behaviour, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(HaloLayer, Behaviour, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(HaloManager, LevelGameManager, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(Projector, Behaviour, kConcrete, kClassListCore, kCallbacksIC),
    ORVAN_CLASS_ROW(OcclusionPortal, Component, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(OcclusionArea, Component, kConcrete, kClassListCore, kCallbacksIC),
};

// Adds the rows alone. RegisterCameraModule registers it; so does a test binary that
// loads objects of these classes without the module's implementations.
inline void RegisterCameraClassRows(ModuleRegistry& registry) { registry.AddClassRows(kCameraClassRows); }
