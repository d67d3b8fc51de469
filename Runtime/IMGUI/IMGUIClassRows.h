#pragma once
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"

// The class rows of the GUI layer and its elements, each with its place in
// the callback order; an element registers its base GUIElement first,
// whatever their places.
inline constexpr ClassRow kIMGUIClassRows[] = {
    ORVAN_CLASS_ROW(GUIElement, Behaviour, kAbstract, 61, kCallbacksNone, .required = {kClassTransform}),
    ORVAN_CLASS_ROW(GUILayer, Behaviour, kConcrete, 36, kCallbacksIC, .required = {kClassCamera}),
    ORVAN_CLASS_ROW(GUIText, GUIElement, kConcrete, 58, kCallbacksNone),
    ORVAN_CLASS_ROW(GUITexture, GUIElement, kConcrete, 59, kCallbacksIC),
};

// Adds the rows alone. RegisterGUIElements registers it; so does a test binary
// that loads objects of these classes without the module's implementations.
inline void RegisterIMGUIClassRows(ModuleRegistry& registry) { registry.AddClassRows(kIMGUIClassRows); }
