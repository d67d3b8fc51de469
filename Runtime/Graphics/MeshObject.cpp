#include "Runtime/Graphics/MeshObject.h"

#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Graphics/Mesh.h"

Mesh* CreateMeshObject(int afterLoadMode, MemoryLabel label) {
    Object* object = Object::CreateByClassID(kClassMesh, 0, label, kCreateObjectDefault);
    auto* mesh = static_cast<Mesh*>(object);
    if (!mesh) return nullptr;
    mesh->Reset();
    mesh->OnAfterLoad(afterLoadMode);
    return mesh;
}
