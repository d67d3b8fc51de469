#pragma once
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"

// The class rows of the camera module: ID, base, name, kind, callback order and callbacks.
inline constexpr ClassRow kCameraClassRows[] = {
    ORVAN_CLASS_ROW(Camera, Behaviour, kConcrete, 14, kCallbacksIC, .required = {kClassTransform}),
    ORVAN_CLASS_ROW(Light, Behaviour, kConcrete, 41, kCallbacksIC, .required = {kClassTransform}),
    ORVAN_CLASS_ROW(LightProbes, NamedObject, kConcrete, 43, kCallbacksIC),
    ORVAN_CLASS_ROW(RenderSettings, LevelGameManager, kConcrete, 56, kCallbacksIPC),
    ORVAN_CLASS_ROW(GraphicsSettings, GlobalGameManager, kConcrete, 68, kCallbacksIC),
    ORVAN_CLASS_ROW(Skybox, Behaviour, kConcrete, 25, kCallbacksNone, .allowsMultiple = true),
    ORVAN_CLASS_ROW(LightmapSettings, LevelGameManager, kConcrete, 55, kCallbacksIC),
    ORVAN_CLASS_ROW(LightProbeGroup, Behaviour, kConcrete, 74, kCallbacksNone),
    ORVAN_CLASS_ROW(Flare, NamedObject, kConcrete, 48, kCallbacksNone),
    ORVAN_CLASS_ROW(Halo, Behaviour, kConcrete, 49, kCallbacksIC, .required = {kClassTransform}),
    ORVAN_CLASS_ROW(LensFlare, Behaviour, kConcrete, 50, kCallbacksIC),
    ORVAN_CLASS_ROW(FlareLayer, Behaviour, kConcrete, 51, kCallbacksNone, .required = {kClassCamera}),
    ORVAN_CLASS_ROW(HaloLayer, Behaviour, kConcrete, 52, kCallbacksNone),
    ORVAN_CLASS_ROW(HaloManager, LevelGameManager, kConcrete, 53, kCallbacksNone),
    ORVAN_CLASS_ROW(Projector, Behaviour, kConcrete, 46, kCallbacksIC),
    ORVAN_CLASS_ROW(OcclusionPortal, Component, kConcrete, 24, kCallbacksNone),
    ORVAN_CLASS_ROW(OcclusionArea, Component, kConcrete, 65, kCallbacksIC),
};

// Adds the rows alone. RegisterCameraModule registers it; so does a test binary that
// loads objects of these classes without the module's implementations.
inline void RegisterCameraClassRows(ModuleRegistry& registry) { registry.AddClassRows(kCameraClassRows); }
