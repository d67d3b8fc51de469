#pragma once

// A shader property name as a small integer ID. Built-in names get their
// table index tagged with the table (vectors 0x40000000, matrices 0x80000000,
// textures 0xC0000000, see BuiltinShaderParams.h), so that property sheets
// resolve them straight from the device's built-in values; other names get
// sequential IDs from 0, the same name always the same ID. -1 is no property.
struct FastPropertyName {
    int index = -1;

    FastPropertyName() = default;
    explicit FastPropertyName(const char* name) { Init(name); }

    void Init(const char* name);
    // The name the ID was made from; "" for -1 or an unknown ID.
    const char* GetName() const;
    bool IsValid() const { return index != -1; }
    bool IsBuiltin() const { return index != -1 && (index & ~0x3FFFFFFF) != 0; }
    bool IsBuiltinVector() const { return index != -1 && (index & 0xC0000000) == 0x40000000; }
    bool IsBuiltinMatrix() const { return index != -1 && (unsigned(index) & 0xC0000000u) == 0x80000000u; }
    bool IsBuiltinTexEnv() const { return index != -1 && (unsigned(index) & 0xC0000000u) == 0xC0000000u; }
    int BuiltinIndex() const { return index & 0x3FFFFFFF; }

    friend bool operator==(FastPropertyName a, FastPropertyName b) { return a.index == b.index; }
};

// The ID of a name (FastPropertyName::Init).
int GetShaderPropertyID(const char* name);
