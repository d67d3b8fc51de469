// Bodies of OrvanEngine.Skybox and the matrix push and pop of OrvanEngine.GL.
#include "Runtime/Camera/Skybox.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/GfxDevice/MatrixSaveStack.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Camera/Scripting/CameraScriptingModule.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"

namespace {

Skybox& Self(ScriptingObjectPtr self) { return *ScriptingObjectToNativeOrRaise<Skybox>(self); }

ScriptingObjectPtr Skybox_get_material(ScriptingObjectPtr self) {
    const int id = Self(self).GetMaterialPPtr().GetInstanceID();
    Object* material = id ? Object::FindLoadedObject(id) : nullptr;
    if (!Object::IsDerivedFrom(material, kClassMaterial)) return nullptr;
    return GetOrCreateScriptingWrapper(material);
}

void Skybox_set_material(ScriptingObjectPtr self, ScriptingObjectPtr value) {
    Skybox& sky = Self(self);
    Object* material = ScriptingObjectToNative(value, kClassMaterial);
    PPtr<Material> reference;
    if (Object::IsDerivedFrom(material, kClassMaterial)) reference.SetInstanceID(material->GetInstanceID());
    sky.SetMaterial(reference);
}

void GL_PushMatrix() { PushDeviceMatrices(); }
void GL_PopMatrix() { PopDeviceMatrices(); }

}  // namespace

void RegisterSkyAndGLBindings() {
    AddInternalCall("OrvanEngine.Skybox::get_material", &Skybox_get_material);
    AddInternalCall("OrvanEngine.Skybox::set_material", &Skybox_set_material);
    AddInternalCall("OrvanEngine.GL::PushMatrix", &GL_PushMatrix);
    AddInternalCall("OrvanEngine.GL::PopMatrix", &GL_PopMatrix);
}
