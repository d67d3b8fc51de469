#include "ScriptAPI/Skybox.h"

#include "ScriptAPI/InternalCallCell.h"
#include "ScriptAPI/Material.h"

namespace OrvanEngine {

namespace {
constinit InternalCallCell<Material*(Skybox*)> s_GetMaterial{"OrvanEngine.Skybox::get_material()"};
constinit InternalCallCell<void(Skybox*, Material*)> s_SetMaterial{
    "OrvanEngine.Skybox::set_material(OrvanEngine.Material)"};
}  // namespace

sr::Ref<Material> Skybox::get_material() { return sr::Ref<Material>(s_GetMaterial(this)); }
void Skybox::set_material(const sr::Ref<Material>& value) { s_SetMaterial(this, value.get()); }

}  // namespace OrvanEngine
