#pragma once
#include <cstddef>

#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Objects/PlaceholderObject.h"

// What a class's own source unit contributes to the class table: its size,
// factory and class callbacks. The class's row (ID, base, name, abstract
// flag; its module's rows, ClassTable.h) stays the one record of the class;
// a row without an implementation is a placeholder that builds objects of
// its nearest implemented base.
//
// A unit provides its class once: through its module's registration
// (ModuleRegistry::AddClass<Mesh>, with ORVAN_DEFINE_OBJECT_PRODUCE in the
// class's .cpp), or, in a unit linked into the binary directly (a test's),
// from a static initialiser:
//     ORVAN_IMPLEMENT_OBJECT_CLASS(Camera, &Camera::InitializeClass, nullptr, &Camera::CleanupClass)
struct ClassImplementation {
    int classID;
    int baseClassID;  // checked against the table row at registration
    const char* name;
    size_t objectSize;
    ObjectFactory factory;
    // Builds a placeholder of a derived class that has no implementation yet;
    // null when the class cannot be instantiated.
    PlaceholderFactory placeholderFactory;
    size_t placeholderSize;
    ClassCallback initialize;
    ClassCallback postInitialize;
    ClassCallback cleanup;
};

// Records the implementation of one class ID; a second one for the same ID is
// refused (and reported when the classes are registered).
void ProvideClassImplementation(const ClassImplementation& implementation);
// Null when the class has none.
const ClassImplementation* GetClassImplementation(int classID);
// How many implementations were refused because their ID was taken or out of
// range; each is reported by ReportRefusedClassImplementations.
int GetRefusedClassImplementationCount();
void ReportRefusedClassImplementations();

template <class T>
constexpr ClassImplementation MakeClassImplementation(ClassCallback initialize, ClassCallback postInitialize,
                                                      ClassCallback cleanup) {
    ClassImplementation impl{};
    impl.classID = T::kClassID;
    impl.baseClassID = T::Super::kClassID;
    impl.name = T::kClassName;
    impl.objectSize = sizeof(T);
    impl.factory = &T::Produce;
    impl.placeholderFactory = PlaceholderFactoryFor<T>();
    impl.placeholderSize = sizeof(PlaceholderObject<T>);
    impl.initialize = initialize;
    impl.postInitialize = postInitialize;
    impl.cleanup = cleanup;
    return impl;
}

struct ClassImplementationRegistration {
    explicit ClassImplementationRegistration(const ClassImplementation& implementation) {
        ProvideClassImplementation(implementation);
    }
};

#define ORVAN_CLASS_IMPL_CONCAT2(a, b) a##b
#define ORVAN_CLASS_IMPL_CONCAT(a, b) ORVAN_CLASS_IMPL_CONCAT2(a, b)

// Defines Class::Produce. Use once per class, at namespace scope in the
// class's .cpp; its module's registration adds the class
// (ModuleRegistry::AddClass<Class>).
#define ORVAN_DEFINE_OBJECT_PRODUCE(Class)                               \
    Object* Class::Produce(MemoryLabel label, ObjectCreationMode mode) { \
        return ProduceObject<Class>(label, mode);                        \
    }

// Defines Class::Produce and provides the class's implementation to the class
// table from a static initialiser. Use once per class, at namespace scope in
// the class's .cpp.
#define ORVAN_IMPLEMENT_OBJECT_CLASS(Class, initialize, postInitialize, cleanup)                      \
    ORVAN_DEFINE_OBJECT_PRODUCE(Class)                                                                \
    namespace {                                                                                       \
    const ClassImplementationRegistration ORVAN_CLASS_IMPL_CONCAT(s_ClassImplementation, __LINE__)( \
        MakeClassImplementation<Class>((initialize), (postInitialize), (cleanup)));                   \
    }
