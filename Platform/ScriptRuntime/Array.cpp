#include "Platform/ScriptRuntime/Array.h"

#include <mutex>

#include "Platform/ScriptRuntime/Exception.h"

namespace sr {

const Class* ArrayClassGet(const Class* elementClass, System::Array* (*factory)(int32_t)) {
    if (!elementClass) return nullptr;
    if (factory) {
        System::Array* (*none)(int32_t) = nullptr;
        elementClass->m_NewArray.compare_exchange_strong(none, factory, std::memory_order_acq_rel);
    }
    if (const Class* existing = elementClass->m_ArrayClass.load(std::memory_order_acquire)) return existing;
    static std::mutex* mutex = new std::mutex;
    std::lock_guard<std::mutex> lock(*mutex);
    if (const Class* existing = elementClass->m_ArrayClass.load(std::memory_order_acquire)) return existing;
    ClassInit init;
    init.nameSpace = elementClass->Namespace();
    init.name = elementClass->Name() + "[]";
    init.parent = System::Array::StaticClass();
    init.typeEnum = ElementType::kSZArray;
    init.flags |= TypeAttr::kSealed | TypeAttr::kSerializable;
    init.instanceSize = System::Array::kDataOffset;
    init.elementClass = elementClass;
    Class* arrayClass = new Class(std::move(init));
    arrayClass->m_Described.store(true, std::memory_order_release);
    elementClass->m_ArrayClass.store(arrayClass, std::memory_order_release);
    return arrayClass;
}

System::Array* ArrayNew(const Class* elementClass, int32_t length) {
    if (!elementClass) return nullptr;
    if (length < 0) detail::ThrowNegativeArrayLength(length);
    auto factory = elementClass->NewArrayFunction();
    if (!factory) {
        throw Error<System::NotSupportedException>("Arrays of " + elementClass->FullName() +
                                                   " cannot be made by element class.");
    }
    return factory(length);
}

System::Object* ArrayGetReference(System::Array* array, int32_t index) {
    return LoadReference(ArrayElementPtr(array, index, sizeof(void*)));
}

void ArraySetReference(System::Array* array, int32_t index, System::Object* value) {
    const Class* element = array->ElementClass();
    if (value && element && !value->GetClass()->IsSubclassOf(element)) detail::ThrowInvalidCast(value->GetClass(), element);
    StoreReference(ArrayElementPtr(array, index, sizeof(void*)), value);
}

void StoreReference(void* slot, System::Object* value) { *static_cast<Ref<System::Object>*>(slot) = Ref<System::Object>(value); }

}  // namespace sr
