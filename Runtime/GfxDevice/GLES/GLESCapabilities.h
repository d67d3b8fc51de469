#pragma once
#include <cstdint>
#include <string>

struct GraphicsCaps;

// The capability detection shared by the two OpenGL ES levels. The GL texts
// land in GraphicsCaps::rendererString, vendorString, fixedVersionString
// (the version string) and driverVersionString.

// True when the extension string of the GL in use holds the name as a whole
// word (FindGLExtension). The string is copied once per dispatch table (one
// per context); a GL that gives none answers false and is asked again.
bool QueryGLExtension(const char* name);
// True when the blank-separated list holds the name as a whole word: a name
// that is only the start or the end of a listed one is not found, nor an
// empty name or one holding a blank.
bool FindGLExtension(const char* extensions, const char* name);
// One integer of the GL in use; the fallback when the GL leaves it unset.
int GetIntegerGLES(uint32_t pname, int fallback = 0);

// GL strings, vendor flags, limits and the feature flags both levels share;
// prints the renderer, vendor, version and extension lines to the console.
void DetectGPUAndLimits(GraphicsCaps& caps);
// The per-level entries: entry points, multisampling, detection, then the
// level's own rules.
void InitGLES20Capabilities(GraphicsCaps& caps);
void InitGLES30Capabilities(GraphicsCaps& caps);
// The limits both devices read alike after their level's entry: shader
// model 3, four fixed-function lights, anisotropy, texture units (1..32)
// and the texture, cube map and render-target sizes.
void FillCommonLimitsGLES(GraphicsCaps& caps);

// Decides whether linked program binaries are cached on disk and makes the
// cache folder; true when the cache is used.
bool SetupProgramBinaryCache();
// The cache folder with its trailing separator, empty while no cache is used.
const std::string& GetProgramBinaryCacheFolder();

// The driver's own version from a GL version string: what follows
// "OpenGL ES <number> "; "n/a" for other strings.
std::string ExtractDriverVersion(const std::string& versionString);
// Physical memory in MB rounded up to a power of two, divided by 4.
float EstimateVideoMemoryMB(int physicalMemoryMB);
