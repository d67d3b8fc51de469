#pragma once
#include <cstddef>
#include <cstdint>
#include <typeinfo>

// dynamic_cast<T*>(object), answered by the object's dynamic type. For one
// dynamic type the cast either fails or moves the pointer by one fixed
// offset (the source class is a single, unambiguous base of every object it
// is used on), so the answer found for a type serves every later object of
// that type. For handlers of frequent messages, where the cast's walk of the
// class tree costs more than the handler itself. A few types are kept per
// thread, by the address of their type_info.
template <class T, class From>
T* TypeKeyedCast(From* object) {
    if (!object) return nullptr;
    struct Entry {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
        bool isTarget = false;
    };
    constexpr size_t kEntries = 8;
    thread_local Entry entries[kEntries];
    const std::type_info* type = &typeid(*object);
    Entry& entry = entries[(reinterpret_cast<uintptr_t>(type) >> 3) % kEntries];
    if (entry.type == type) {
        if (!entry.isTarget) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(object) + entry.offset);
    }
    T* cast = dynamic_cast<T*>(object);
    entry.type = type;
    entry.isTarget = cast != nullptr;
    entry.offset = cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(object) : 0;
    return cast;
}
