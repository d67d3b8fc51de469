#include "Runtime/Scripting/ScriptingArguments.h"

#include <algorithm>
#include <cstring>

#include "Platform/ScriptRuntime/ScriptRuntime.h"

void ScriptingArguments::Clear() {
    std::memset(m_Values, 0, sizeof m_Values);
    std::memset(m_Arguments, 0, sizeof m_Arguments);
    std::memset(m_Types, 0, sizeof m_Types);
    m_Count = 0;
    for (sr::Ref<System::Object>& s : m_Strings) s = nullptr;
}

void ScriptingArguments::AddValue32(uint32_t bits, ArgumentType type) {
    Cell& cell = m_Values[m_Count];
    cell.int64Value = 0;
    cell.bits32[0] = bits;
    m_Arguments[m_Count] = &cell;
    m_Types[m_Count] = type;
    ++m_Count;
}

void ScriptingArguments::AddBoolean(bool value) { AddValue32(value ? 1u : 0u, kArgumentBoolean); }
void ScriptingArguments::AddInt(int32_t value) { AddValue32(uint32_t(value), kArgumentInt); }

void ScriptingArguments::AddFloat(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    AddValue32(bits, kArgumentFloat);
}

void ScriptingArguments::AddInt64(int64_t value) {
    m_Values[m_Count].int64Value = value;
    m_Arguments[m_Count] = &m_Values[m_Count];
    m_Types[m_Count] = kArgumentInt64;
    ++m_Count;
}

void ScriptingArguments::AddString(const char* utf8) {
    m_Strings[m_Count] = System::String::FromUtf8(utf8 ? utf8 : "");
    m_Arguments[m_Count] = m_Strings[m_Count].get();
    m_Types[m_Count] = kArgumentString;
    ++m_Count;
}

void ScriptingArguments::AddObject(ScriptingObjectPtr object) {
    m_Arguments[m_Count] = object;
    m_Types[m_Count] = kArgumentObject;
    ++m_Count;
}

void ScriptingArguments::AddStruct(void* nativeValue) {
    m_Arguments[m_Count] = nativeValue;
    m_Types[m_Count] = kArgumentStruct;
    ++m_Count;
}

void ScriptingArguments::AddArray(ScriptingArrayPtr array) {
    m_Arguments[m_Count] = array;
    m_Types[m_Count] = kArgumentArray;
    ++m_Count;
}

void ScriptingArguments::AdjustArgumentCountToMethod(ScriptingMethodPtr method) {
    if (method && method->ParamCount() < m_Count) m_Count = method->ParamCount();
}

bool ScriptingArguments::ArgumentCountMatchesMethod(ScriptingMethodPtr method) const {
    return method && method->ParamCount() == m_Count;
}

namespace {

bool TooManyParameters(ScriptingMethodPtr method, ScriptingExceptionPtr* exception) {
    if (!method || method->ParamCount() <= ScriptingArguments::kMaxArguments) return false;
    if (exception) *exception = nullptr;
    sr::Ref<System::Exception> error =
        sr::CreateException(System::ArgumentException::StaticClass(), "Too many parameters.");
    if (exception) *exception = error.get();
    return true;
}

// What the invokers read for a call without arguments. Invokers only read
// the pointers, never store into the block, so one block serves every call
// (read-only: a store would fault rather than leak into the next call).
void* const kNoArguments[ScriptingArguments::kMaxArguments] = {};

}  // namespace

ScriptingObjectPtr ScriptingMethodInvokeWithArguments(ScriptingMethodPtr method, ScriptingObjectPtr target,
                                                      ScriptingArguments* arguments, ScriptingExceptionPtr* exception) {
    if (!arguments) return ScriptingMethodInvokeWithoutArguments(method, target, exception);
    // The invokers read one pointer per parameter: a missing argument reads
    // as null (a null reference, or a NullReferenceException for a value)
    // instead of reading past the block.
    if (TooManyParameters(method, exception)) return nullptr;
    void* pointers[ScriptingArguments::kMaxArguments] = {};
    const int count = std::min(arguments->GetCount(), ScriptingArguments::kMaxArguments);
    for (int i = 0; i < count; ++i) pointers[i] = arguments->GetArgument(i);
    return sr::Invoke(method, target, pointers, exception);
}

ScriptingObjectPtr ScriptingMethodInvokeWithoutArguments(ScriptingMethodPtr method, ScriptingObjectPtr target,
                                                         ScriptingExceptionPtr* exception) {
    if (TooManyParameters(method, exception)) return nullptr;
    return sr::Invoke(method, target, const_cast<void**>(kNoArguments), exception);
}

ScriptingObjectPtr InvokeScriptingMethodRaw(ScriptingMethodPtr method, ScriptingObjectPtr target,
                                            ScriptingArguments* arguments, ScriptingExceptionPtr* exception) {
    return ScriptingMethodInvokeWithArguments(method, target, arguments, exception);
}
