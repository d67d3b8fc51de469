#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ReflectionMacros.h"

namespace OrvanEngine {

// The key codes by name, as script code names keys (the name-to-code table
// of the key descriptions, and the names events print).
#define ORVAN_KEY_CODES(X) \
    X(None, 0) \
    X(Backspace, 8) \
    X(Tab, 9) \
    X(Clear, 12) \
    X(Return, 13) \
    X(Pause, 19) \
    X(Escape, 27) \
    X(Space, 32) \
    X(Exclaim, 33) \
    X(DoubleQuote, 34) \
    X(Hash, 35) \
    X(Dollar, 36) \
    X(Ampersand, 38) \
    X(Quote, 39) \
    X(LeftParen, 40) \
    X(RightParen, 41) \
    X(Asterisk, 42) \
    X(Plus, 43) \
    X(Comma, 44) \
    X(Minus, 45) \
    X(Period, 46) \
    X(Slash, 47) \
    X(Alpha0, 48) \
    X(Alpha1, 49) \
    X(Alpha2, 50) \
    X(Alpha3, 51) \
    X(Alpha4, 52) \
    X(Alpha5, 53) \
    X(Alpha6, 54) \
    X(Alpha7, 55) \
    X(Alpha8, 56) \
    X(Alpha9, 57) \
    X(Colon, 58) \
    X(Semicolon, 59) \
    X(Less, 60) \
    X(Equals, 61) \
    X(Greater, 62) \
    X(Question, 63) \
    X(At, 64) \
    X(LeftBracket, 91) \
    X(Backslash, 92) \
    X(RightBracket, 93) \
    X(Caret, 94) \
    X(Underscore, 95) \
    X(BackQuote, 96) \
    X(Delete, 127) \
    X(Keypad0, 256) \
    X(Keypad1, 257) \
    X(Keypad2, 258) \
    X(Keypad3, 259) \
    X(Keypad4, 260) \
    X(Keypad5, 261) \
    X(Keypad6, 262) \
    X(Keypad7, 263) \
    X(Keypad8, 264) \
    X(Keypad9, 265) \
    X(KeypadPeriod, 266) \
    X(KeypadDivide, 267) \
    X(KeypadMultiply, 268) \
    X(KeypadMinus, 269) \
    X(KeypadPlus, 270) \
    X(KeypadEnter, 271) \
    X(KeypadEquals, 272) \
    X(UpArrow, 273) \
    X(DownArrow, 274) \
    X(RightArrow, 275) \
    X(LeftArrow, 276) \
    X(Insert, 277) \
    X(Home, 278) \
    X(End, 279) \
    X(PageUp, 280) \
    X(PageDown, 281) \
    X(F1, 282) \
    X(F2, 283) \
    X(F3, 284) \
    X(F4, 285) \
    X(F5, 286) \
    X(F6, 287) \
    X(F7, 288) \
    X(F8, 289) \
    X(F9, 290) \
    X(F10, 291) \
    X(F11, 292) \
    X(F12, 293) \
    X(F13, 294) \
    X(F14, 295) \
    X(F15, 296) \
    X(Numlock, 300) \
    X(CapsLock, 301) \
    X(ScrollLock, 302) \
    X(RightShift, 303) \
    X(LeftShift, 304) \
    X(RightControl, 305) \
    X(LeftControl, 306) \
    X(RightAlt, 307) \
    X(LeftAlt, 308) \
    X(RightCommand, 309) \
    X(LeftCommand, 310) \
    X(Menu, 319) \
    X(Mouse0, 323) \
    X(Mouse1, 324) \
    X(Mouse2, 325)

enum class KeyCode : int32_t {
#define ORVAN_KEY_CODE_ENUMERATOR(NAME, VALUE) NAME = VALUE,
    ORVAN_KEY_CODES(ORVAN_KEY_CODE_ENUMERATOR)
#undef ORVAN_KEY_CODE_ENUMERATOR
};

#define ORVAN_KEY_CODE_NAME(NAME, VALUE) {#NAME, VALUE},
SR_ENUM_NAMED(KeyCode, "OrvanEngine", "KeyCode", {ORVAN_KEY_CODES(ORVAN_KEY_CODE_NAME)});
#undef ORVAN_KEY_CODE_NAME

}  // namespace OrvanEngine
