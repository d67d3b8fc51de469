#pragma once
#include <cstdint>

// The handles engine code passes through the scripting facade. They name
// objects of the script runtime; the engine never frees them except where an
// operation says so.
namespace sr {
class Class;
struct Method;
struct Field;
class Type;
class Image;
struct Assembly;
class Domain;
class Thread;
struct LivenessState;
}  // namespace sr

namespace System {
class Object;
class String;
class Array;
class Exception;
}  // namespace System

using ScriptingClassPtr = const sr::Class*;
// The null method reference is the null pointer: a process-wide constant.
using ScriptingMethodPtr = const sr::Method*;
using ScriptingFieldPtr = const sr::Field*;
using ScriptingTypePtr = const sr::Type*;
using ScriptingImagePtr = const sr::Image*;
using ScriptingAssemblyPtr = const sr::Assembly*;
using ScriptingDomainPtr = sr::Domain*;
using ScriptingThreadPtr = sr::Thread*;
using ScriptingObjectPtr = System::Object*;
using ScriptingStringPtr = System::String*;
using ScriptingArrayPtr = System::Array*;
using ScriptingExceptionPtr = System::Exception*;
// A strong handle; 0 names nothing.
using ScriptingGCHandle = uint32_t;
