#include "Game/Online/Downloads/ShaderRebinding.h"

#include "Game/Framework/Names.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Renderer.h"

namespace Game {

namespace {
sr::Ref<OrvanEngine::Shader> Find(const sr::Ref<System::String>& name) {
    return ShaderRebinding::findShader ? ShaderRebinding::findShader(name) : OrvanEngine::Shader::Find(name);
}
}  // namespace

sr::Ref<OrvanEngine::Shader> ShaderRebinding::ApplicationShader(const sr::Ref<System::String>& name) {
    const sr::Ref<OrvanEngine::Shader> found = Find(name);
    if (found != nullptr && !(found->get_name() == sr::Str(Names::ErrorShaderName))) return found;
    return Find(sr::Str(Names::FallbackShaderName));
}

sr::Coro ShaderRebinding::RebindUnder(sr::Ref<OrvanEngine::Object> root, Pace pace) {
    sr::Ref<OrvanEngine::GameObject> object = OrvanEngine::Object::As<OrvanEngine::GameObject>(root);
    if (object == nullptr)
        if (const auto component = OrvanEngine::Object::As<OrvanEngine::Component>(root); component != nullptr)
            object = component->get_gameObject();
    if (object == nullptr) co_return;
    const auto renderers = object->GetComponentsInChildren<OrvanEngine::Renderer>(true);
    for (const sr::Ref<OrvanEngine::Renderer>& renderer : *renderers) {
        if (renderer == nullptr) {
            for (int32_t i = 0; i < pace.goneRenderer; ++i) co_yield nullptr;
            continue;
        }
        const auto materials = renderer->get_materials();
        if (materials.get() != nullptr)
            for (const sr::Ref<OrvanEngine::Material>& material : *materials) {
                if (material == nullptr || material->get_shader() == nullptr) continue;
                material->set_shader(ApplicationShader(material->get_shader()->get_name()));
                for (int32_t i = 0; i < pace.afterMaterial; ++i) co_yield nullptr;
            }
        for (int32_t i = 0; i < pace.afterRenderer; ++i) co_yield nullptr;
    }
}

}  // namespace Game
