#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Invoker.h"
#include "Platform/ScriptRuntime/String.h"
#include "Platform/ScriptRuntime/SystemType.h"
#include "ScriptAPI/HideFlags.h"

namespace OrvanEngine {

struct Quaternion;
struct Vector3;

// The script side of an engine object: right after the header the instance
// ID of the engine object, then the pointer to it (null once it is gone or
// before it is linked). The bridge fills both. A reference to an object whose
// engine object is gone compares equal to null.
class Object : public System::Object {
    SR_CLASS_IN("OrvanEngine", Object, System::Object);

public:
    int32_t GetInstanceID() const noexcept { return m_InstanceID; }
    SR_METHOD(GetInstanceID);

    void SetInstanceID(int32_t id) noexcept { m_InstanceID = id; }

    // Identity and lifetime (engine calls). Null and destroyed objects
    // compare equal to null and to each other; live ones by instance ID.
    static bool CompareBaseObjects(const Object* a, const Object* b);
    // A copy of the object (with its whole game object for a game object or
    // a component), named "<name>(Clone)". ArgumentException for null.
    static sr::Ref<Object> Instantiate(const sr::Ref<Object>& original);
    template <class T>
    static sr::Ref<T> Instantiate(const sr::Ref<T>& original) {
        return sr::Ref<T>(sr::detail::ObjectAs<T>(Instantiate(sr::Ref<Object>(original.get())).get()));
    }
    // Behaviours are disabled at once when t <= 0; the destruction runs t
    // seconds later.
    static void Destroy(const sr::Ref<Object>& object, float t = 0.0f);
    static void DestroyImmediate(const sr::Ref<Object>& object, bool allowDestroyingAssets = false);
    // The older name of Destroy, with the same body.
    static void DestroyObject(const sr::Ref<Object>& object, float t = 0.0f);
    sr::Ref<System::String> get_name();
    void set_name(const sr::Ref<System::String>& name);

    // A copy placed at the world position and rotation. ArgumentException for
    // null.
    static sr::Ref<Object> Instantiate(const sr::Ref<Object>& original, const Vector3& position,
                                       const Quaternion& rotation);
    // The scene's live objects of the type in instance-ID order (hidden,
    // persistent and inactive ones left out); an array of the type's class,
    // or null (logged) for a type that is no engine object type.
    static sr::Ref<System::Array> FindObjectsOfType(const sr::Ref<System::Type>& type);
    // The first of them, or null; NullReferenceException when the search
    // gave no array.
    static sr::Ref<Object> FindObjectOfType(const sr::Ref<System::Type>& type);
    // Keeps the object across level loads; a dead object is ignored.
    static void DontDestroyOnLoad(const sr::Ref<Object>& target);
    void set_hideFlags(HideFlags value);
    // "null" once the engine object is gone; else its name and, in
    // parentheses, its script's or engine class's full name.
    sr::Ref<System::String> ToString() const override;

    // The generic forms.
    template <class T>
    static sr::Ref<T> FindObjectOfType() {
        return CastTo<T>(FindObjectOfType(sr::GetSystemType<T>()));
    }
    template <class T>
    static sr::Ref<sr::Array<sr::Ref<T>>> FindObjectsOfType() {
        return ConvertObjects<T>(FindObjectsOfType(sr::GetSystemType<T>()));
    }

    // "as T": null for null and for an object that is not a T.
    template <class T>
    static sr::Ref<T> As(System::Object* object) {
        if (!object) return nullptr;
        if constexpr (std::is_base_of_v<System::Object, T>) {
            if (!object->GetClass()->IsSubclassOf(sr::ClassOf<T>())) return nullptr;
            return sr::Ref<T>(static_cast<T*>(object));
        } else {
            return sr::Ref<T>(dynamic_cast<T*>(object));
        }
    }
    template <class T, class U>
    static sr::Ref<T> As(const sr::Ref<U>& object) {
        return As<T>(static_cast<System::Object*>(object.get()));
    }
    // "cast to T": null stays null; InvalidCastException for an object that
    // is not a T.
    template <class T, class U>
    static sr::Ref<T> CastTo(const sr::Ref<U>& object) {
        return sr::Ref<T>(sr::detail::ObjectAs<T>(static_cast<System::Object*>(object.get())));
    }
    // An engine array as the array of T it is; InvalidCastException when the
    // engine made an array of another element class.
    template <class T>
    static sr::Ref<sr::Array<sr::Ref<T>>> ArrayAs(const sr::Ref<System::Array>& array) {
        if (!array.get()) return nullptr;
        const sr::Class* expected = sr::Array<sr::Ref<T>>::StaticClass();
        if (array->GetClass() != expected) sr::detail::ThrowInvalidCast(array->GetClass(), expected);
        return sr::Ref<sr::Array<sr::Ref<T>>>(static_cast<sr::Array<sr::Ref<T>>*>(array.get()));
    }
    // A new array of T with every element cast to T; null for null.
    template <class T>
    static sr::Ref<sr::Array<sr::Ref<T>>> ConvertObjects(const sr::Ref<System::Array>& objects) {
        if (!objects.get()) return nullptr;
        const int32_t length = objects->Length();
        auto converted = sr::Array<sr::Ref<T>>::New(length);
        for (int32_t i = 0; i < length; ++i)
            (*converted)[i] = sr::Ref<T>(sr::detail::ObjectAs<T>(sr::ArrayGetReference(objects.get(), i)));
        return converted;
    }

    void* GetCachedPtr() const noexcept { return m_CachedPtr; }
    void SetCachedPtr(void* native) noexcept { m_CachedPtr = native; }

private:
    SR_PRIVATE_FIELD(int32_t, m_InstanceID) = 0;
    SR_PRIVATE_FIELD(void*, m_CachedPtr) = nullptr;

    static constexpr void CheckLayout() {
        static_assert(offsetof(Object, m_InstanceID) == sr::kObjectHeaderSize, "the instance ID follows the header");
        static_assert(offsetof(Object, m_CachedPtr) == sr::kObjectHeaderSize + 8, "the native pointer follows it");
    }
};

}  // namespace OrvanEngine
