#pragma once
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Component.h"

namespace OrvanEngine {

// A text drawn as a mesh in the scene.
class TextMesh final : public Component {
    SR_CLASS_IN("OrvanEngine", TextMesh, Component);

public:
    // Null stands for the empty text.
    void set_text(const sr::Ref<System::String>& value);
};

}  // namespace OrvanEngine
