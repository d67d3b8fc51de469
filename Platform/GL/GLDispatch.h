#pragma once
#include <cstdint>

#include "Platform/GL/GLFunctionList.h"

// The one table through which the graphics devices make every GL call, core
// functions included. The real table takes core functions from the GL
// library; tests install a recording table instead (RecordingGL.h) and see
// every call the device makes.
namespace gl {

struct Dispatch {
#define ORVAN_GL_MEMBER(ret, name, params, args) ret(GL_APIENTRY* name) params = nullptr;
    ORVAN_GL_ES2_FUNCTIONS(ORVAN_GL_MEMBER)
    ORVAN_GL_ES3_FUNCTIONS(ORVAN_GL_MEMBER)
#undef ORVAN_GL_MEMBER

    // A core function by its GL name ("glClear"); null when the library has
    // none of that name.
    void* (*resolveCore)(const char* name) = nullptr;
    // An extension function by its GL name; only asked by LookupFunction
    // once the extension string names its extension, since the loader of
    // the real table answers every name with something.
    void* (*resolveExtension)(const char* name) = nullptr;
};

// The table in use; the real one (loaded on first use) unless a test has
// installed another.
Dispatch& GL();
// Null reinstalls the real table. Not owned.
void SetDispatch(Dispatch* table);
// Counts every SetDispatch, so that caches of GL answers know when the table
// they were read from has gone.
uint32_t GetDispatchGeneration();

// The real table: every member from the GL library (null where it lacks a
// function), extension functions through eglGetProcAddress.
Dispatch& GetRealDispatch();

// Frames that no one looks at (a headless run that captures nothing): while
// on, the real table's clears, draws and blits do nothing, so the software
// driver rasterises nothing; every other call (state, buffers, textures,
// programs) goes through as before, so what the devices track and upload is
// the same as when drawing. A read-back of pixels while on turns it off
// for good (the frames after it are drawn) and is counted.
void SetDrawingSkipped(bool skipped);
bool IsDrawingSkipped();
// Read-backs (ReadPixels) made while drawing was skipped: their pixels were
// never drawn.
uint32_t GetUndrawnReadbackCount();

// The extensions that provide an extension function (a space-separated list),
// null for names that are no known extension function.
const char* GetFunctionExtensions(const char* name);
// The extension string of the table in use contains the name as a whole word.
bool DispatchHasExtension(const char* name);
// The entry point of a GL name through the table in use: a core function
// first, else an extension function when one of its extensions is in the
// table's extension string; null otherwise.
void* LookupFunction(const char* name);

}  // namespace gl
