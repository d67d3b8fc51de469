#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/ReflectionMacros.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Color.h"

namespace sr {
class Image;
}

namespace OrvanEngine {

class Material;

enum class ColorSpace : int32_t { Gamma = 0, Linear = 1 };
SR_ENUM(ColorSpace, "OrvanEngine", "ColorSpace");

// The player's quality levels (engine calls).
class QualitySettings final : public System::Object {
    SR_CLASS_IN("OrvanEngine", QualitySettings, System::Object);

public:
    // The level names in order; a new array.
    static sr::Ref<sr::Array<sr::Ref<System::String>>> get_names();
    static int32_t GetQualityLevel();
    // Clamped to the levels; saved as the player's choice.
    static void SetQualityLevel(int32_t index, bool applyExpensiveChanges = true);
    static int32_t get_pixelLightCount();
    static void set_pixelLightCount(int32_t value);
    // Gamma while the player has no settings.
    static ColorSpace get_activeColorSpace();
};

// The level's ambient light and sky (engine calls).
class RenderSettings final : public System::Object {
    SR_CLASS_IN("OrvanEngine", RenderSettings, System::Object);

public:
    static void set_ambientLight(Color value);
    // Null or a destroyed material clears the sky.
    static void set_skybox(const sr::Ref<Material>& value);

    static void INTERNAL_set_ambientLight(Color* value);
};

// Adds the settings classes to the image.
void AddSettingsClasses(sr::Image& engine);

}  // namespace OrvanEngine
