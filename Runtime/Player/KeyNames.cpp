#include "Runtime/Player/KeyNames.h"

#include <map>

#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Memory/MemoryManager.h"

namespace {

using CodeToName = std::map<int, EngineString, std::less<int>, STLAllocator<std::pair<const int, EngineString>, kMemInput>>;
using NameToCode = std::map<EngineString, int, std::less<>, STLAllocator<std::pair<const EngineString, int>, kMemInput>>;

CodeToName* s_CodeToName = nullptr;
NameToCode* s_NameToCode = nullptr;
bool s_TableBuilt = false;

const EngineString& EmptyName() {
    static const EngineString empty;
    return empty;
}

struct FixedName {
    int code;
    const char* name;
};

// Every name below the mouse buttons that is not generated from a range.
constexpr FixedName kFixedNames[] = {
    {8, "backspace"},     {9, "tab"},           {12, "clear"},        {13, "return"},      {19, "pause"},
    {27, "escape"},       {32, "space"},        {127, "delete"},      {266, "[.]"},        {267, "[/]"},
    {268, "[*]"},         {269, "[-]"},         {270, "[+]"},         {271, "enter"},      {272, "equals"},
    {273, "up"},          {274, "down"},        {275, "right"},       {276, "left"},       {277, "insert"},
    {278, "home"},        {279, "end"},         {280, "page up"},     {281, "page down"},  {300, "numlock"},
    {301, "caps lock"},   {302, "scroll lock"}, {303, "right shift"}, {304, "left shift"}, {305, "right ctrl"},
    {306, "left ctrl"},   {307, "right alt"},   {308, "left alt"},    {309, "right cmd"},  {310, "left cmd"},
    {311, "left super"},  {312, "right super"}, {313, "alt gr"},      {314, "compose"},    {315, "help"},
    {316, "print screen"}, {317, "sys req"},    {318, "break"},       {319, "menu"},       {320, "power"},
    {321, "euro"},        {322, "undo"},
};

void Insert(int code, const EngineString& name) { (*s_CodeToName)[code] = name; }

}  // namespace

void CreateKeyNameMaps() {
    if (!s_CodeToName) s_CodeToName = ORVAN_NEW(CodeToName, kMemInput);
    if (!s_NameToCode) s_NameToCode = ORVAN_NEW(NameToCode, kMemInput);
}

void DestroyKeyNameMaps() {
    ORVAN_DELETE(s_CodeToName, kMemInput);
    ORVAN_DELETE(s_NameToCode, kMemInput);
    s_CodeToName = nullptr;
    s_NameToCode = nullptr;
    s_TableBuilt = false;
}

void BuildKeyNameTable() {
    if (s_TableBuilt || !s_CodeToName || !s_NameToCode) return;
    s_TableBuilt = true;

    for (const FixedName& entry : kFixedNames) Insert(entry.code, entry.name);
    // The printable characters name themselves, except '%' (37): its entry
    // holds the empty name, which no lookup by name reaches. The capitals
    // have no entry at all.
    for (int code = 33; code <= 64; ++code) Insert(code, code == 37 ? EngineString() : EngineString(1, char(code)));
    for (int code = 91; code <= 122; ++code) Insert(code, EngineString(1, char(code)));
    for (int code = 160; code <= 255; ++code) Insert(code, Format("world %d", code - 160));
    for (int code = 256; code <= 265; ++code) Insert(code, Format("[%d]", code - 256));
    for (int code = 282; code <= 296; ++code) Insert(code, Format("f%d", code - 281));
    for (int code = 323; code <= 329; ++code) Insert(code, Format("mouse %d", code - kKeyCodeMouse0));
    for (int joystick = 0; joystick < 12; ++joystick)
        for (int button = 0; button < 20; ++button)
            Insert(kKeyCodeJoystickButton0 + 20 * joystick + button,
                   joystick == 0 ? Format("joystick button %d", button)
                                 : Format("joystick %d button %d", joystick, button));

    s_NameToCode->clear();
    for (const auto& [code, name] : *s_CodeToName)
        if (!name.empty()) (*s_NameToCode)[name] = code;
}

int StringToKey(std::string_view name) {
    if (!s_NameToCode || name.empty()) return 0;
    auto it = s_NameToCode->find(name);
    return it == s_NameToCode->end() ? 0 : it->second;
}

const EngineString& KeyToString(int code) {
    if (!s_CodeToName) return EmptyName();
    auto it = s_CodeToName->find(code);
    return it == s_CodeToName->end() ? EmptyName() : it->second;
}

int GetKeyNameCount() { return s_CodeToName ? int(s_CodeToName->size()) : 0; }
