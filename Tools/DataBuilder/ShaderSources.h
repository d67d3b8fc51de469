#pragma once
#include <functional>
#include <string>
#include <vector>

class Shader;
class ScriptMapper;

// One shader object of the build, with where its text came from: the file
// named by {"$file": ...} (relative to the data folder), else the source
// file and the line of the inline text.
struct ShaderToBuild {
    Shader* shader = nullptr;
    std::string textFile;
    int firstLine = 1;  // the line of textFile the text's first line is on
};

// Parses every shader that has a text on the builder's device (renderer
// type 4, whose programs always create) with the baked flag clear, so that
// the shaders its Fallback, UsePass and Dependency clauses name fill its
// m_Dependencies (the stored form then says baked). Each shader enters the
// script mapper under the name its text declares, before any is resolved.
// An error entry of a parse raises BuildError at the text's file and line,
// and so does a text that gives no runtime shader even on that device.
// After each parse checkLog raises what the engine logged as an error for
// that shader. Shaders without a text are left as they are.
void BuildShaders(const std::vector<ShaderToBuild>& shaders, ScriptMapper& mapper,
                  const std::function<void(const ShaderToBuild&)>& checkLog);
