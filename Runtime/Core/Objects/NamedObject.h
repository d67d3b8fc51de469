#pragma once
#include "Runtime/Core/Misc/SharedString.h"
#include "Runtime/Core/Objects/EditorExtension.h"

// The base of the engine's named assets (textures, meshes, materials, ...):
// a name and its serialized m_Name. Never created on its own.
class NamedObject : public EditorExtension {
    ORVAN_DECLARE_OBJECT_CLASS(NamedObject, EditorExtension)
    ORVAN_DECLARE_TRANSFER

public:
    NamedObject(MemoryLabel label, ObjectCreationMode mode);
    ~NamedObject() override;

    const char* GetName() const override { return m_Name.c_str(); }
    // An equal name (byte-wise) changes nothing.
    void SetName(const char* name) override;

protected:
    SharedString m_Name;
};
