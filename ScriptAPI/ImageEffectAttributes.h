#pragma once
#include "Platform/ScriptRuntime/Attribute.h"

// Attributes on a camera script's "OnRenderImage": the engine reads them when
// it registers the script as one of the camera's image effects.
namespace OrvanEngine {

// The effect runs after the opaque queue instead of after the whole frame.
class ImageEffectOpaque final : public System::Attribute {
    SR_CLASS_IN("OrvanEngine", ImageEffectOpaque, System::Attribute);
};

// The effect turns a high-dynamic-range image into a low-range one.
class ImageEffectTransformsToLDR final : public System::Attribute {
    SR_CLASS_IN("OrvanEngine", ImageEffectTransformsToLDR, System::Attribute);
};

}  // namespace OrvanEngine
