#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Ref.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// The arguments of one call into script code, at most 10, in a fixed block
// cleared before use. Argument pointer i is what the runtime receives for
// argument i: the address of its value for numbers and booleans, the
// reference itself for strings, objects and arrays, the address of native
// value data for structures. Every argument has a 64-bit value cell of its
// own (a 32-bit value sits in the low half), so values never overlap. The
// adders do not check the count; callers never add more than 10.
class ScriptingArguments {
public:
    static constexpr int kMaxArguments = 10;

    enum ArgumentType : int32_t {
        kArgumentBoolean = 0,
        kArgumentInt = 1,
        kArgumentFloat = 2,
        kArgumentString = 3,
        kArgumentObject = 4,
        kArgumentStruct = 5,
        kArgumentArray = 6,
        kArgumentInt64 = 8,
    };

    ScriptingArguments() { Clear(); }

    void AddBoolean(bool value);
    void AddInt(int32_t value);
    void AddFloat(float value);
    void AddInt64(int64_t value);
    // A new script string of the UTF-8 text, kept alive by the block.
    void AddString(const char* utf8);
    void AddObject(ScriptingObjectPtr object);
    void AddStruct(void* nativeValue);
    void AddArray(ScriptingArrayPtr array);

    void* GetArgument(int index) const { return m_Arguments[index]; }
    int GetArgumentType(int index) const { return m_Types[index]; }
    int GetCount() const { return m_Count; }
    // The pointer array the runtime's invokers take.
    void** InAnArrayOfPointers() { return m_Arguments; }

    // Lowers the count to the method's parameter count, never raises it.
    void AdjustArgumentCountToMethod(ScriptingMethodPtr method);
    bool ArgumentCountMatchesMethod(ScriptingMethodPtr method) const;

    void Clear();

private:
    void AddValue32(uint32_t bits, ArgumentType type);

    union Cell {
        int64_t int64Value;
        uint32_t bits32[2];
    };
    Cell m_Values[kMaxArguments];
    void* m_Arguments[kMaxArguments];
    int32_t m_Types[kMaxArguments];
    int32_t m_Count;
    sr::Ref<System::Object> m_Strings[kMaxArguments];
};

// Calls a script method with the arguments (none for a null block). The
// result is boxed for value types; a script exception never escapes: the
// result is null and *exception (cleared first) holds it. Results and
// exceptions are uncounted: alive until the next safe point.
ScriptingObjectPtr ScriptingMethodInvokeWithArguments(ScriptingMethodPtr method, ScriptingObjectPtr target,
                                                      ScriptingArguments* arguments, ScriptingExceptionPtr* exception);
// The same call without arguments.
ScriptingObjectPtr ScriptingMethodInvokeWithoutArguments(ScriptingMethodPtr method, ScriptingObjectPtr target,
                                                         ScriptingExceptionPtr* exception);
// The same call, as the invocations make it.
ScriptingObjectPtr InvokeScriptingMethodRaw(ScriptingMethodPtr method, ScriptingObjectPtr target,
                                            ScriptingArguments* arguments, ScriptingExceptionPtr* exception);
