#include "Platform/ScriptRuntime/EngineImage/OrvanEngineImage.h"

#include <mutex>

#include "Platform/ScriptRuntime/EngineImage/Attributes.h"
#include "Platform/ScriptRuntime/EngineImage/OrvanException.h"
#include "Platform/ScriptRuntime/EngineImage/ScriptBehaviour.h"
#include "Platform/ScriptRuntime/EngineImage/ScriptableObject.h"
#include "Platform/ScriptRuntime/EngineImage/Transform.h"

namespace OrvanEngine {

static bool IsLinkedToNative(const System::Object* object) {
    return static_cast<const Object*>(object)->GetCachedPtr() != nullptr;
}

sr::Image* RegisterImage_OrvanEngine() {
    static sr::Image* image = [] {
        sr::GetCorlibImage();
        sr::Image* engine = sr::CreateImage("OrvanEngine");
        engine->Add<Object>();
        engine->Add<Component>();
        engine->Add<Behaviour>();
        engine->Add<ScriptBehaviour>();
        engine->Add<ScriptableObject>();
        engine->Add<Transform>();
        engine->Add<OrvanException>();
        engine->Add<SerializeField>();
        engine->Add<SerializePrivateVariables>();
        engine->Add<HideInInspector>();
        engine->Add<RequireComponent>();
        if (!sr::GetLivenessHook()) sr::SetLivenessHook(Object::StaticClass(), &IsLinkedToNative);
        return engine;
    }();
    return image;
}

}  // namespace OrvanEngine
