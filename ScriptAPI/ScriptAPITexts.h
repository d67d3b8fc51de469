#pragma once

// Every fixed text of the script API that the engine and the game see in
// logs, exception messages and ToString results, chosen once here.
namespace OrvanEngine::Texts {

// Script events: the parameter names of a call's refused target and method,
// the one-argument call's refusal, the assembly of their type names and the
// separator of an event's ToString.
inline constexpr const char* kScriptEventTargetParameter = "target";
inline constexpr const char* kScriptEventMethodParameter = "function";
inline constexpr const char* kScriptEventArgumentCount = "A call with a stored argument takes exactly one argument.";
inline constexpr const char* kScriptEventToStringSeparator = " ";

// Internal calls.
inline constexpr const char* kInternalCallNotRegistered = "Internal call is not registered: ";

// Index-out-of-range messages of the value types' indexers.
inline constexpr const char* kVector2Index = "Vector2 component index must be 0 or 1.";
inline constexpr const char* kVector3Index = "Vector3 component index must be 0, 1 or 2.";
inline constexpr const char* kVector4Index = "Vector4 component index must be 0 to 3.";
inline constexpr const char* kMatrixIndex = "Matrix4x4 element index must be 0 to 15.";

// Composite formats of the value types' ToString. The "Of" forms take
// components that the caller already turned into text under its own format.
inline constexpr const char* kVector2Format = "[{0:F3}, {1:F3}]";
inline constexpr const char* kVector3Format = "[{0:F3}, {1:F3}, {2:F3}]";
inline constexpr const char* kVector3FormatOf = "[{0}, {1}, {2}]";
inline constexpr const char* kVector4Format = "[{0:F3}, {1:F3}, {2:F3}, {3:F3}]";  // also Quaternion
inline constexpr const char* kMatrixFormat =
    "{0:F5} {1:F5} {2:F5} {3:F5}\n{4:F5} {5:F5} {6:F5} {7:F5}\n"
    "{8:F5} {9:F5} {10:F5} {11:F5}\n{12:F5} {13:F5} {14:F5} {15:F5}\n";
inline constexpr const char* kMatrixFormatOf =
    "{0} {1} {2} {3}\n{4} {5} {6} {7}\n{8} {9} {10} {11}\n{12} {13} {14} {15}\n";
inline constexpr const char* kBoundsFormat = "Bounds center {0} extent {1}";
inline constexpr const char* kRayFormat = "Ray origin {0} direction {1}";
inline constexpr const char* kRectFormat = "Rect x {0:F2} y {1:F2} w {2:F2} h {3:F2}";
inline constexpr const char* kColorFormat = "Color [{0:F3}, {1:F3}, {2:F3}, {3:F3}]";
inline constexpr const char* kColor32Format = "Color32 [{0}, {1}, {2}, {3}]";

// Stack texts. A formatted frame reads
//   Namespace.Type:Method(Param1,Param2) (from path/File.cpp:52)
inline constexpr const char* kNamespaceSeparator = ".";
inline constexpr const char* kMemberSeparator = ":";
inline constexpr const char* kParametersOpen = "(";
inline constexpr const char* kParametersClose = ")";
inline constexpr const char* kParameterSeparator = ",";
inline constexpr const char* kSourcePositionOpen = " (from ";
inline constexpr const char* kLineBreak = "\n";
inline constexpr const char* kRethrowLabel = "Wrapped in ";
inline constexpr const char* kNameMessageSeparator = ": ";
// Lines of the runtime's own frames.
inline constexpr const char* kRuntimeTypePrefixes[6] = {"System.",  "sr.",      "std::",
                                                         "Platform.", "Runtime.", "OrvanEngine.Internal."};
// Cleaning runtime stack texts. The runtime writes a frame's source
// position after kFileMarker ("Ns.Class.Method(System.Int32) src:file:line").
inline constexpr const char* kStopPrefix = "--- native frames";
inline constexpr const char* kNoisePrefix = "<runtime>";
inline constexpr const char* kWrapperMarkers[3] = {"<thunk>", "<invoker>", "<trampoline>"};
inline constexpr const char* kBracketOpen = "[";
inline constexpr const char* kBracketClose = "]";
inline constexpr const char* kLinePrefix = "-> ";  // three characters
inline constexpr const char* kOffsetMarker = " [+";
inline constexpr const char* kLocationText = " <no source>";
inline constexpr const char* kFileMarker = " src:";  // five characters
inline constexpr const char* kSourcePositionMarker = " src:";
// The engine's log class: its frames get no source position.
inline constexpr const char* kLogClassNamespace = "OrvanEngine";
inline constexpr const char* kLogClassName = "Debug";

// Exceptions.
inline constexpr const char* kDefaultEngineExceptionMessage = "The engine reported an error.";
inline constexpr const char* kNullExceptionArgument = "The exception to describe is null.";
inline constexpr const char* kNotAnExceptionArgument = "The object to describe is not an exception.";

// The unhandled-exception handler's log titles.
inline constexpr const char* kUnhandledExceptionTitle = "Unhandled exception: ";
inline constexpr const char* kInnerExceptionTitle = "Inner exception: ";

// What the log functions write for a null message.
inline constexpr const char* kNullLogMessage = "Null";

// Setting the size of a texture that has no size setter.
inline constexpr const char* kTextureSizeNotSettable = "Setting the width or height of this texture is not supported.";

// The properties our shaders hold their main colour and texture in.
inline constexpr const char* kMainColorProperty = "_Color";
inline constexpr const char* kMainTextureProperty = "_MainTex";

// Static batching: a combined mesh is named
//   kCombinedMeshPrefix kCombinedMeshOpen <root name or kCombinedMeshNoRoot> kCombinedMeshClose
// with kCombinedMeshNumberSeparator and the number from the second batch on.
inline constexpr const char* kCombinedMeshPrefix = "Combined Mesh";
inline constexpr const char* kCombinedMeshOpen = " (root: ";
inline constexpr const char* kCombinedMeshNoRoot = "scene";
inline constexpr const char* kCombinedMeshClose = ")";
inline constexpr const char* kCombinedMeshNumberSeparator = " ";
// printf form: the game object's name, the material count, the submesh count.
inline constexpr const char* kStaticBatchMaterialCountWarning =
    "Static batching: the renderer of '%s' has %d materials but its mesh has %d submeshes; the extra materials "
    "are left out.";

// The mouse messages SendMouseEvents sends to the object under the pointer.
inline constexpr const char* kMouseDownMessage = "OnMouseDown";
inline constexpr const char* kMouseUpAsButtonMessage = "OnMouseUpAsButton";
inline constexpr const char* kMouseUpMessage = "OnMouseUp";
inline constexpr const char* kMouseDragMessage = "OnMouseDrag";
inline constexpr const char* kMouseEnterMessage = "OnMouseEnter";
inline constexpr const char* kMouseOverMessage = "OnMouseOver";
inline constexpr const char* kMouseExitMessage = "OnMouseExit";

}  // namespace OrvanEngine::Texts
