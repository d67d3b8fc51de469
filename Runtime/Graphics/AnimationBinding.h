#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Core/Objects/PPtr.h"

#include "Runtime/Core/Misc/AnimationBindingRegistry.h"

class Object;
class Material;

// Reads a material's property for the material binding when the renderer's
// block has none: a float (kind 2) or a colour/vector; false when the
// material lacks it. Installed by the shader system; until then materials
// read nothing.
using MaterialPropertyReader = bool (*)(Material& material, int propertyID, bool isFloat, float out[4]);
void SetMaterialPropertyReader(MaterialPropertyReader reader);

// Renderer (25): material slots (type 21) and shader properties (type 22).
void RegisterRendererAnimationBindings();
void UnregisterRendererAnimationBindings();
// SkinnedMeshRenderer (137): blend-shape weights (type 20).
void RegisterBlendShapeAnimationBinding();
void UnregisterBlendShapeAnimationBinding();
