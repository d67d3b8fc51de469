#include "Runtime/Scripting/ScriptingFacade.h"

#include <cstring>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Scripting/ScriptingExceptionLog.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"

// --- Classes ---

ScriptingClassPtr ScriptingClassFromName(ScriptingImagePtr image, const char* nameSpace, const char* name) {
    if (!image || !name) return nullptr;
    return image->ClassFromName(nameSpace ? nameSpace : "", name);
}

const char* ScriptingClassGetName(ScriptingClassPtr klass) { return klass ? klass->Name().c_str() : ""; }
const char* ScriptingClassGetNamespace(ScriptingClassPtr klass) { return klass ? klass->Namespace().c_str() : ""; }
ScriptingClassPtr ScriptingClassGetParent(ScriptingClassPtr klass) { return klass ? klass->Parent() : nullptr; }
ScriptingImagePtr ScriptingClassGetImage(ScriptingClassPtr klass) { return klass ? klass->GetImage() : nullptr; }
ScriptingTypePtr ScriptingClassGetType(ScriptingClassPtr klass) { return klass ? klass->GetType() : nullptr; }
ScriptingClassPtr ScriptingClassFromType(ScriptingTypePtr type) { return type ? type->GetClass() : nullptr; }

ScriptingClassPtr ScriptingTypeGetClassOrElementClass(ScriptingTypePtr type) {
    return type ? type->GetClassOrElementClass() : nullptr;
}

ScriptingObjectPtr ScriptingClassGetSystemType(ScriptingClassPtr klass) {
    return klass ? klass->SystemType() : nullptr;
}

ScriptingClassPtr ScriptingClassFromSystemType(ScriptingObjectPtr systemType) {
    if (!systemType || systemType->GetClass() != System::Type::StaticClass()) return nullptr;
    return static_cast<System::Type*>(systemType)->TypeClass();
}

ScriptingClassPtr GetScriptingClassFromSystemType(ScriptingObjectPtr systemType, void*) {
    return ScriptingClassFromSystemType(systemType);
}

bool ScriptingClassIsSubclassOf(ScriptingClassPtr a, ScriptingClassPtr b) { return a && b && a->IsSubclassOf(b); }
bool ScriptingClassIsValueType(ScriptingClassPtr klass) { return klass && klass->IsValueType(); }
bool ScriptingClassIsEnum(ScriptingClassPtr klass) { return klass && klass->IsEnum(); }
bool ScriptingClassIsAbstract(ScriptingClassPtr klass) { return klass && klass->IsAbstract(); }
bool ScriptingClassIsGeneric(ScriptingClassPtr klass) { return klass && klass->IsGenericDefinition(); }

bool ScriptingClassContainsGenericParameters(ScriptingClassPtr klass) {
    return klass && klass->ContainsGenericParameters();
}

uint32_t ScriptingClassGetFlags(ScriptingClassPtr klass) { return klass ? klass->Flags() : 0; }
int ScriptingClassGetInstanceSize(ScriptingClassPtr klass) { return klass ? klass->InstanceSize() : 0; }
int ScriptingClassArrayElementSize(ScriptingClassPtr klass) { return klass ? klass->ArrayElementSize() : 0; }

int ScriptingArrayGetElementSize(ScriptingClassPtr arrayClass) {
    return arrayClass && arrayClass->ElementClass() ? arrayClass->ElementClass()->ArrayElementSize() : 0;
}

ScriptingTypePtr ScriptingClassGetElementType(ScriptingClassPtr klass) {
    return klass ? klass->GetElementType() : nullptr;
}

ScriptingClassPtr ScriptingArrayClassGet(ScriptingClassPtr elementClass, int rank) {
    if (!elementClass || rank != 1) return nullptr;
    return sr::ArrayClassGet(elementClass);
}

bool ScriptingClassHasAttribute(ScriptingClassPtr klass, ScriptingClassPtr attributeClass) {
    return klass && attributeClass && klass->HasAttribute(attributeClass);
}

void ScriptingClassGetMethods(ScriptingClassPtr klass, std::vector<ScriptingMethodPtr>& out) {
    if (klass) out.insert(out.end(), klass->Methods().begin(), klass->Methods().end());
}

void ScriptingClassGetFields(ScriptingClassPtr klass, std::vector<ScriptingFieldPtr>& out) {
    if (klass) out.insert(out.end(), klass->Fields().begin(), klass->Fields().end());
}

ScriptingFieldPtr ScriptingClassGetFieldFromName(ScriptingClassPtr klass, const char* name) {
    return klass && name ? klass->FieldFromName(name) : nullptr;
}

ScriptingImagePtr ScriptingGetCorlibImage() { return sr::GetCorlibImage(); }

ScriptingImagePtr ScriptingAssemblyGetImage(ScriptingAssemblyPtr assembly) {
    return assembly ? sr::AssemblyGetImage(assembly) : nullptr;
}

// --- Methods ---

ScriptingMethodPtr ScriptingClassFindMethod(ScriptingClassPtr klass, const char* name, int paramCount,
                                            uint32_t filterFlags) {
    if (!klass || !name) return nullptr;
    return sr::FindMethod(klass, name, paramCount, filterFlags);
}

ScriptingMethodPtr ScriptingClassFindMethodByName(ScriptingClassPtr klass, const char* name, int paramCount) {
    return ScriptingClassFindMethod(klass, name, paramCount, 0);
}

void ScriptingClassCollectMethods(ScriptingClassPtr klass, std::vector<ScriptingMethodPtr>& out,
                                  uint32_t filterFlags) {
    if (klass) sr::CollectMethods(klass, out, filterFlags);
}

const char* ScriptingMethodGetName(ScriptingMethodPtr method) { return method ? method->name.c_str() : ""; }
int ScriptingMethodGetParamCount(ScriptingMethodPtr method) { return method ? method->ParamCount() : 0; }

ScriptingTypePtr ScriptingMethodGetParamType(ScriptingMethodPtr method, int index) {
    return method ? method->ParamType(index) : nullptr;
}

ScriptingTypePtr ScriptingMethodGetReturnType(ScriptingMethodPtr method) {
    return method ? method->returnType : nullptr;
}

ScriptingClassPtr ScriptingMethodGetClass(ScriptingMethodPtr method) { return method ? method->klass : nullptr; }
bool ScriptingMethodIsInstance(ScriptingMethodPtr method) { return method && method->IsInstance(); }

bool ScriptingMethodHasAttribute(ScriptingMethodPtr method, ScriptingClassPtr attributeClass) {
    return method && attributeClass && method->HasAttribute(attributeClass);
}

ScriptingMethodPtr ScriptingObjectGetVirtualMethod(ScriptingObjectPtr object, ScriptingMethodPtr method) {
    return sr::GetVirtualMethod(object, method);
}

ScriptingMethodPtr ScriptingMethodFromRuntimeMethod(const sr::Method* method) { return method; }

// --- Fields and types ---

const char* ScriptingFieldGetName(ScriptingFieldPtr field) { return field ? field->name.c_str() : ""; }
ScriptingTypePtr ScriptingFieldGetType(ScriptingFieldPtr field) { return field ? field->type : nullptr; }
ScriptingClassPtr ScriptingFieldGetParent(ScriptingFieldPtr field) { return field ? field->parent : nullptr; }
int ScriptingFieldGetOffset(ScriptingFieldPtr field) { return field ? field->offset : 0; }
int ScriptingFieldGetFlags(ScriptingFieldPtr field) { return field ? int(field->flags) : 0; }

bool ScriptingFieldHasAttribute(ScriptingFieldPtr field, ScriptingClassPtr attributeClass) {
    return field && attributeClass && field->HasAttribute(attributeClass);
}

uint8_t ScriptingTypeGetTypeEnum(ScriptingTypePtr type) { return type ? type->TypeEnum() : 0; }

EngineString ScriptingTypeGetName(ScriptingTypePtr type) {
    if (!type) return EngineString();
    const std::string name = type->Name();
    return EngineString(name.data(), name.size());
}

// --- Objects, values and handles ---

ScriptingObjectPtr ScriptingObjectNew(ScriptingClassPtr klass) { return klass ? sr::ObjectNew(klass) : nullptr; }

void ScriptingObjectRunDefaultConstructor(ScriptingObjectPtr object) { sr::RunDefaultConstructor(object, nullptr); }

void ScriptingObjectRunDefaultConstructor(ScriptingObjectPtr object, ScriptingExceptionPtr* exception) {
    sr::RunDefaultConstructor(object, exception);
}

void RunDefaultConstructorLoggingException(ScriptingObjectPtr object) {
    ScriptingExceptionPtr exception = nullptr;
    if (!sr::RunDefaultConstructor(object, &exception) && exception)
        LogScriptingException(exception, ScriptingObjectGetInstanceID(object), nullptr);
}

ScriptingClassPtr ScriptingObjectGetClass(ScriptingObjectPtr object) { return sr::GetClassOf(object); }
ScriptingClassPtr GetScriptingClassOfObject(ScriptingObjectPtr object, void*) { return sr::GetClassOf(object); }

ScriptingObjectPtr ScriptingValueBox(ScriptingClassPtr klass, const void* data) {
    return klass && data ? sr::Box(klass, data) : nullptr;
}

void* ScriptingObjectUnbox(ScriptingObjectPtr boxed) { return boxed ? sr::Unbox(boxed) : nullptr; }
ScriptingGCHandle ScriptingGCHandleNew(ScriptingObjectPtr object) { return sr::GCHandleNew(object); }
ScriptingObjectPtr ScriptingGCHandleGetTarget(ScriptingGCHandle handle) { return sr::GCHandleGetTarget(handle); }
void ScriptingGCHandleFree(ScriptingGCHandle handle) { sr::GCHandleFree(handle); }
void ScriptingGCCollect() { sr::GCCollect(); }

// --- Strings and arrays ---

ScriptingStringPtr ScriptingStringNew(const char* utf8) {
    // The reference goes at return: the string stays until the next safe point.
    return System::String::FromUtf8(utf8 ? utf8 : "").get();
}

ScriptingStringPtr ScriptingStringNewLength(const char* utf8, int byteCount) {
    if (!utf8 || byteCount <= 0) return System::String::Empty().get();
    return System::String::FromUtf8(std::string_view(utf8, size_t(byteCount))).get();
}

EngineString ScriptingStringToUtf8(ScriptingStringPtr string) {
    if (!string) return EngineString();
    const size_t units = size_t(string->Length());
    if (units == 0) return EngineString();
    char* buffer = static_cast<char*>(MallocWithLabel(units * 4, 16, kMemTempAlloc, 0, __FILE__, __LINE__));
    const size_t bytes = sr::Utf16ToUtf8(string->Chars(), units, buffer);
    EngineString text(buffer, bytes);
    FreeWithLabel(buffer, kMemTempAlloc);
    return text;
}

ScriptingArrayPtr ScriptingArrayNew(ScriptingClassPtr elementClass, int, int length) {
    return elementClass ? sr::ArrayNew(elementClass, length) : nullptr;
}

int ScriptingArrayLength(ScriptingArrayPtr array) { return sr::ArrayLength(array); }

void* ScriptingArrayElementPtr(ScriptingArrayPtr array, int index, int elementSize) {
    return sr::ArrayElementPtr(array, index, elementSize);
}

ScriptingObjectPtr ScriptingArrayGetReference(ScriptingArrayPtr array, int index) {
    return sr::ArrayGetReference(array, index);
}

void ScriptingArraySetReference(ScriptingArrayPtr array, int index, ScriptingObjectPtr value) {
    sr::ArraySetReference(array, index, value);
}

// --- Domain, threads, reachability ---

ScriptingDomainPtr ScriptingGetDomain() { return sr::GetDomain(); }
ScriptingThreadPtr ScriptingThreadAttach(ScriptingDomainPtr domain) { return sr::ThreadAttach(domain); }
void ScriptingThreadDetach(ScriptingThreadPtr thread) { sr::ThreadDetach(thread); }

sr::LivenessState* ScriptingLivenessBegin(ScriptingClassPtr filter, int capacity, ScriptingLivenessReport report,
                                          void* userData, ScriptingWorldCallback stopWorld,
                                          ScriptingWorldCallback resumeWorld) {
    return sr::LivenessBegin(filter, capacity, report, userData, stopWorld, resumeWorld);
}

void ScriptingLivenessFromRoot(ScriptingObjectPtr root, sr::LivenessState* state) {
    sr::LivenessFromRoot(root, state);
}

void ScriptingLivenessFromStatics(sr::LivenessState* state) { sr::LivenessFromStatics(state); }
void ScriptingLivenessEnd(sr::LivenessState* state) { sr::LivenessEnd(state); }

// --- Helpers of the script-field serializer ---

bool IsGenericListClass(ScriptingClassPtr klass) { return sr::IsGenericListClass(klass); }
ScriptingFieldPtr GetGenericListItemsField(ScriptingClassPtr klass) { return sr::GetGenericListItemsField(klass); }

EngineString FormatUnsupportedEnumFieldMessage(ScriptingFieldPtr field) {
    if (!field) return EngineString();
    const sr::Class* enumClass = field->type ? field->type->GetClass() : nullptr;
    return Format("Unsupported enum type '%s' used for field '%s' in class '%s'",
                  enumClass ? enumClass->FullName().c_str() : "", field->name.c_str(),
                  field->parent ? field->parent->Name().c_str() : "");
}
