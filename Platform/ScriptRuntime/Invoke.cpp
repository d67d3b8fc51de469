#include "Platform/ScriptRuntime/Invoke.h"

#include <cstring>
#include <new>
#include <string>

#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Reflection.h"
#include "Platform/ScriptRuntime/ShadowStack.h"

namespace sr {

// The body of InvokeOrThrow, inlined into Invoke too: the engine's calls
// into scripts all come through Invoke, once per behaviour and frame.
[[gnu::always_inline]] static inline System::Object* CallMethodUnguarded(const Method* method, System::Object* target, void** args) {
    if (!method || !method->invoker) [[unlikely]]
        throw Error<System::MissingMethodException>("The method has no body.");
    if (!method->IsInstance()) {
        StackFrame frame(method);
        return method->invoker(nullptr, args);
    }
    if (!target) detail::ThrowNullReference();
    StackFrame frame(method);
    // A target of the method's own class passes the invoker's class test.
    if (method->ownClassInvoker && target->GetClass() == method->klass) return method->ownClassInvoker(target, args);
    return method->invoker(target, args);
}

System::Object* InvokeOrThrow(const Method* method, System::Object* target, void** args) {
    return CallMethodUnguarded(method, target, args);
}

template<class Call>
static System::Object* Guarded(System::Exception** exception, Call&& call) {
    if (exception) *exception = nullptr;
    Ref<System::Exception> caught;
    try {
        return call();
    } catch (const ScriptError& e) {
        caught = Ref<System::Exception>(e.Exception());
    } catch (const std::bad_alloc&) {
        caught = Ref<System::Exception>(Error<System::OutOfMemoryException>("Out of memory.").Exception());
    } catch (const std::exception& e) {
        // Script code is C++: a library exception that escapes it becomes a
        // script exception instead of tearing through the engine.
        caught = ScriptError(e.what()).Exception();
    }
    if (exception) *exception = caught.get();
    return nullptr;
}

System::Object* Invoke(const Method* method, System::Object* target, void** args, System::Exception** exception) {
    return Guarded(exception, [&] { return CallMethodUnguarded(method, target, args); });
}

bool IsCoroEnumeratorStep(const Method* method, const System::Object* target) {
    const Class* coro = CoroEnumerator::StaticClass();
    return method && target && target->GetClass() == coro && method->klass == coro && method->IsInstance() &&
           method->ParamCount() == 0 && method->name == "MoveNext";
}

bool InvokeCoroEnumeratorStep(const Method* method, System::Object* target, System::Exception** exception) {
    bool yielded = false;
    Guarded(exception, [&]() -> System::Object* {
        StackFrame frame(method);
        yielded = static_cast<CoroEnumerator*>(target)->MoveNext();
        return nullptr;
    });
    return yielded;
}

bool RunDefaultConstructor(System::Object* object, System::Exception** exception) {
    System::Exception* local = nullptr;
    Guarded(&local, [&]() -> System::Object* {
        if (object) object->Construct();
        return nullptr;
    });
    if (exception) *exception = local;
    return local == nullptr;
}

static bool SameParameters(const Method* a, const Method* b) {
    if (a->ParamCount() != b->ParamCount()) return false;
    for (int i = 0; i < a->ParamCount(); ++i)
        if (a->ParamType(i) != b->ParamType(i)) return false;
    return true;
}

const Method* GetVirtualMethod(const System::Object* object, const Method* method) {
    if (!object || !method || !method->IsInstance()) return method;
    const Class* declaring = method->klass;
    for (const Class* c = object->GetClass(); c; c = c->Parent()) {
        for (const Method* m : c->Methods())
            if (m->IsInstance() && m->name == method->name && SameParameters(m, method)) return m;
        if (c == declaring) break;
    }
    return method;
}

static bool PassesFilter(const Method* m, uint32_t filter) {
    if ((filter & MethodFilter::kInstanceOnly) && !m->IsInstance()) return false;
    if ((filter & MethodFilter::kStaticOnly) && m->IsInstance()) return false;
    if ((filter & MethodFilter::kNoParameters) && m->ParamCount() != 0) return false;
    return true;
}

const Method* FindMethod(const Class* klass, std::string_view name, int paramCount, uint32_t filter) {
    for (const Class* c = klass; c; c = c->Parent()) {
        for (const Method* m : c->Methods()) {
            if (m->name != name || m->genericDefinition) continue;
            if (paramCount != -1 && m->ParamCount() != paramCount) continue;
            if (PassesFilter(m, filter)) return m;
        }
        if (filter & MethodFilter::kThisClassOnly) break;
    }
    return nullptr;
}

const Method* FindMethodByParameters(const Class* klass, std::string_view name,
                                     const std::vector<const Class*>& parameterClasses, uint32_t bindingFlags) {
    for (const Class* c = klass; c; c = c->Parent()) {
        for (const Method* m : c->Methods()) {
            if (m->name != name || m->genericDefinition || m->ParamCount() != int(parameterClasses.size())) continue;
            if (!BindingFlagsAdmit(m, bindingFlags)) continue;
            bool exact = true;
            for (int i = 0; i < m->ParamCount() && exact; ++i)
                exact = m->ParamType(i) && !m->ParamType(i)->IsByRef() &&
                        m->ParamType(i)->GetClass() == parameterClasses[size_t(i)];
            if (exact) return m;
        }
    }
    return nullptr;
}

void CollectMethods(const Class* klass, std::vector<const Method*>& out, uint32_t filter) {
    for (const Class* c = klass; c; c = c->Parent()) {
        for (const Method* m : c->Methods())
            if (PassesFilter(m, filter)) out.push_back(m);
        if (filter & MethodFilter::kThisClassOnly) break;
    }
}

namespace {

bool IsNumeric(uint8_t e) { return e >= ElementType::kChar && e <= ElementType::kR8; }

// Reads a boxed number of any numeric class and stores it as another.
bool ConvertNumber(const Class* from, const void* value, uint8_t to, void* out) {
    uint8_t e = from->GetType()->TypeEnum();
    if (!IsNumeric(e) || from->IsEnum()) return false;
    double d = 0;
    int64_t i = 0;
    bool isFloat = e == ElementType::kR4 || e == ElementType::kR8;
    switch (e) {
    case ElementType::kChar: i = *static_cast<const char16_t*>(value); break;
    case ElementType::kI1: i = *static_cast<const int8_t*>(value); break;
    case ElementType::kU1: i = *static_cast<const uint8_t*>(value); break;
    case ElementType::kI2: i = *static_cast<const int16_t*>(value); break;
    case ElementType::kU2: i = *static_cast<const uint16_t*>(value); break;
    case ElementType::kI4: i = *static_cast<const int32_t*>(value); break;
    case ElementType::kU4: i = *static_cast<const uint32_t*>(value); break;
    case ElementType::kI8: i = *static_cast<const int64_t*>(value); break;
    case ElementType::kU8: i = static_cast<int64_t>(*static_cast<const uint64_t*>(value)); break;
    case ElementType::kR4: d = *static_cast<const float*>(value); break;
    case ElementType::kR8: d = *static_cast<const double*>(value); break;
    default: return false;
    }
    if (!isFloat) d = static_cast<double>(i);
    else i = static_cast<int64_t>(d);  // toward zero
    switch (to) {
    case ElementType::kChar: *static_cast<char16_t*>(out) = static_cast<char16_t>(i); return true;
    case ElementType::kI1: *static_cast<int8_t*>(out) = static_cast<int8_t>(i); return true;
    case ElementType::kU1: *static_cast<uint8_t*>(out) = static_cast<uint8_t>(i); return true;
    case ElementType::kI2: *static_cast<int16_t*>(out) = static_cast<int16_t>(i); return true;
    case ElementType::kU2: *static_cast<uint16_t*>(out) = static_cast<uint16_t>(i); return true;
    case ElementType::kI4: *static_cast<int32_t*>(out) = static_cast<int32_t>(i); return true;
    case ElementType::kU4: *static_cast<uint32_t*>(out) = static_cast<uint32_t>(i); return true;
    case ElementType::kI8: *static_cast<int64_t*>(out) = i; return true;
    case ElementType::kU8: *static_cast<uint64_t*>(out) = static_cast<uint64_t>(i); return true;
    case ElementType::kR4: *static_cast<float*>(out) = static_cast<float>(d); return true;
    case ElementType::kR8: *static_cast<double*>(out) = d; return true;
    default: return false;
    }
}

// The argument pointer for one parameter, or false when the argument does
// not fit it.
bool BindArgument(const Type* parameter, System::Object* argument, bool convert, unsigned char* storage,
                  void** slot) {
    const Class* pc = parameter->GetClass();
    if (parameter->IsByRef() || !pc) return false;
    if (!argument) {
        if (!pc->IsReferenceClass()) return false;
        *slot = nullptr;
        return true;
    }
    const Class* ac = argument->GetClass();
    if (pc->IsReferenceClass()) {
        if (!ac->IsSubclassOf(pc)) return false;
        *slot = argument;
        return true;
    }
    if (ac == pc) {
        if (pc->GetType()->TypeEnum() == ElementType::kBoolean) {
            // A boxed boolean holds one byte; the invokers read a 32-bit cell.
            const uint32_t cell = *static_cast<const uint8_t*>(Unbox(argument)) != 0 ? 1u : 0u;
            std::memcpy(storage, &cell, sizeof cell);
            *slot = storage;
            return true;
        }
        *slot = Unbox(argument);
        return true;
    }
    uint8_t to = pc->GetType()->TypeEnum();
    if (!convert || pc->IsEnum() || !IsNumeric(to)) return false;
    if (!ConvertNumber(ac, Unbox(argument), to, storage)) return false;
    *slot = storage;
    return true;
}

}  // namespace

System::Object* InvokeByName(System::Object* target, std::string_view name, System::Object* argument) {
    if (!target) detail::ThrowNullReference();
    // An exact fit wins over a converted one, wherever in the class chain it is.
    for (bool convert : {false, true}) {
        for (const Class* c = target->GetClass(); c; c = c->Parent()) {
            for (const Method* m : c->Methods()) {
                if (!m->IsInstance() || m->name != name) continue;
                if (!argument) {
                    if (m->ParamCount() == 0) return InvokeOrThrow(m, target, nullptr);
                    continue;
                }
                if (m->ParamCount() != 1) continue;
                alignas(8) unsigned char storage[8];
                void* slot = nullptr;
                if (BindArgument(m->ParamType(0), argument, convert, storage, &slot))
                    return InvokeOrThrow(m, target, &slot);
            }
        }
        if (!argument) break;
    }
    throw Error<System::MissingMethodException>("Method '" + target->GetClass()->FullName() + "." + std::string(name) +
                                                "' not found.");
}

System::Object* InvokeMember(const Class* klass, std::string_view name, uint32_t bindingFlags,
                             System::Object* target, const Array<Ref<System::Object>>* args) {
    if (!klass) detail::ThrowNullReference();
    const bool instance = (bindingFlags & BindingFlags::kInstance) != 0;
    const bool statics = (bindingFlags & BindingFlags::kStatic) != 0;
    if (instance && !statics && !target) detail::ThrowNullReference();
    const int32_t count = args ? args->Length() : 0;
    auto admitted = [&](const Method* m) {
        if ((bindingFlags & BindingFlags::kInvokeMethod) == 0 || m->name != name || m->genericDefinition) return false;
        if (m->ParamCount() != count) return false;
        bool isPublic = (m->flags & MethodAttr::kAccessMask) == MethodAttr::kPublic;
        if (!(isPublic ? (bindingFlags & BindingFlags::kPublic) : (bindingFlags & BindingFlags::kNonPublic))) return false;
        return m->IsInstance() ? instance && target : statics;
    };
    for (bool convert : {false, true}) {
        for (const Class* c = klass; c; c = c->Parent()) {
            for (const Method* m : c->Methods()) {
                if (!admitted(m) || (!m->IsInstance() && c != klass)) continue;
                std::vector<void*> slots(static_cast<size_t>(count));
                std::vector<uint64_t> storage(static_cast<size_t>(count));
                bool fits = true;
                for (int32_t i = 0; i < count && fits; ++i)
                    fits = BindArgument(m->ParamType(i), (*args)[i].get(), convert,
                                        reinterpret_cast<unsigned char*>(&storage[static_cast<size_t>(i)]),
                                        &slots[static_cast<size_t>(i)]);
                if (fits) return InvokeOrThrow(m, m->IsInstance() ? target : nullptr, count ? slots.data() : nullptr);
            }
        }
        if (count == 0) break;
    }
    throw Error<System::MissingMethodException>("Method '" + klass->FullName() + "." + std::string(name) +
                                                "' not found.");
}

}  // namespace sr
