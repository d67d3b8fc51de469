#pragma once

// The fixed texts of the script GUI classes (logs and ToString formats).
namespace OrvanEngine::Texts {

inline constexpr const char* kGUIStyleFormat = "GUIStyle '{0}'";
inline constexpr const char* kRectOffsetFormat = "RectOffset (l:{0} r:{1} t:{2} b:{3})";
inline constexpr const char* kStyleDrawNullContent = "GUIStyle.Draw may not be called with GUIContent that is null.";
inline constexpr const char* kNoCurrentSkin = "There is no GUISkin in use: GUI styles can only be named inside OnGUI.";
inline constexpr const char* kSkinCustomStylesNull = "GUISkin: its custom styles array is null.";
inline constexpr const char* kSkinDestroyed = "The GUISkin was destroyed: it has no styles to find.";
inline constexpr const char* kStyleMissingHead = "Unable to find style '";
inline constexpr const char* kStyleMissingSkin = "' in skin '";
inline constexpr const char* kStyleMissingEvent = "' ";

}  // namespace OrvanEngine::Texts

namespace OrvanEngine::Texts {
inline constexpr const char* kOutsideOnGUI = "You can only call GUI functions from inside OnGUI.";
}  // namespace OrvanEngine::Texts

namespace OrvanEngine::Texts {
inline constexpr const char* kUnknownKeyName = "Unable to find key name that matches '{0}'";
inline constexpr const char* kEventCopyOfNull = "The event to copy is null.";
// An event's text forms, by type.
inline constexpr const char* kEventKeyTextType = "Event:";
inline constexpr const char* kEventKeyTextCharacter = "   Character:";
inline constexpr const char* kEventKeyTextModifiers = "   Modifiers:";
inline constexpr const char* kEventKeyTextKeyCode = "   KeyCode:";
inline constexpr const char* kEventKeyFormat = "Event:{0}   Character:\\0   Modifiers:{1}   KeyCode:{2}";
inline constexpr const char* kEventMouseFormat = "Event:{0}   Position:{1} Modifiers:{2}";
inline constexpr const char* kEventCommandFormat = "Event:{0}  \"{1}\"";
}  // namespace OrvanEngine::Texts
