#pragma once
#include <type_traits>

#include "Runtime/Core/Objects/Object.h"

// Stands in for an object of a class whose implementation is not built yet:
// an object of its nearest implemented base that answers the stood-in class
// ID, so the object word, the derived-from tests and the class name all see
// the class the data asked for. Not final: the class table takes its size
// for abstract bases too, where it is never instantiated.
template <class Base>
class PlaceholderObject : public Base {
public:
    PlaceholderObject(MemoryLabel label, ObjectCreationMode mode, int classID)
        : Base(label, mode), m_PlaceholderClassID(classID) {}

    int GetClassID() const override { return m_PlaceholderClassID; }

private:
    int m_PlaceholderClassID;
};

using PlaceholderFactory = Object* (*)(MemoryLabel label, ObjectCreationMode mode, int classID);

template <class Base>
Object* ProducePlaceholder(MemoryLabel label, ObjectCreationMode mode, int classID) {
    return NewObjectWithLabel<PlaceholderObject<Base>>(label, __FILE__, __LINE__, label, mode, classID);
}

// Null for a base that cannot be instantiated.
template <class Base>
constexpr PlaceholderFactory PlaceholderFactoryFor() {
    if constexpr (std::is_abstract_v<Base>) {
        return nullptr;
    } else {
        return &ProducePlaceholder<Base>;
    }
}
