# Writes the sources of a level of COUNT lit mesh renderers for the data
# builder into OUT: the global managers, a camera looking down at a grid of
# cubes (48 a row), a directional light and two point lights over the grid,
# and the cubes' diffuse material.
#   cmake -DCOUNT=1536 -DOUT=<folder> -P RendererLevel.cmake
if(NOT DEFINED COUNT OR NOT DEFINED OUT)
  message(FATAL_ERROR "RendererLevel.cmake needs COUNT and OUT")
endif()
file(MAKE_DIRECTORY ${OUT})

set(managers PlayerSettings InputManager TagManager AudioManager ScriptMapper ScriptRuntimeManager
             GraphicsSettings TimeManager DelayedCallManager PhysicsManager BuildSettings QualitySettings
             ResourceManager NetworkManager MasterServerInterface NavMeshLayers Physics2DSettings)
set(text "{ \"file\": \"mainData\", \"objects\": [\n")
foreach(manager IN LISTS managers)
  if(manager STREQUAL "ScriptRuntimeManager")
    string(APPEND text "  { \"class\": \"ScriptRuntimeManager\", \"fields\": { \"m_AssemblyNames\": [\"OrvanEngine.dll\"] } },\n")
  else()
    string(APPEND text "  { \"class\": \"${manager}\" },\n")
  endif()
endforeach()
string(APPEND text [=[
  { "class": "SceneSettings" }, { "class": "RenderSettings", "fields": { "m_AmbientLight": [0.2, 0.2, 0.2, 1] } },
  { "class": "HaloManager" }, { "class": "LightmapSettings" }, { "class": "NavMeshSettings" },
  { "name": "Grey/Material", "class": "Material",
    "fields": { "m_Name": "Grey", "m_Shader": { "file": "Resources/orvan_builtin_extra", "object": "Normal-Diffuse.shader" },
                "m_SavedProperties": { "m_Colors": [["_Color", [0.7, 0.7, 0.7, 1]]] } } },
  { "gameObject": "Camera", "position": [0, 115, -10], "rotation": { "euler": [85, 0, 0] },
    "components": [{ "class": "Camera", "fields": { "m_ClearFlags": 2, "m_BackGroundColor": [0.1, 0.1, 0.1, 1], "far clip plane": 300 } }] },
  { "gameObject": "Sun", "rotation": { "euler": [50, 30, 0] }, "components": [{ "class": "Light", "fields": { "m_Type": 1 } }] },
  { "gameObject": "LampA", "position": [-18, 4, 0], "components": [{ "class": "Light", "fields": { "m_Type": 2, "m_Range": 20, "m_Color": [1, 0.6, 0.3, 1] } }] },
  { "gameObject": "LampB", "position": [18, 4, 0], "components": [{ "class": "Light", "fields": { "m_Type": 2, "m_Range": 20, "m_Color": [0.3, 0.6, 1, 1] } }] }]=])
math(EXPR last "${COUNT} - 1")
foreach(i RANGE ${last})
  math(EXPR column "${i} % 48")
  math(EXPR row "${i} / 48")
  # 1.5 units apart, centred on the origin; written in tenths.
  math(EXPR x10 "${column} * 15 - 353")
  math(EXPR z10 "${row} * 15 - 233")
  foreach(axis x z)
    set(value ${${axis}10})
    set(sign "")
    if(value LESS 0)
      set(sign "-")
      math(EXPR value "0 - ${value}")
    endif()
    math(EXPR whole "${value} / 10")
    math(EXPR tenth "${value} % 10")
    set(${axis} "${sign}${whole}.${tenth}")
  endforeach()
  string(APPEND text ",\n  { \"gameObject\": \"Cube${i}\", \"position\": [${x}, 0, ${z}], \"scale\": [0.8, 0.8, 0.8], \"components\": [\n"
                     "    { \"class\": \"MeshFilter\", \"fields\": { \"m_Mesh\": { \"file\": \"library/orvan default resources\", \"object\": \"Cube.fbx/Mesh\" } } },\n"
                     "    { \"class\": \"MeshRenderer\", \"fields\": { \"m_Materials\": [\"Grey/Material\"] } }] }")
endforeach()
string(APPEND text "\n] }\n")
file(WRITE ${OUT}/mainData.json "${text}")

file(WRITE ${OUT}/build.json [=[{ "files": ["mainData.json"],
  "shared": ["BuiltinResources/orvan default resources.json", "BuiltinResources/orvan_builtin_extra.json"] }
]=])
