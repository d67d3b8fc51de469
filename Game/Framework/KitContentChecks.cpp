#include "Game/Framework/KitContentChecks.h"

#include <cstdio>
#include <string>

#include "Kits/Panelkit/Controls/UIButton.h"
#include "Kits/Panelkit/UISprite.h"
#include "Kits/Pool/SpawnPool.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Game/Framework/SerializedFields.h"
#include "Platform/ScriptRuntime/List.h"
#include "Platform/ScriptRuntime/Reflection.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/SerializationAttributes.h"

namespace Game {

namespace {

using Views = std::vector<BuiltObjectView>;
using Faults = std::vector<DataBuildFault>;

std::string Utf8(const sr::Ref<System::String>& text) { return text.get() ? text->ToUtf8() : std::string(); }

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

void Fault(Faults& faults, const BuiltObjectView& built, std::string message) {
    faults.push_back(DataBuildFault{built.file, built.name, built.line, std::move(message)});
}

// A sprite names a picture its atlas (at the end of the atlas's
// replacement chain) has.
void CheckSpriteNames(const Views& objects, Faults& faults) {
    for (const BuiltObjectView& built : objects) {
        auto* sprite = dynamic_cast<Panelkit::UISprite*>(built.object.get());
        if (!sprite || sprite->atlas == nullptr) continue;
        const std::string name = Utf8(sprite->spriteName);
        if (name.empty() || sprite->atlas->GetSprite(sprite->spriteName) != nullptr) continue;
        const std::string atlas = Utf8(sprite->atlas->Resolve()->get_gameObject()->get_name());
        Fault(faults, built, "sprite '" + name + "' is not in atlas '" + atlas + "'");
    }
}

// A limited prefab pool keeps room for the instances it preloads.
void CheckPoolLimits(const Views& objects, Faults& faults) {
    for (const BuiltObjectView& built : objects) {
        auto* spawnPool = dynamic_cast<PoolKit::SpawnPool*>(built.object.get());
        if (!spawnPool || spawnPool->prefabPools.get() == nullptr) continue;
        int32_t index = 0;
        for (const sr::Ref<PoolKit::PrefabPool>& pool : *spawnPool->prefabPools) {
            if (pool.get() && pool->limited && pool->limit < pool->preloadCount)
                Fault(faults, built,
                      "prefabPools[" + std::to_string(index) + "] ('" + Utf8(pool->PrefabName()) + "') preloads " +
                          std::to_string(pool->preloadCount) + " instances but is limited to " +
                          std::to_string(pool->limit));
            ++index;
        }
    }
}

// The field of that name and element type, or InvalidOperationException.
const sr::Field& FieldOfType(const sr::Class* klass, const char* name, uint8_t typeEnum, const char* typeName) {
    const sr::Field* field = klass->FieldFromName(name);
    if (!field || field->IsStatic() || !field->type || field->type->TypeEnum() != typeEnum)
        throw sr::Error<System::InvalidOperationException>(klass->FullName() + " has no " + typeName + " field " +
                                                           name + " to check");
    return *field;
}


// The records of `record`'s class a field holds: the record itself, or the
// elements of an array or a list of them (null elements left out). Empty
// when the field holds something else.
std::vector<System::Object*> RecordsIn(const System::Object* holder, const sr::Field& field, const sr::Class* record) {
    std::vector<System::Object*> records;
    const sr::Class* type = field.type ? field.type->GetClass() : nullptr;
    if (!type || type->IsValueType()) return records;
    auto* value = SerializedFields::Read<System::Object*>(holder, field);
    if (!value) return records;
    const System::Array* elements = nullptr;
    int32_t count = 0;
    if (type->IsArray() && type->ElementClass() && type->ElementClass()->IsSubclassOf(record)) {
        elements = static_cast<const System::Array*>(value);
        count = elements->Length();
    } else if (type->IsGenericInstance() && type->GenericDefinition() == SerializedFields::ListDefinition() &&
               type->GenericArguments().size() == 1 && type->GenericArguments()[0]->IsSubclassOf(record)) {
        elements = SerializedFields::Read<const System::Array*>(
            value, FieldOfType(type, "items", sr::ElementType::kSZArray, "array"));
        count = SerializedFields::Read<int32_t>(value, FieldOfType(type, "size", sr::ElementType::kI4, "int"));
    } else if (type->IsSubclassOf(record)) {
        records.push_back(value);
        return records;
    }
    if (!elements) return records;
    auto* slots = static_cast<System::Object* const*>(elements->Data());
    for (int32_t i = 0; i < count && i < elements->Length(); ++i)
        if (slots[i]) records.push_back(slots[i]);
    return records;
}

// The check that the class of that name runs; none when the class is not
// in the Panelkit image.
DataBuildCheck ForPanelkitClass(const char* className,
                                void (*check)(const sr::Class*, const Views&, Faults&)) {
    return [className, check](const Views& objects, Faults& faults) {
        if (const sr::Class* klass = FindPanelkitClass(className)) check(klass, objects, faults);
    };
}

}  // namespace

const sr::Class* FindPanelkitClass(std::string_view name) {
    const sr::Image* image = sr::FindImage("Panelkit");
    return image ? image->ClassFromName("Panelkit", name) : nullptr;
}

void CheckGridCells(const sr::Class* gridClass, const Views& objects, Faults& faults) {
    const sr::Field* width = nullptr;
    const sr::Field* height = nullptr;
    for (const BuiltObjectView& built : objects) {
        const System::Object* object = built.object.get();
        if (!object || !object->GetClass()->IsSubclassOf(gridClass)) continue;
        if (!width) {
            width = &FieldOfType(gridClass, "cellWidth", sr::ElementType::kR4, "float");
            height = &FieldOfType(gridClass, "cellHeight", sr::ElementType::kR4, "float");
        }
        for (const sr::Field* field : {width, height}) {
            const float value = SerializedFields::Read<float>(object, *field);
            if (!(value > 0.f))  // NaN is no size either
                Fault(faults, built, "grid cell " + field->name + " " + Number(value) + " must be above 0");
        }
    }
}

void CheckCallbackMethods(const sr::Class* callbackClass, const Views& objects, Faults& faults) {
    const sr::Field* target = nullptr;
    const sr::Field* method = nullptr;
    for (const BuiltObjectView& built : objects) {
        const System::Object* object = built.object.get();
        if (!object) continue;
        for (const sr::Class* declaring = object->GetClass(); declaring; declaring = declaring->Parent())
            for (const sr::Field* field : declaring->Fields()) {
                if (!SerializedFields::IsSerialized(declaring, *field)) continue;
                for (System::Object* record : RecordsIn(object, *field, callbackClass)) {
                    if (!target) {
                        target = &FieldOfType(callbackClass, "target", sr::ElementType::kClass, "reference");
                        method = &FieldOfType(callbackClass, "method", sr::ElementType::kString, "string");
                    }
                    const auto* name = SerializedFields::Read<System::String*>(record, *method);
                    const auto* receiver = SerializedFields::Read<System::Object*>(record, *target);
                    const std::string methodName = name ? name->ToUtf8() : std::string();
                    if (methodName.empty() || !receiver) continue;
                    const sr::Class* receiverClass = receiver->GetClass();
                    if (sr::GetMethod(receiverClass, methodName, sr::BindingFlags::kInstanceAnyAccess)) continue;
                    Fault(faults, built,
                          "callback method '" + methodName + "' is not on class '" + receiverClass->Name() + "' (" +
                              field->name + ")");
                }
            }
    }
}

void CheckButtonClicks(const Views& objects, Faults& faults) {
    for (const BuiltObjectView& built : objects) {
        auto* button = dynamic_cast<Panelkit::UIButton*>(built.object.get());
        if (!button || !built.prefab.empty() || button->onClick.get() == nullptr) continue;
        const sr::Ref<OrvanEngine::GameObject> own = button->get_gameObject();
        // A button without a touch area is one the game presses itself.
        if (own->GetComponent<OrvanEngine::Collider>() == nullptr) continue;
        for (const sr::Ref<Panelkit::UICallback>& callback : *button->onClick) {
            if (callback.get() == nullptr || callback->target == nullptr || callback->target->get_gameObject() != own)
                continue;
            Fault(faults, built,
                  "the click calls the button's own " + std::string(callback->target->GetClass()->Name()) +
                      " by the button's path: build the button from Prefabs/TextButton, Prefabs/IconButton or "
                      "Prefabs/TouchButton, whose clicks name its own components by their class alone");
            break;
        }
    }
}

void AddKitContentChecks() {
    DataBuildHooks& hooks = GetDataBuildHooks();
    hooks.AddCheck("sprite names", CheckSpriteNames);
    hooks.AddCheck("pool limits", CheckPoolLimits);
    hooks.AddCheck("grid cells", ForPanelkitClass("UIGrid", CheckGridCells));
    hooks.AddCheck("callback methods", ForPanelkitClass("UICallback", CheckCallbackMethods));
    hooks.AddCheck("button clicks", CheckButtonClicks);
}

}  // namespace Game
