#pragma once
#include "Platform/ScriptRuntime/Attribute.h"
#include "Platform/ScriptRuntime/String.h"
#include "Platform/ScriptRuntime/SystemType.h"

// Attributes of script component classes; the engine asks about the first
// three through AttributeHelperEngine.
namespace OrvanEngine {

// The components that adding this one brings along.
class ComponentRequirementAttribute final : public System::Attribute {
    SR_CLASS_IN("OrvanEngine", ComponentRequirementAttribute, System::Attribute);

public:
    ComponentRequirementAttribute() = default;
    explicit ComponentRequirementAttribute(sr::Ref<System::Type> requiredComponent)
        : m_FirstType(std::move(requiredComponent)) {}

    SR_FIELD(sr::Ref<System::Type>, m_FirstType);
    SR_FIELD(sr::Ref<System::Type>, m_SecondType);
    SR_FIELD(sr::Ref<System::Type>, m_ThirdType);
};

// One game object carries at most one component of the class.
class SingleComponentAttribute final : public System::Attribute {
    SR_CLASS_IN("OrvanEngine", SingleComponentAttribute, System::Attribute);
};

// The class is an editor script.
class EditorScriptAttribute final : public System::Attribute {
    SR_CLASS_IN("OrvanEngine", EditorScriptAttribute, System::Attribute);
};

// Where the component is offered in the add-component menu.
class ComponentMenuPathAttribute final : public System::Attribute {
    SR_CLASS_IN("OrvanEngine", ComponentMenuPathAttribute, System::Attribute);

public:
    ComponentMenuPathAttribute() = default;
    explicit ComponentMenuPathAttribute(sr::Ref<System::String> menuName, int32_t order = 0)
        : m_MenuPath(std::move(menuName)), m_Order(order) {}
    sr::Ref<System::String> get_menuPath() const { return m_MenuPath; }
    int32_t get_order() const { return m_Order; }

private:
    SR_PRIVATE_FIELD(sr::Ref<System::String>, m_MenuPath);
    SR_PRIVATE_FIELD(int32_t, m_Order) = 0;
};

// A method offered as a menu item of the component.
class MethodMenuItemAttribute final : public System::Attribute {
    SR_CLASS_IN("OrvanEngine", MethodMenuItemAttribute, System::Attribute);

public:
    MethodMenuItemAttribute() = default;
    explicit MethodMenuItemAttribute(sr::Ref<System::String> itemName) : m_ItemName(std::move(itemName)) {}
    sr::Ref<System::String> get_itemName() const { return m_ItemName; }

private:
    SR_PRIVATE_FIELD(sr::Ref<System::String>, m_ItemName);
};

}  // namespace OrvanEngine
