#pragma once
#include <cstddef>
#include <string>

// GLSL text helpers of the OpenGL ES devices, and the fog patch that makes a
// program's fog variants: the devices compile programs without fog and patch
// copies of the sources per fog mode when a draw needs fog.

// Inserts the fog declarations after the preamble of both sources, the fog
// computation after the statement writing "gl_Position", and the blend with
// the fog colour at the end of the fragment main function, renaming the
// fragment output. Fog modes 1 linear, 2 exponential, 3 exponential squared
// (others add the declarations only). twoVaryings: compute the premultiplied
// fog colour per vertex (CanAddFogVaryings of the vertex source). False when
// the vertex source has no "gl_Position" statement or the fragment source
// writes none of the known outputs; the declarations stay in then, so the
// devices patch copies.
bool PatchGLSLShaderForFog(std::string& vertexSource, std::string& fragmentSource, int fogMode, bool twoVaryings);

// 2 plus the occurrences of "varying " is at most the device's maximum of
// varying vectors.
bool CanAddFogVaryings(const std::string& source);

// The number after "#version" when the text (white space skipped from
// start) begins with "#", optional blanks and "version"; else 0.
int GetGLSLVersion(const std::string& source, size_t start);
// The first position that is neither white space nor inside a line that
// begins with "#".
size_t SkipGLSLPreamble(const std::string& source, size_t start);
// Moves position past the next ";" and the line breaks right after it; false
// when that reaches the end of the text.
bool FindGLSLStatementEnd(const std::string& source, size_t& position);
// Replaces each occurrence from start on, going on after each replacement.
void ReplaceAllInString(std::string& text, const std::string& oldText, const std::string& newText, size_t start);
// True when the name (of at least 4 characters) ends with "[0]" or the
// array size is above 1; outEndsWithBracket tells the first case.
bool IsGLSLUniformArray(const char* name, int nameLength, int arraySize, bool* outEndsWithBracket);
