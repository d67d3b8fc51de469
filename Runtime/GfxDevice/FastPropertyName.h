#pragma once
#include <cstdint>

// A shader property name as a small integer ID. Built-in names get their
// table index tagged with the table (vectors 0x40000000, matrices 0x80000000,
// textures 0xC0000000, see BuiltinShaderParams.h), so that property sheets
// resolve them straight from the device's built-in values; other names get
// sequential IDs from 0 in the order they are first seen, the same name
// always the same ID. -1 is no property. IDs hold for one run only: stored
// data keeps the names.
//
// The table is guarded by a lock: loads intern names on the loading thread
// while the main thread looks names up.
struct FastPropertyName {
    int index = -1;

    FastPropertyName() = default;
    explicit FastPropertyName(const char* name) { Init(name); }

    // Interns the name (null gives -1) and returns its ID.
    int Init(const char* name);
    // The name the ID was made from (an alias answers with its canonical
    // name); "<noninit>" for -1 or an ID never handed out.
    const char* GetName() const { return GetName(index); }
    static const char* GetName(int id);
    // The name's CRC-32 masked to 28 bits: identifies a property across runs
    // (animation bindings of material properties).
    static uint32_t HashName(const char* name);
    // The ID of the interned name with that hash (the last in byte order of
    // the names when several share it); -1 when none.
    static int FindByHash(uint32_t hash);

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

// True for an ID that names a device built-in value (never stored in a
// property sheet).
inline bool IsBuiltinShaderPropertyID(int id) { return id != -1 && uint32_t(id) >= 0x40000000u; }

// Frees the names and the built-in name tables at engine shutdown. The
// sequence counter is kept, so IDs handed out before are never reissued.
void CleanupPropertyNames();
