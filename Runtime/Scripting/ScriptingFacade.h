#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Misc/EngineString.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// Every operation the engine relies on of the script runtime. Engine code
// outside Runtime/Scripting reaches the runtime only through these (and the
// object link, exceptions and invocations built on them). Texts returned as
// const char* are owned by the runtime and valid for the run.

// --- Classes ---

// Null when the image has no such class; "" is the global namespace.
ScriptingClassPtr ScriptingClassFromName(ScriptingImagePtr image, const char* nameSpace, const char* name);
const char* ScriptingClassGetName(ScriptingClassPtr klass);
const char* ScriptingClassGetNamespace(ScriptingClassPtr klass);
// Null at the root class.
ScriptingClassPtr ScriptingClassGetParent(ScriptingClassPtr klass);
ScriptingImagePtr ScriptingClassGetImage(ScriptingClassPtr klass);
ScriptingTypePtr ScriptingClassGetType(ScriptingClassPtr klass);
ScriptingClassPtr ScriptingClassFromType(ScriptingTypePtr type);
// The element class for array types, else the class.
ScriptingClassPtr ScriptingTypeGetClassOrElementClass(ScriptingTypePtr type);
// The reflection type object; null for a null class.
ScriptingObjectPtr ScriptingClassGetSystemType(ScriptingClassPtr klass);
// Null for null or for an object that is no reflection type object.
ScriptingClassPtr ScriptingClassFromSystemType(ScriptingObjectPtr systemType);
// The lookup context is not used.
ScriptingClassPtr GetScriptingClassFromSystemType(ScriptingObjectPtr systemType, void* lookupContext);
// a is b, derives from b or implements interface b.
bool ScriptingClassIsSubclassOf(ScriptingClassPtr a, ScriptingClassPtr b);
bool ScriptingClassIsValueType(ScriptingClassPtr klass);
bool ScriptingClassIsEnum(ScriptingClassPtr klass);
bool ScriptingClassIsAbstract(ScriptingClassPtr klass);
// A generic type definition.
bool ScriptingClassIsGeneric(ScriptingClassPtr klass);
bool ScriptingClassContainsGenericParameters(ScriptingClassPtr klass);
// Type attributes: 0x20 interface, 0x80 abstract, 0x2000 serializable.
uint32_t ScriptingClassGetFlags(ScriptingClassPtr klass);
// Bytes of one instance, header included.
int ScriptingClassGetInstanceSize(ScriptingClassPtr klass);
// Bytes one value of the class takes as an array element (8 for references).
int ScriptingClassArrayElementSize(ScriptingClassPtr klass);
int ScriptingArrayGetElementSize(ScriptingClassPtr arrayClass);
// Null for classes that are no array class.
ScriptingTypePtr ScriptingClassGetElementType(ScriptingClassPtr klass);
// Only rank 1 exists.
ScriptingClassPtr ScriptingArrayClassGet(ScriptingClassPtr elementClass, int rank);
bool ScriptingClassHasAttribute(ScriptingClassPtr klass, ScriptingClassPtr attributeClass);
// Appends what the class declares itself, in the runtime's (declaration) order.
void ScriptingClassGetMethods(ScriptingClassPtr klass, std::vector<ScriptingMethodPtr>& out);
void ScriptingClassGetFields(ScriptingClassPtr klass, std::vector<ScriptingFieldPtr>& out);
// Base classes are searched too; null when absent.
ScriptingFieldPtr ScriptingClassGetFieldFromName(ScriptingClassPtr klass, const char* name);
ScriptingImagePtr ScriptingGetCorlibImage();
ScriptingImagePtr ScriptingAssemblyGetImage(ScriptingAssemblyPtr assembly);

// --- Methods ---

// Filter bits: 1 refuses static methods, 2 instance methods, 4 methods with
// parameters, 8 keeps the search in the class itself. A parameter count of
// -1 accepts any. Open generic methods never match. Null when none.
ScriptingMethodPtr ScriptingClassFindMethod(ScriptingClassPtr klass, const char* name, int paramCount,
                                            uint32_t filterFlags);
ScriptingMethodPtr ScriptingClassFindMethodByName(ScriptingClassPtr klass, const char* name, int paramCount);
// Every method passing the filter, the class's own first, then its bases'
// unless flag 8.
void ScriptingClassCollectMethods(ScriptingClassPtr klass, std::vector<ScriptingMethodPtr>& out,
                                  uint32_t filterFlags);
const char* ScriptingMethodGetName(ScriptingMethodPtr method);
int ScriptingMethodGetParamCount(ScriptingMethodPtr method);
// Null when index is not below the count.
ScriptingTypePtr ScriptingMethodGetParamType(ScriptingMethodPtr method, int index);
ScriptingTypePtr ScriptingMethodGetReturnType(ScriptingMethodPtr method);
ScriptingClassPtr ScriptingMethodGetClass(ScriptingMethodPtr method);
bool ScriptingMethodIsInstance(ScriptingMethodPtr method);
bool ScriptingMethodHasAttribute(ScriptingMethodPtr method, ScriptingClassPtr attributeClass);
// The override that applies to the object's class; the method itself when
// nothing overrides it.
ScriptingMethodPtr ScriptingObjectGetVirtualMethod(ScriptingObjectPtr object, ScriptingMethodPtr method);
ScriptingMethodPtr ScriptingMethodFromRuntimeMethod(const sr::Method* method);

// --- Fields and types ---

const char* ScriptingFieldGetName(ScriptingFieldPtr field);
ScriptingTypePtr ScriptingFieldGetType(ScriptingFieldPtr field);
ScriptingClassPtr ScriptingFieldGetParent(ScriptingFieldPtr field);
// Bytes from the object's start, header included.
int ScriptingFieldGetOffset(ScriptingFieldPtr field);
// Access in the low bits (public 6, private 1), static 0x10, not serialized 0x80.
int ScriptingFieldGetFlags(ScriptingFieldPtr field);
bool ScriptingFieldHasAttribute(ScriptingFieldPtr field, ScriptingClassPtr attributeClass);
inline bool IsPublicFieldAccess(int flags) { return (flags & 0xF) == 6; }
// The element-type code (5 byte, 8 int, 18 class, 29 one-dimensional array, ...).
uint8_t ScriptingTypeGetTypeEnum(ScriptingTypePtr type);
// "System.Int32", "Foo[]", "OrvanEngine.Vector3&".
EngineString ScriptingTypeGetName(ScriptingTypePtr type);

// --- Objects, values and handles ---

// Allocation only: the constructor body does not run. Null when the class
// cannot be made or its allocation threw. The object is uncounted: it lives
// until the next safe point unless a handle or reference takes it.
ScriptingObjectPtr ScriptingObjectNew(ScriptingClassPtr klass);
// Runs the parameterless constructor body; a thrown exception is reported
// through the out-parameter (cleared first).
void ScriptingObjectRunDefaultConstructor(ScriptingObjectPtr object);
void ScriptingObjectRunDefaultConstructor(ScriptingObjectPtr object, ScriptingExceptionPtr* exception);
// A thrown exception is logged with LogScriptingException.
void RunDefaultConstructorLoggingException(ScriptingObjectPtr object);
ScriptingClassPtr ScriptingObjectGetClass(ScriptingObjectPtr object);
ScriptingClassPtr GetScriptingClassOfObject(ScriptingObjectPtr object, void* lookupContext);
// A boxed copy of the value at data for value classes; for a reference
// class the reference stored at data.
ScriptingObjectPtr ScriptingValueBox(ScriptingClassPtr klass, const void* data);
// The value right after the header.
void* ScriptingObjectUnbox(ScriptingObjectPtr boxed);
// A strong handle: keeps the object alive and unmoved; 0 for null.
ScriptingGCHandle ScriptingGCHandleNew(ScriptingObjectPtr object);
// Null once the handle is freed.
ScriptingObjectPtr ScriptingGCHandleGetTarget(ScriptingGCHandle handle);
void ScriptingGCHandleFree(ScriptingGCHandle handle);
void ScriptingGCCollect();

// --- Strings and arrays ---

// New uncounted strings (alive until the next safe point).
ScriptingStringPtr ScriptingStringNew(const char* utf8);
// The bytes need not be NUL-terminated.
ScriptingStringPtr ScriptingStringNewLength(const char* utf8, int byteCount);
// One temporary buffer of 4 bytes per UTF-16 unit; null gives "".
EngineString ScriptingStringToUtf8(ScriptingStringPtr string);
// The element size is informational: the class decides. Uncounted.
ScriptingArrayPtr ScriptingArrayNew(ScriptingClassPtr elementClass, int elementSize, int length);
// 0 for a null array.
int ScriptingArrayLength(ScriptingArrayPtr array);
// No bounds check: callers stay below the length.
void* ScriptingArrayElementPtr(ScriptingArrayPtr array, int index, int elementSize);
ScriptingObjectPtr ScriptingArrayGetReference(ScriptingArrayPtr array, int index);
void ScriptingArraySetReference(ScriptingArrayPtr array, int index, ScriptingObjectPtr value);

// --- Domain, threads, reachability ---

// Made by the runtime on first request.
ScriptingDomainPtr ScriptingGetDomain();
// Attaches the calling thread; the same thread object when already attached.
ScriptingThreadPtr ScriptingThreadAttach(ScriptingDomainPtr domain);
void ScriptingThreadDetach(ScriptingThreadPtr thread);

using ScriptingLivenessReport = void (*)(ScriptingObjectPtr* objects, int count, void* userData);
using ScriptingWorldCallback = void (*)();
// A capacity below 1000 is raised to 1000; the report receives batches of
// the reachable objects of the filter class.
sr::LivenessState* ScriptingLivenessBegin(ScriptingClassPtr filter, int capacity, ScriptingLivenessReport report,
                                          void* userData, ScriptingWorldCallback stopWorld,
                                          ScriptingWorldCallback resumeWorld);
void ScriptingLivenessFromRoot(ScriptingObjectPtr root, sr::LivenessState* state);
void ScriptingLivenessFromStatics(sr::LivenessState* state);
void ScriptingLivenessEnd(sr::LivenessState* state);

// --- Helpers of the script-field serializer ---

// A class named "List`1" of the core library.
bool IsGenericListClass(ScriptingClassPtr klass);
// The item array of such a class (its second declared field); null for any
// other class.
ScriptingFieldPtr GetGenericListItemsField(ScriptingClassPtr klass);
// "Unsupported enum type '%s' used for field '%s' in class '%s'".
EngineString FormatUnsupportedEnumFieldMessage(ScriptingFieldPtr field);
