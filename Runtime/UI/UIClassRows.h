#pragma once
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"

// The class rows of the UI module, in its registration order.
inline constexpr ClassRow kUIClassRows[] = {
    ORVAN_CLASS_ROW(CanvasRenderer, Component, kConcrete, 154, kCallbacksIC),
    ORVAN_CLASS_ROW(CanvasGroup, Behaviour, kConcrete, 155, kCallbacksIC),
    ORVAN_CLASS_ROW(RectTransform, Transform, kConcrete, 156, kCallbacksIC),
    ORVAN_CLASS_ROW(Canvas, Behaviour, kConcrete, 157, kCallbacksIC, .afterLoadBucket = kBucketComponentsSecond,
                    .required = {kClassRectTransform}),
};

// Adds the rows alone (for binaries that load these classes without the module).
inline void RegisterUIClassRows(ModuleRegistry& registry) { registry.AddClassRows(kUIClassRows); }
