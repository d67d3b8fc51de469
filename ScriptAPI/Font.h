#pragma once
#include "ScriptAPI/Object.h"

namespace OrvanEngine {

// A font asset (its members come with the text script API).
class Font : public Object {
    SR_CLASS_IN("OrvanEngine", Font, Object);
};

}  // namespace OrvanEngine
