// Deferred lights: each light reads the normals buffer (world-space normal
// in rgb, depth over the far plane in alpha) and accumulates into the light
// buffer. Pass 0: exp2(-light) multiplied in (the buffer starts white); pass
// 1, for HDR cameras: the light added (the buffer starts black).
// Shadowed lights darken their term by the shadow map bound for them: a
// directional light reads its shadows collected on screen; a spot light
// compares the pixel's depth in its map (by the sampler where the device has
// comparison samplers, else itself, as OpenGL ES 2 without shadow samplers
// must), soft ones over four taps; a point light compares the pixel's
// distance over the light's range with the one packed into the RGBA faces
// of its cube map. Shadows fade out towards the shadow distance.
Shader "Hidden/Internal-PrePassLighting" {
    SubShader {
        Pass {
            ZWrite Off Blend DstColor Zero Fog { Mode Off }
            Program "vp" {
                SubProgram "gles " {
Keywords { "SPOT" "SHADOWS_OFF" }
"!!GLES
#define SPOT
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
varying highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
varying highp vec3 xlv_RAY;
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture2D (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture2D (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    gl_FragColor = vec4 (light, 0.0);
#else
    gl_FragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
Keywords { "SPOT" "SHADOWS_OFF" }
"!!GLES3
#version 300 es
#define SPOT
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
out highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
in highp vec3 xlv_RAY;
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    _glesFragColor = vec4 (light, 0.0);
#else
    _glesFragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
Keywords { "SPOT" "SHADOWS_DEPTH" }
"!!GLES
#define SPOT
#define SHADOWS_DEPTH
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
varying highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
varying highp vec3 xlv_RAY;
highp float ShadowCompare (highp vec3 coord)
{
    return texture2D (_ShadowMapTexture, coord.xy).r < coord.z ? _LightShadowData.x : 1.0;
}
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture2D (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture2D (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    gl_FragColor = vec4 (light, 0.0);
#else
    gl_FragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
Keywords { "SPOT" "SHADOWS_DEPTH" }
"!!GLES3
#version 300 es
#define SPOT
#define SHADOWS_DEPTH
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
out highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
in highp vec3 xlv_RAY;
highp float ShadowCompare (highp vec3 coord)
{
    return texture (_ShadowMapTexture, coord.xy).r < coord.z ? _LightShadowData.x : 1.0;
}
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    _glesFragColor = vec4 (light, 0.0);
#else
    _glesFragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
"!!GLES
#define SPOT
#define SHADOWS_DEPTH
#define SHADOWS_NATIVE
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
varying highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
#extension GL_EXT_shadow_samplers : enable
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#ifdef GL_EXT_shadow_samplers
uniform lowp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
varying highp vec3 xlv_RAY;
highp float ShadowCompare (highp vec3 coord)
{
#ifdef GL_EXT_shadow_samplers
    return max (shadow2DEXT (_ShadowMapTexture, coord), _LightShadowData.x);
#else
    return texture2D (_ShadowMapTexture, coord.xy).r < coord.z ? _LightShadowData.x : 1.0;
#endif
}
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture2D (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture2D (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    gl_FragColor = vec4 (light, 0.0);
#else
    gl_FragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
"!!GLES3
#version 300 es
#define SPOT
#define SHADOWS_DEPTH
#define SHADOWS_NATIVE
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
out highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
uniform lowp sampler2DShadow _ShadowMapTexture;
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
in highp vec3 xlv_RAY;
highp float ShadowCompare (highp vec3 coord)
{
    return max (texture (_ShadowMapTexture, coord), _LightShadowData.x);
}
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    _glesFragColor = vec4 (light, 0.0);
#else
    _glesFragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_SOFT" }
"!!GLES
#define SPOT
#define SHADOWS_DEPTH
#define SHADOWS_SOFT
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
varying highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
varying highp vec3 xlv_RAY;
highp float ShadowCompare (highp vec3 coord)
{
    return texture2D (_ShadowMapTexture, coord.xy).r < coord.z ? _LightShadowData.x : 1.0;
}
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture2D (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture2D (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    gl_FragColor = vec4 (light, 0.0);
#else
    gl_FragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_SOFT" }
"!!GLES3
#version 300 es
#define SPOT
#define SHADOWS_DEPTH
#define SHADOWS_SOFT
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
out highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
in highp vec3 xlv_RAY;
highp float ShadowCompare (highp vec3 coord)
{
    return texture (_ShadowMapTexture, coord.xy).r < coord.z ? _LightShadowData.x : 1.0;
}
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    _glesFragColor = vec4 (light, 0.0);
#else
    _glesFragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_SOFT" "SHADOWS_NATIVE" }
"!!GLES
#define SPOT
#define SHADOWS_DEPTH
#define SHADOWS_SOFT
#define SHADOWS_NATIVE
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
varying highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
#extension GL_EXT_shadow_samplers : enable
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#ifdef GL_EXT_shadow_samplers
uniform lowp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
varying highp vec3 xlv_RAY;
highp float ShadowCompare (highp vec3 coord)
{
#ifdef GL_EXT_shadow_samplers
    return max (shadow2DEXT (_ShadowMapTexture, coord), _LightShadowData.x);
#else
    return texture2D (_ShadowMapTexture, coord.xy).r < coord.z ? _LightShadowData.x : 1.0;
#endif
}
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture2D (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture2D (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    gl_FragColor = vec4 (light, 0.0);
#else
    gl_FragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_SOFT" "SHADOWS_NATIVE" }
"!!GLES3
#version 300 es
#define SPOT
#define SHADOWS_DEPTH
#define SHADOWS_SOFT
#define SHADOWS_NATIVE
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
out highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
uniform lowp sampler2DShadow _ShadowMapTexture;
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
in highp vec3 xlv_RAY;
highp float ShadowCompare (highp vec3 coord)
{
    return max (texture (_ShadowMapTexture, coord), _LightShadowData.x);
}
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    _glesFragColor = vec4 (light, 0.0);
#else
    _glesFragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
Keywords { "DIRECTIONAL" "SHADOWS_OFF" }
"!!GLES
#define DIRECTIONAL
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
varying highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
varying highp vec3 xlv_RAY;
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture2D (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture2D (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    gl_FragColor = vec4 (light, 0.0);
#else
    gl_FragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
Keywords { "DIRECTIONAL" "SHADOWS_OFF" }
"!!GLES3
#version 300 es
#define DIRECTIONAL
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
out highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
in highp vec3 xlv_RAY;
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    _glesFragColor = vec4 (light, 0.0);
#else
    _glesFragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" }
"!!GLES
#define DIRECTIONAL
#define SHADOWS_SCREEN
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
varying highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
varying highp vec3 xlv_RAY;
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture2D (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture2D (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    gl_FragColor = vec4 (light, 0.0);
#else
    gl_FragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" }
"!!GLES3
#version 300 es
#define DIRECTIONAL
#define SHADOWS_SCREEN
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
out highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
in highp vec3 xlv_RAY;
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    _glesFragColor = vec4 (light, 0.0);
#else
    _glesFragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
Keywords { "DIRECTIONAL_COOKIE" "SHADOWS_OFF" }
"!!GLES
#define DIRECTIONAL_COOKIE
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
varying highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
varying highp vec3 xlv_RAY;
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture2D (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture2D (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    gl_FragColor = vec4 (light, 0.0);
#else
    gl_FragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
Keywords { "DIRECTIONAL_COOKIE" "SHADOWS_OFF" }
"!!GLES3
#version 300 es
#define DIRECTIONAL_COOKIE
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
out highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
in highp vec3 xlv_RAY;
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    _glesFragColor = vec4 (light, 0.0);
#else
    _glesFragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
Keywords { "DIRECTIONAL_COOKIE" "SHADOWS_SCREEN" }
"!!GLES
#define DIRECTIONAL_COOKIE
#define SHADOWS_SCREEN
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
varying highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
varying highp vec3 xlv_RAY;
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture2D (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture2D (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    gl_FragColor = vec4 (light, 0.0);
#else
    gl_FragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
Keywords { "DIRECTIONAL_COOKIE" "SHADOWS_SCREEN" }
"!!GLES3
#version 300 es
#define DIRECTIONAL_COOKIE
#define SHADOWS_SCREEN
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
out highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
in highp vec3 xlv_RAY;
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    _glesFragColor = vec4 (light, 0.0);
#else
    _glesFragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
Keywords { "POINT" "SHADOWS_OFF" }
"!!GLES
#define POINT
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
varying highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
varying highp vec3 xlv_RAY;
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture2D (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture2D (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    gl_FragColor = vec4 (light, 0.0);
#else
    gl_FragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
Keywords { "POINT" "SHADOWS_OFF" }
"!!GLES3
#version 300 es
#define POINT
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
out highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
in highp vec3 xlv_RAY;
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    _glesFragColor = vec4 (light, 0.0);
#else
    _glesFragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
Keywords { "POINT" "SHADOWS_CUBE" }
"!!GLES
#define POINT
#define SHADOWS_CUBE
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
varying highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
varying highp vec3 xlv_RAY;
highp float CubeCompare (highp vec3 direction, highp float range01)
{
    highp float packedDistance = dot (textureCube (_ShadowMapTexture, direction), vec4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    return packedDistance < range01 ? _LightShadowData.x : 1.0;
}
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture2D (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture2D (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    gl_FragColor = vec4 (light, 0.0);
#else
    gl_FragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
Keywords { "POINT" "SHADOWS_CUBE" }
"!!GLES3
#version 300 es
#define POINT
#define SHADOWS_CUBE
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
out highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
in highp vec3 xlv_RAY;
highp float CubeCompare (highp vec3 direction, highp float range01)
{
    highp float packedDistance = dot (texture (_ShadowMapTexture, direction), vec4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    return packedDistance < range01 ? _LightShadowData.x : 1.0;
}
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    _glesFragColor = vec4 (light, 0.0);
#else
    _glesFragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
Keywords { "POINT" "SHADOWS_CUBE" "SHADOWS_SOFT" }
"!!GLES
#define POINT
#define SHADOWS_CUBE
#define SHADOWS_SOFT
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
varying highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
varying highp vec3 xlv_RAY;
highp float CubeCompare (highp vec3 direction, highp float range01)
{
    highp float packedDistance = dot (textureCube (_ShadowMapTexture, direction), vec4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    return packedDistance < range01 ? _LightShadowData.x : 1.0;
}
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture2D (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture2D (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    gl_FragColor = vec4 (light, 0.0);
#else
    gl_FragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
Keywords { "POINT" "SHADOWS_CUBE" "SHADOWS_SOFT" }
"!!GLES3
#version 300 es
#define POINT
#define SHADOWS_CUBE
#define SHADOWS_SOFT
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
out highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
in highp vec3 xlv_RAY;
highp float CubeCompare (highp vec3 direction, highp float range01)
{
    highp float packedDistance = dot (texture (_ShadowMapTexture, direction), vec4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    return packedDistance < range01 ? _LightShadowData.x : 1.0;
}
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    _glesFragColor = vec4 (light, 0.0);
#else
    _glesFragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
Keywords { "POINT_COOKIE" "SHADOWS_OFF" }
"!!GLES
#define POINT_COOKIE
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
varying highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
varying highp vec3 xlv_RAY;
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture2D (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture2D (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    gl_FragColor = vec4 (light, 0.0);
#else
    gl_FragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
Keywords { "POINT_COOKIE" "SHADOWS_OFF" }
"!!GLES3
#version 300 es
#define POINT_COOKIE
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
out highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
in highp vec3 xlv_RAY;
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    _glesFragColor = vec4 (light, 0.0);
#else
    _glesFragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
Keywords { "POINT_COOKIE" "SHADOWS_CUBE" }
"!!GLES
#define POINT_COOKIE
#define SHADOWS_CUBE
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
varying highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
varying highp vec3 xlv_RAY;
highp float CubeCompare (highp vec3 direction, highp float range01)
{
    highp float packedDistance = dot (textureCube (_ShadowMapTexture, direction), vec4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    return packedDistance < range01 ? _LightShadowData.x : 1.0;
}
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture2D (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture2D (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    gl_FragColor = vec4 (light, 0.0);
#else
    gl_FragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
Keywords { "POINT_COOKIE" "SHADOWS_CUBE" }
"!!GLES3
#version 300 es
#define POINT_COOKIE
#define SHADOWS_CUBE
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
out highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
in highp vec3 xlv_RAY;
highp float CubeCompare (highp vec3 direction, highp float range01)
{
    highp float packedDistance = dot (texture (_ShadowMapTexture, direction), vec4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    return packedDistance < range01 ? _LightShadowData.x : 1.0;
}
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    _glesFragColor = vec4 (light, 0.0);
#else
    _glesFragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
Keywords { "POINT_COOKIE" "SHADOWS_CUBE" "SHADOWS_SOFT" }
"!!GLES
#define POINT_COOKIE
#define SHADOWS_CUBE
#define SHADOWS_SOFT
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
varying highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
varying highp vec3 xlv_RAY;
highp float CubeCompare (highp vec3 direction, highp float range01)
{
    highp float packedDistance = dot (textureCube (_ShadowMapTexture, direction), vec4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    return packedDistance < range01 ? _LightShadowData.x : 1.0;
}
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture2D (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture2D (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    gl_FragColor = vec4 (light, 0.0);
#else
    gl_FragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
Keywords { "POINT_COOKIE" "SHADOWS_CUBE" "SHADOWS_SOFT" }
"!!GLES3
#version 300 es
#define POINT_COOKIE
#define SHADOWS_CUBE
#define SHADOWS_SOFT
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
out highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
in highp vec3 xlv_RAY;
highp float CubeCompare (highp vec3 direction, highp float range01)
{
    highp float packedDistance = dot (texture (_ShadowMapTexture, direction), vec4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    return packedDistance < range01 ? _LightShadowData.x : 1.0;
}
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    _glesFragColor = vec4 (light, 0.0);
#else
    _glesFragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
            }
        }
        Pass {
            ZWrite Off Blend One One Fog { Mode Off }
            Program "vp" {
                SubProgram "gles " {
Keywords { "SPOT" "SHADOWS_OFF" }
"!!GLES
#define SPOT
#define HDR_PASS
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
varying highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
varying highp vec3 xlv_RAY;
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture2D (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture2D (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    gl_FragColor = vec4 (light, 0.0);
#else
    gl_FragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
Keywords { "SPOT" "SHADOWS_OFF" }
"!!GLES3
#version 300 es
#define SPOT
#define HDR_PASS
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
out highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
in highp vec3 xlv_RAY;
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    _glesFragColor = vec4 (light, 0.0);
#else
    _glesFragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
Keywords { "SPOT" "SHADOWS_DEPTH" }
"!!GLES
#define SPOT
#define SHADOWS_DEPTH
#define HDR_PASS
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
varying highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
varying highp vec3 xlv_RAY;
highp float ShadowCompare (highp vec3 coord)
{
    return texture2D (_ShadowMapTexture, coord.xy).r < coord.z ? _LightShadowData.x : 1.0;
}
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture2D (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture2D (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    gl_FragColor = vec4 (light, 0.0);
#else
    gl_FragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
Keywords { "SPOT" "SHADOWS_DEPTH" }
"!!GLES3
#version 300 es
#define SPOT
#define SHADOWS_DEPTH
#define HDR_PASS
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
out highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
in highp vec3 xlv_RAY;
highp float ShadowCompare (highp vec3 coord)
{
    return texture (_ShadowMapTexture, coord.xy).r < coord.z ? _LightShadowData.x : 1.0;
}
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    _glesFragColor = vec4 (light, 0.0);
#else
    _glesFragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
"!!GLES
#define SPOT
#define SHADOWS_DEPTH
#define SHADOWS_NATIVE
#define HDR_PASS
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
varying highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
#extension GL_EXT_shadow_samplers : enable
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#ifdef GL_EXT_shadow_samplers
uniform lowp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
varying highp vec3 xlv_RAY;
highp float ShadowCompare (highp vec3 coord)
{
#ifdef GL_EXT_shadow_samplers
    return max (shadow2DEXT (_ShadowMapTexture, coord), _LightShadowData.x);
#else
    return texture2D (_ShadowMapTexture, coord.xy).r < coord.z ? _LightShadowData.x : 1.0;
#endif
}
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture2D (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture2D (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    gl_FragColor = vec4 (light, 0.0);
#else
    gl_FragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
"!!GLES3
#version 300 es
#define SPOT
#define SHADOWS_DEPTH
#define SHADOWS_NATIVE
#define HDR_PASS
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
out highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
uniform lowp sampler2DShadow _ShadowMapTexture;
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
in highp vec3 xlv_RAY;
highp float ShadowCompare (highp vec3 coord)
{
    return max (texture (_ShadowMapTexture, coord), _LightShadowData.x);
}
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    _glesFragColor = vec4 (light, 0.0);
#else
    _glesFragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_SOFT" }
"!!GLES
#define SPOT
#define SHADOWS_DEPTH
#define SHADOWS_SOFT
#define HDR_PASS
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
varying highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
varying highp vec3 xlv_RAY;
highp float ShadowCompare (highp vec3 coord)
{
    return texture2D (_ShadowMapTexture, coord.xy).r < coord.z ? _LightShadowData.x : 1.0;
}
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture2D (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture2D (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    gl_FragColor = vec4 (light, 0.0);
#else
    gl_FragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_SOFT" }
"!!GLES3
#version 300 es
#define SPOT
#define SHADOWS_DEPTH
#define SHADOWS_SOFT
#define HDR_PASS
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
out highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
in highp vec3 xlv_RAY;
highp float ShadowCompare (highp vec3 coord)
{
    return texture (_ShadowMapTexture, coord.xy).r < coord.z ? _LightShadowData.x : 1.0;
}
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    _glesFragColor = vec4 (light, 0.0);
#else
    _glesFragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_SOFT" "SHADOWS_NATIVE" }
"!!GLES
#define SPOT
#define SHADOWS_DEPTH
#define SHADOWS_SOFT
#define SHADOWS_NATIVE
#define HDR_PASS
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
varying highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
#extension GL_EXT_shadow_samplers : enable
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#ifdef GL_EXT_shadow_samplers
uniform lowp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
varying highp vec3 xlv_RAY;
highp float ShadowCompare (highp vec3 coord)
{
#ifdef GL_EXT_shadow_samplers
    return max (shadow2DEXT (_ShadowMapTexture, coord), _LightShadowData.x);
#else
    return texture2D (_ShadowMapTexture, coord.xy).r < coord.z ? _LightShadowData.x : 1.0;
#endif
}
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture2D (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture2D (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    gl_FragColor = vec4 (light, 0.0);
#else
    gl_FragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_SOFT" "SHADOWS_NATIVE" }
"!!GLES3
#version 300 es
#define SPOT
#define SHADOWS_DEPTH
#define SHADOWS_SOFT
#define SHADOWS_NATIVE
#define HDR_PASS
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
out highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
uniform lowp sampler2DShadow _ShadowMapTexture;
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
in highp vec3 xlv_RAY;
highp float ShadowCompare (highp vec3 coord)
{
    return max (texture (_ShadowMapTexture, coord), _LightShadowData.x);
}
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    _glesFragColor = vec4 (light, 0.0);
#else
    _glesFragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
Keywords { "DIRECTIONAL" "SHADOWS_OFF" }
"!!GLES
#define DIRECTIONAL
#define HDR_PASS
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
varying highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
varying highp vec3 xlv_RAY;
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture2D (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture2D (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    gl_FragColor = vec4 (light, 0.0);
#else
    gl_FragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
Keywords { "DIRECTIONAL" "SHADOWS_OFF" }
"!!GLES3
#version 300 es
#define DIRECTIONAL
#define HDR_PASS
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
out highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
in highp vec3 xlv_RAY;
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    _glesFragColor = vec4 (light, 0.0);
#else
    _glesFragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" }
"!!GLES
#define DIRECTIONAL
#define SHADOWS_SCREEN
#define HDR_PASS
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
varying highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
varying highp vec3 xlv_RAY;
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture2D (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture2D (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    gl_FragColor = vec4 (light, 0.0);
#else
    gl_FragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" }
"!!GLES3
#version 300 es
#define DIRECTIONAL
#define SHADOWS_SCREEN
#define HDR_PASS
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
out highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
in highp vec3 xlv_RAY;
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    _glesFragColor = vec4 (light, 0.0);
#else
    _glesFragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
Keywords { "DIRECTIONAL_COOKIE" "SHADOWS_OFF" }
"!!GLES
#define DIRECTIONAL_COOKIE
#define HDR_PASS
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
varying highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
varying highp vec3 xlv_RAY;
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture2D (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture2D (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    gl_FragColor = vec4 (light, 0.0);
#else
    gl_FragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
Keywords { "DIRECTIONAL_COOKIE" "SHADOWS_OFF" }
"!!GLES3
#version 300 es
#define DIRECTIONAL_COOKIE
#define HDR_PASS
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
out highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
in highp vec3 xlv_RAY;
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    _glesFragColor = vec4 (light, 0.0);
#else
    _glesFragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
Keywords { "DIRECTIONAL_COOKIE" "SHADOWS_SCREEN" }
"!!GLES
#define DIRECTIONAL_COOKIE
#define SHADOWS_SCREEN
#define HDR_PASS
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
varying highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
varying highp vec3 xlv_RAY;
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture2D (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture2D (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    gl_FragColor = vec4 (light, 0.0);
#else
    gl_FragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
Keywords { "DIRECTIONAL_COOKIE" "SHADOWS_SCREEN" }
"!!GLES3
#version 300 es
#define DIRECTIONAL_COOKIE
#define SHADOWS_SCREEN
#define HDR_PASS
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
out highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
in highp vec3 xlv_RAY;
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    _glesFragColor = vec4 (light, 0.0);
#else
    _glesFragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
Keywords { "POINT" "SHADOWS_OFF" }
"!!GLES
#define POINT
#define HDR_PASS
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
varying highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
varying highp vec3 xlv_RAY;
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture2D (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture2D (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    gl_FragColor = vec4 (light, 0.0);
#else
    gl_FragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
Keywords { "POINT" "SHADOWS_OFF" }
"!!GLES3
#version 300 es
#define POINT
#define HDR_PASS
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
out highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
in highp vec3 xlv_RAY;
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    _glesFragColor = vec4 (light, 0.0);
#else
    _glesFragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
Keywords { "POINT" "SHADOWS_CUBE" }
"!!GLES
#define POINT
#define SHADOWS_CUBE
#define HDR_PASS
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
varying highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
varying highp vec3 xlv_RAY;
highp float CubeCompare (highp vec3 direction, highp float range01)
{
    highp float packedDistance = dot (textureCube (_ShadowMapTexture, direction), vec4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    return packedDistance < range01 ? _LightShadowData.x : 1.0;
}
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture2D (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture2D (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    gl_FragColor = vec4 (light, 0.0);
#else
    gl_FragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
Keywords { "POINT" "SHADOWS_CUBE" }
"!!GLES3
#version 300 es
#define POINT
#define SHADOWS_CUBE
#define HDR_PASS
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
out highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
in highp vec3 xlv_RAY;
highp float CubeCompare (highp vec3 direction, highp float range01)
{
    highp float packedDistance = dot (texture (_ShadowMapTexture, direction), vec4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    return packedDistance < range01 ? _LightShadowData.x : 1.0;
}
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    _glesFragColor = vec4 (light, 0.0);
#else
    _glesFragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
Keywords { "POINT" "SHADOWS_CUBE" "SHADOWS_SOFT" }
"!!GLES
#define POINT
#define SHADOWS_CUBE
#define SHADOWS_SOFT
#define HDR_PASS
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
varying highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
varying highp vec3 xlv_RAY;
highp float CubeCompare (highp vec3 direction, highp float range01)
{
    highp float packedDistance = dot (textureCube (_ShadowMapTexture, direction), vec4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    return packedDistance < range01 ? _LightShadowData.x : 1.0;
}
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture2D (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture2D (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    gl_FragColor = vec4 (light, 0.0);
#else
    gl_FragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
Keywords { "POINT" "SHADOWS_CUBE" "SHADOWS_SOFT" }
"!!GLES3
#version 300 es
#define POINT
#define SHADOWS_CUBE
#define SHADOWS_SOFT
#define HDR_PASS
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
out highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
in highp vec3 xlv_RAY;
highp float CubeCompare (highp vec3 direction, highp float range01)
{
    highp float packedDistance = dot (texture (_ShadowMapTexture, direction), vec4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    return packedDistance < range01 ? _LightShadowData.x : 1.0;
}
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    _glesFragColor = vec4 (light, 0.0);
#else
    _glesFragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
Keywords { "POINT_COOKIE" "SHADOWS_OFF" }
"!!GLES
#define POINT_COOKIE
#define HDR_PASS
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
varying highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
varying highp vec3 xlv_RAY;
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture2D (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture2D (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    gl_FragColor = vec4 (light, 0.0);
#else
    gl_FragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
Keywords { "POINT_COOKIE" "SHADOWS_OFF" }
"!!GLES3
#version 300 es
#define POINT_COOKIE
#define HDR_PASS
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
out highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
in highp vec3 xlv_RAY;
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    _glesFragColor = vec4 (light, 0.0);
#else
    _glesFragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
Keywords { "POINT_COOKIE" "SHADOWS_CUBE" }
"!!GLES
#define POINT_COOKIE
#define SHADOWS_CUBE
#define HDR_PASS
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
varying highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
varying highp vec3 xlv_RAY;
highp float CubeCompare (highp vec3 direction, highp float range01)
{
    highp float packedDistance = dot (textureCube (_ShadowMapTexture, direction), vec4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    return packedDistance < range01 ? _LightShadowData.x : 1.0;
}
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture2D (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture2D (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    gl_FragColor = vec4 (light, 0.0);
#else
    gl_FragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
Keywords { "POINT_COOKIE" "SHADOWS_CUBE" }
"!!GLES3
#version 300 es
#define POINT_COOKIE
#define SHADOWS_CUBE
#define HDR_PASS
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
out highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
in highp vec3 xlv_RAY;
highp float CubeCompare (highp vec3 direction, highp float range01)
{
    highp float packedDistance = dot (texture (_ShadowMapTexture, direction), vec4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    return packedDistance < range01 ? _LightShadowData.x : 1.0;
}
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    _glesFragColor = vec4 (light, 0.0);
#else
    _glesFragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
Keywords { "POINT_COOKIE" "SHADOWS_CUBE" "SHADOWS_SOFT" }
"!!GLES
#define POINT_COOKIE
#define SHADOWS_CUBE
#define SHADOWS_SOFT
#define HDR_PASS
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
varying highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
varying highp vec3 xlv_RAY;
highp float CubeCompare (highp vec3 direction, highp float range01)
{
    highp float packedDistance = dot (textureCube (_ShadowMapTexture, direction), vec4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    return packedDistance < range01 ? _LightShadowData.x : 1.0;
}
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture2D (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture2D (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    gl_FragColor = vec4 (light, 0.0);
#else
    gl_FragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
Keywords { "POINT_COOKIE" "SHADOWS_CUBE" "SHADOWS_SOFT" }
"!!GLES3
#version 300 es
#define POINT_COOKIE
#define SHADOWS_CUBE
#define SHADOWS_SOFT
#define HDR_PASS
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
uniform highp vec4 _ProjectionParams;
out highp vec3 xlv_RAY;
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
highp vec3 QuadRay (highp vec3 corner)
{
    highp float n = _ProjectionParams.y;
    highp float f = _ProjectionParams.z;
    highp float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    highp float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return vec3 (corner.xy / depth, 1.0);
}
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3 (1.0, 1.0, -1.0);
    xlv_RAY = mix (viewPosition, QuadRay (_glesNormal), _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ScreenParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvan_ShadowFadeCenterAndType;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
in highp vec3 xlv_RAY;
highp float CubeCompare (highp vec3 direction, highp float range01)
{
    highp float packedDistance = dot (texture (_ShadowMapTexture, direction), vec4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    return packedDistance < range01 ? _LightShadowData.x : 1.0;
}
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec4 stored = texture (_CameraNormalsTexture, uv);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
#endif
#if defined(SHADOWS_SCREEN)
    highp float shadow = texture (_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 shadowCoord = _World2Shadow * vec4 (world, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (ShadowCompare (coord + _ShadowOffsets0.xyz) + ShadowCompare (coord + _ShadowOffsets1.xyz) +
                                 ShadowCompare (coord + _ShadowOffsets2.xyz) + ShadowCompare (coord + _ShadowOffsets3.xyz));
#else
    highp float shadow = ShadowCompare (coord);
#endif
#elif defined(SHADOWS_CUBE)
    highp vec3 fromLight = -offset;
    highp float range01 = length (fromLight) * sqrt (_LightPos.w) * 0.97;
#if defined(SHADOWS_SOFT)
    highp float shadow = 0.25 * (CubeCompare (fromLight + vec3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01) +
                                 CubeCompare (fromLight + vec3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01));
#else
    highp float shadow = CubeCompare (fromLight, range01);
#endif
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
    highp float fade = clamp (length (world - orvan_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
#ifdef HDR_PASS
    _glesFragColor = vec4 (light, 0.0);
#else
    _glesFragColor = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
