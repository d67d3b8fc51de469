#include "Platform/ScriptRuntime/Reflection.h"

#include <cstring>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"

namespace sr {

bool BindingFlagsAdmit(const Method* method, uint32_t bindingFlags) {
    const uint32_t kind = method->IsInstance() ? BindingFlags::kInstance : BindingFlags::kStatic;
    const bool isPublic = (method->flags & MethodAttr::kAccessMask) == MethodAttr::kPublic;
    const uint32_t access = isPublic ? BindingFlags::kPublic : BindingFlags::kNonPublic;
    return (bindingFlags & kind) != 0 && (bindingFlags & access) != 0;
}

const Method* GetMethod(const Class* klass, std::string_view name, uint32_t bindingFlags) {
    for (const Class* c = klass; c; c = c->Parent()) {
        for (const Method* m : c->Methods()) {
            if (m->name != name || m->genericDefinition) continue;
            // Static methods count only where klass declares them.
            if (!m->IsInstance() && c != klass) continue;
            if (BindingFlagsAdmit(m, bindingFlags)) return m;
        }
        if (bindingFlags & BindingFlags::kDeclaredOnly) break;
    }
    return nullptr;
}

namespace {

// The numeric classes a boxed number of class `from` widens to without loss
// of range (the element-type codes from kChar to kR8).
bool Widens(uint8_t from, uint8_t to) {
    using namespace ElementType;
    if (from == to) return true;
    switch (from) {
    case kU1: return to == kChar || to == kI2 || to == kU2 || to == kI4 || to == kU4 || to == kI8 || to == kU8 ||
                     to == kR4 || to == kR8;
    case kI1: return to == kI2 || to == kI4 || to == kI8 || to == kR4 || to == kR8;
    case kChar:
    case kU2: return to == kU2 || to == kChar || to == kI4 || to == kU4 || to == kI8 || to == kU8 || to == kR4 ||
                     to == kR8;
    case kI2: return to == kI4 || to == kI8 || to == kR4 || to == kR8;
    case kU4: return to == kI8 || to == kU8 || to == kR4 || to == kR8;
    case kI4: return to == kI8 || to == kR4 || to == kR8;
    case kU8:
    case kI8: return to == kR4 || to == kR8;
    case kR4: return to == kR8;
    default: return false;
    }
}

bool IsNumber(uint8_t e) { return e >= ElementType::kChar && e <= ElementType::kR8; }

template<class To>
void Store(uint8_t from, const void* value, void* out) {
    To result{};
    switch (from) {
    case ElementType::kChar: result = static_cast<To>(*static_cast<const char16_t*>(value)); break;
    case ElementType::kI1: result = static_cast<To>(*static_cast<const int8_t*>(value)); break;
    case ElementType::kU1: result = static_cast<To>(*static_cast<const uint8_t*>(value)); break;
    case ElementType::kI2: result = static_cast<To>(*static_cast<const int16_t*>(value)); break;
    case ElementType::kU2: result = static_cast<To>(*static_cast<const uint16_t*>(value)); break;
    case ElementType::kI4: result = static_cast<To>(*static_cast<const int32_t*>(value)); break;
    case ElementType::kU4: result = static_cast<To>(*static_cast<const uint32_t*>(value)); break;
    case ElementType::kI8: result = static_cast<To>(*static_cast<const int64_t*>(value)); break;
    case ElementType::kU8: result = static_cast<To>(*static_cast<const uint64_t*>(value)); break;
    case ElementType::kR4: result = static_cast<To>(*static_cast<const float*>(value)); break;
    default: break;
    }
    std::memcpy(out, &result, sizeof result);
}

void Widen(uint8_t from, const void* value, uint8_t to, void* out) {
    switch (to) {
    case ElementType::kChar: Store<char16_t>(from, value, out); break;
    case ElementType::kI2: Store<int16_t>(from, value, out); break;
    case ElementType::kU2: Store<uint16_t>(from, value, out); break;
    case ElementType::kI4: Store<int32_t>(from, value, out); break;
    case ElementType::kU4: Store<uint32_t>(from, value, out); break;
    case ElementType::kI8: Store<int64_t>(from, value, out); break;
    case ElementType::kU8: Store<uint64_t>(from, value, out); break;
    case ElementType::kR4: Store<float>(from, value, out); break;
    case ElementType::kR8: Store<double>(from, value, out); break;
    default: break;
    }
}

// One argument for one parameter: false when it does not fit. Value
// arguments are copied to storage (valueSize bytes at least 8).
bool Bind(const Type* parameter, System::Object* argument, std::vector<unsigned char>& storage, void** slot) {
    const Class* pc = parameter ? parameter->GetClass() : nullptr;
    if (!pc || parameter->IsByRef()) return false;
    if (pc->IsReferenceClass()) {
        if (argument && !argument->GetClass()->IsSubclassOf(pc)) return false;
        *slot = argument;
        return true;
    }
    storage.assign(size_t(pc->ValueSize() > 8 ? pc->ValueSize() : 8), 0);
    *slot = storage.data();
    if (!argument) return true;  // the parameter's default value
    const Class* ac = argument->GetClass();
    const uint8_t to = pc->GetType()->TypeEnum();
    if (ac == pc) {
        if (to == ElementType::kBoolean) {
            // A boxed boolean holds one byte; the invokers read a 32-bit cell.
            const uint32_t cell = *static_cast<const uint8_t*>(Unbox(argument)) != 0 ? 1u : 0u;
            std::memcpy(storage.data(), &cell, sizeof cell);
        } else {
            std::memcpy(storage.data(), Unbox(argument), size_t(pc->ValueSize()));
        }
        return true;
    }
    const uint8_t from = ac->GetType()->TypeEnum();
    if (pc->IsEnum() || ac->IsEnum() || !IsNumber(from) || !IsNumber(to) || !Widens(from, to)) return false;
    Widen(from, Unbox(argument), to, storage.data());
    return true;
}

}  // namespace

System::Object* InvokeMethod(const Method* method, System::Object* target, const Array<Ref<System::Object>>* args) {
    if (!method) throw Error<System::ArgumentNullException>("Value cannot be null.\nParameter name: method");
    const int32_t count = args ? args->Length() : 0;
    if (count != method->ParamCount()) throw Error<System::Reflection::TargetParameterCountException>();
    std::vector<std::vector<unsigned char>> storage(static_cast<size_t>(count));
    std::vector<void*> slots(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        System::Object* argument = (*args)[i].get();
        if (!Bind(method->ParamType(i), argument, storage[size_t(i)], &slots[size_t(i)])) {
            const std::string given = argument ? argument->GetClass()->FullName() : std::string("null");
            throw Error<System::ArgumentException>("Object of type '" + given + "' cannot be converted to type '" +
                                                   method->ParamType(i)->Name() + "'.");
        }
    }
    return InvokeOrThrow(method, target, count ? slots.data() : nullptr);
}

}  // namespace sr
