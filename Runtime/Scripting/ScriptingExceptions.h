#pragma once
#include "Runtime/Scripting/ScriptingTypes.h"

// Raising script exceptions from internal-call bodies. None of these
// returns: each unwinds into the script code that made the call, so a body
// releases what it holds before it raises. Messages are printf-formatted and
// cut to 5,119 characters.
//
// The engine's own exception, OrvanEngine.OrvanException, is raised with
// RaiseOrvanException (declared with the core's scripting hooks, which the
// bridge fills).

// Any class of the core library, by namespace and name.
[[noreturn]] void RaiseScriptingExceptionFromCorlib(const char* nameSpace, const char* className, const char* format,
                                                    ...) __attribute__((format(printf, 3, 4)));
[[noreturn]] void RaiseIndexOutOfRangeException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseNullReferenceException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseArgumentException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseSecurityException(const char* format, ...) __attribute__((format(printf, 1, 2)));
// System.NullReferenceException with an empty message, for a wrapper whose
// engine object is null, unlinked or gone.
[[noreturn]] void RaiseNullReferenceForObject(ScriptingObjectPtr wrapper);
// Raises an exception object that exists already (the runtime records the
// current stack when it has none yet).
[[noreturn]] void RaiseScriptingException(ScriptingExceptionPtr exception);
// System.NullReferenceException with the message "(null)" when value is null.
void ScriptingCheckArgumentNotNull(const void* value);

// The engine's exception with a formatted message; what the bridge's
// scripting hooks raise for RaiseOrvanException.
[[noreturn]] void RaiseOrvanExceptionMessage(const char* message);
