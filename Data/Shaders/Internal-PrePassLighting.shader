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
                SubProgram "metal " {
                    Keywords { "SPOT" "SHADOWS_OFF" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    ConstBuffer "$Globals" 160
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [glstate_matrix_modelview0]
                    Vector 128 [_LightAsQuad] 1
                    Vector 144 [_ProjectionParams]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 glstate_matrix_modelview0;
  float _LightAsQuad;
  float4 _ProjectionParams;
};
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
float3 QuadRay (float3 corner, constant xlatMtlShaderUniform& _mtl_u)
{
    float n = _mtl_u._ProjectionParams.y;
    float f = _mtl_u._ProjectionParams.z;
    float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return float3 (corner.xy / depth, 1.0);
}
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    float3 viewPosition = (_mtl_u.glstate_matrix_modelview0 * _mtl_i._glesVertex).xyz * float3 (1.0, 1.0, -1.0);
    _mtl_o.xlv_RAY = mix (viewPosition, QuadRay (_mtl_i._glesNormal, _mtl_u), _mtl_u._LightAsQuad);
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    ConstBuffer "$Globals" 160
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [glstate_matrix_modelview0]
                    Vector 128 [_LightAsQuad] 1
                    Vector 144 [_ProjectionParams]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 glstate_matrix_modelview0;
  float _LightAsQuad;
  float4 _ProjectionParams;
};
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
float3 QuadRay (float3 corner, constant xlatMtlShaderUniform& _mtl_u)
{
    float n = _mtl_u._ProjectionParams.y;
    float f = _mtl_u._ProjectionParams.z;
    float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return float3 (corner.xy / depth, 1.0);
}
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    float3 viewPosition = (_mtl_u.glstate_matrix_modelview0 * _mtl_i._glesVertex).xyz * float3 (1.0, 1.0, -1.0);
    _mtl_o.xlv_RAY = mix (viewPosition, QuadRay (_mtl_i._glesNormal, _mtl_u), _mtl_u._LightAsQuad);
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    ConstBuffer "$Globals" 160
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [glstate_matrix_modelview0]
                    Vector 128 [_LightAsQuad] 1
                    Vector 144 [_ProjectionParams]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 glstate_matrix_modelview0;
  float _LightAsQuad;
  float4 _ProjectionParams;
};
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
float3 QuadRay (float3 corner, constant xlatMtlShaderUniform& _mtl_u)
{
    float n = _mtl_u._ProjectionParams.y;
    float f = _mtl_u._ProjectionParams.z;
    float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return float3 (corner.xy / depth, 1.0);
}
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    float3 viewPosition = (_mtl_u.glstate_matrix_modelview0 * _mtl_i._glesVertex).xyz * float3 (1.0, 1.0, -1.0);
    _mtl_o.xlv_RAY = mix (viewPosition, QuadRay (_mtl_i._glesNormal, _mtl_u), _mtl_u._LightAsQuad);
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_SOFT" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    ConstBuffer "$Globals" 160
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [glstate_matrix_modelview0]
                    Vector 128 [_LightAsQuad] 1
                    Vector 144 [_ProjectionParams]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 glstate_matrix_modelview0;
  float _LightAsQuad;
  float4 _ProjectionParams;
};
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
float3 QuadRay (float3 corner, constant xlatMtlShaderUniform& _mtl_u)
{
    float n = _mtl_u._ProjectionParams.y;
    float f = _mtl_u._ProjectionParams.z;
    float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return float3 (corner.xy / depth, 1.0);
}
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    float3 viewPosition = (_mtl_u.glstate_matrix_modelview0 * _mtl_i._glesVertex).xyz * float3 (1.0, 1.0, -1.0);
    _mtl_o.xlv_RAY = mix (viewPosition, QuadRay (_mtl_i._glesNormal, _mtl_u), _mtl_u._LightAsQuad);
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_SOFT" "SHADOWS_NATIVE" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    ConstBuffer "$Globals" 160
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [glstate_matrix_modelview0]
                    Vector 128 [_LightAsQuad] 1
                    Vector 144 [_ProjectionParams]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 glstate_matrix_modelview0;
  float _LightAsQuad;
  float4 _ProjectionParams;
};
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
float3 QuadRay (float3 corner, constant xlatMtlShaderUniform& _mtl_u)
{
    float n = _mtl_u._ProjectionParams.y;
    float f = _mtl_u._ProjectionParams.z;
    float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return float3 (corner.xy / depth, 1.0);
}
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    float3 viewPosition = (_mtl_u.glstate_matrix_modelview0 * _mtl_i._glesVertex).xyz * float3 (1.0, 1.0, -1.0);
    _mtl_o.xlv_RAY = mix (viewPosition, QuadRay (_mtl_i._glesNormal, _mtl_u), _mtl_u._LightAsQuad);
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "DIRECTIONAL" "SHADOWS_OFF" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    ConstBuffer "$Globals" 160
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [glstate_matrix_modelview0]
                    Vector 128 [_LightAsQuad] 1
                    Vector 144 [_ProjectionParams]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 glstate_matrix_modelview0;
  float _LightAsQuad;
  float4 _ProjectionParams;
};
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
float3 QuadRay (float3 corner, constant xlatMtlShaderUniform& _mtl_u)
{
    float n = _mtl_u._ProjectionParams.y;
    float f = _mtl_u._ProjectionParams.z;
    float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return float3 (corner.xy / depth, 1.0);
}
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    float3 viewPosition = (_mtl_u.glstate_matrix_modelview0 * _mtl_i._glesVertex).xyz * float3 (1.0, 1.0, -1.0);
    _mtl_o.xlv_RAY = mix (viewPosition, QuadRay (_mtl_i._glesNormal, _mtl_u), _mtl_u._LightAsQuad);
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    ConstBuffer "$Globals" 160
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [glstate_matrix_modelview0]
                    Vector 128 [_LightAsQuad] 1
                    Vector 144 [_ProjectionParams]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 glstate_matrix_modelview0;
  float _LightAsQuad;
  float4 _ProjectionParams;
};
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
float3 QuadRay (float3 corner, constant xlatMtlShaderUniform& _mtl_u)
{
    float n = _mtl_u._ProjectionParams.y;
    float f = _mtl_u._ProjectionParams.z;
    float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return float3 (corner.xy / depth, 1.0);
}
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    float3 viewPosition = (_mtl_u.glstate_matrix_modelview0 * _mtl_i._glesVertex).xyz * float3 (1.0, 1.0, -1.0);
    _mtl_o.xlv_RAY = mix (viewPosition, QuadRay (_mtl_i._glesNormal, _mtl_u), _mtl_u._LightAsQuad);
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "DIRECTIONAL_COOKIE" "SHADOWS_OFF" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    ConstBuffer "$Globals" 160
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [glstate_matrix_modelview0]
                    Vector 128 [_LightAsQuad] 1
                    Vector 144 [_ProjectionParams]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 glstate_matrix_modelview0;
  float _LightAsQuad;
  float4 _ProjectionParams;
};
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
float3 QuadRay (float3 corner, constant xlatMtlShaderUniform& _mtl_u)
{
    float n = _mtl_u._ProjectionParams.y;
    float f = _mtl_u._ProjectionParams.z;
    float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return float3 (corner.xy / depth, 1.0);
}
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    float3 viewPosition = (_mtl_u.glstate_matrix_modelview0 * _mtl_i._glesVertex).xyz * float3 (1.0, 1.0, -1.0);
    _mtl_o.xlv_RAY = mix (viewPosition, QuadRay (_mtl_i._glesNormal, _mtl_u), _mtl_u._LightAsQuad);
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "DIRECTIONAL_COOKIE" "SHADOWS_SCREEN" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    ConstBuffer "$Globals" 160
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [glstate_matrix_modelview0]
                    Vector 128 [_LightAsQuad] 1
                    Vector 144 [_ProjectionParams]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 glstate_matrix_modelview0;
  float _LightAsQuad;
  float4 _ProjectionParams;
};
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
float3 QuadRay (float3 corner, constant xlatMtlShaderUniform& _mtl_u)
{
    float n = _mtl_u._ProjectionParams.y;
    float f = _mtl_u._ProjectionParams.z;
    float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return float3 (corner.xy / depth, 1.0);
}
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    float3 viewPosition = (_mtl_u.glstate_matrix_modelview0 * _mtl_i._glesVertex).xyz * float3 (1.0, 1.0, -1.0);
    _mtl_o.xlv_RAY = mix (viewPosition, QuadRay (_mtl_i._glesNormal, _mtl_u), _mtl_u._LightAsQuad);
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "POINT" "SHADOWS_OFF" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    ConstBuffer "$Globals" 160
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [glstate_matrix_modelview0]
                    Vector 128 [_LightAsQuad] 1
                    Vector 144 [_ProjectionParams]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 glstate_matrix_modelview0;
  float _LightAsQuad;
  float4 _ProjectionParams;
};
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
float3 QuadRay (float3 corner, constant xlatMtlShaderUniform& _mtl_u)
{
    float n = _mtl_u._ProjectionParams.y;
    float f = _mtl_u._ProjectionParams.z;
    float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return float3 (corner.xy / depth, 1.0);
}
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    float3 viewPosition = (_mtl_u.glstate_matrix_modelview0 * _mtl_i._glesVertex).xyz * float3 (1.0, 1.0, -1.0);
    _mtl_o.xlv_RAY = mix (viewPosition, QuadRay (_mtl_i._glesNormal, _mtl_u), _mtl_u._LightAsQuad);
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "POINT" "SHADOWS_CUBE" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    ConstBuffer "$Globals" 160
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [glstate_matrix_modelview0]
                    Vector 128 [_LightAsQuad] 1
                    Vector 144 [_ProjectionParams]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 glstate_matrix_modelview0;
  float _LightAsQuad;
  float4 _ProjectionParams;
};
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
float3 QuadRay (float3 corner, constant xlatMtlShaderUniform& _mtl_u)
{
    float n = _mtl_u._ProjectionParams.y;
    float f = _mtl_u._ProjectionParams.z;
    float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return float3 (corner.xy / depth, 1.0);
}
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    float3 viewPosition = (_mtl_u.glstate_matrix_modelview0 * _mtl_i._glesVertex).xyz * float3 (1.0, 1.0, -1.0);
    _mtl_o.xlv_RAY = mix (viewPosition, QuadRay (_mtl_i._glesNormal, _mtl_u), _mtl_u._LightAsQuad);
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "POINT" "SHADOWS_CUBE" "SHADOWS_SOFT" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    ConstBuffer "$Globals" 160
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [glstate_matrix_modelview0]
                    Vector 128 [_LightAsQuad] 1
                    Vector 144 [_ProjectionParams]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 glstate_matrix_modelview0;
  float _LightAsQuad;
  float4 _ProjectionParams;
};
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
float3 QuadRay (float3 corner, constant xlatMtlShaderUniform& _mtl_u)
{
    float n = _mtl_u._ProjectionParams.y;
    float f = _mtl_u._ProjectionParams.z;
    float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return float3 (corner.xy / depth, 1.0);
}
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    float3 viewPosition = (_mtl_u.glstate_matrix_modelview0 * _mtl_i._glesVertex).xyz * float3 (1.0, 1.0, -1.0);
    _mtl_o.xlv_RAY = mix (viewPosition, QuadRay (_mtl_i._glesNormal, _mtl_u), _mtl_u._LightAsQuad);
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "POINT_COOKIE" "SHADOWS_OFF" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    ConstBuffer "$Globals" 160
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [glstate_matrix_modelview0]
                    Vector 128 [_LightAsQuad] 1
                    Vector 144 [_ProjectionParams]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 glstate_matrix_modelview0;
  float _LightAsQuad;
  float4 _ProjectionParams;
};
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
float3 QuadRay (float3 corner, constant xlatMtlShaderUniform& _mtl_u)
{
    float n = _mtl_u._ProjectionParams.y;
    float f = _mtl_u._ProjectionParams.z;
    float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return float3 (corner.xy / depth, 1.0);
}
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    float3 viewPosition = (_mtl_u.glstate_matrix_modelview0 * _mtl_i._glesVertex).xyz * float3 (1.0, 1.0, -1.0);
    _mtl_o.xlv_RAY = mix (viewPosition, QuadRay (_mtl_i._glesNormal, _mtl_u), _mtl_u._LightAsQuad);
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "POINT_COOKIE" "SHADOWS_CUBE" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    ConstBuffer "$Globals" 160
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [glstate_matrix_modelview0]
                    Vector 128 [_LightAsQuad] 1
                    Vector 144 [_ProjectionParams]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 glstate_matrix_modelview0;
  float _LightAsQuad;
  float4 _ProjectionParams;
};
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
float3 QuadRay (float3 corner, constant xlatMtlShaderUniform& _mtl_u)
{
    float n = _mtl_u._ProjectionParams.y;
    float f = _mtl_u._ProjectionParams.z;
    float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return float3 (corner.xy / depth, 1.0);
}
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    float3 viewPosition = (_mtl_u.glstate_matrix_modelview0 * _mtl_i._glesVertex).xyz * float3 (1.0, 1.0, -1.0);
    _mtl_o.xlv_RAY = mix (viewPosition, QuadRay (_mtl_i._glesNormal, _mtl_u), _mtl_u._LightAsQuad);
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "POINT_COOKIE" "SHADOWS_CUBE" "SHADOWS_SOFT" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    ConstBuffer "$Globals" 160
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [glstate_matrix_modelview0]
                    Vector 128 [_LightAsQuad] 1
                    Vector 144 [_ProjectionParams]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 glstate_matrix_modelview0;
  float _LightAsQuad;
  float4 _ProjectionParams;
};
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
float3 QuadRay (float3 corner, constant xlatMtlShaderUniform& _mtl_u)
{
    float n = _mtl_u._ProjectionParams.y;
    float f = _mtl_u._ProjectionParams.z;
    float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return float3 (corner.xy / depth, 1.0);
}
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    float3 viewPosition = (_mtl_u.glstate_matrix_modelview0 * _mtl_i._glesVertex).xyz * float3 (1.0, 1.0, -1.0);
    _mtl_o.xlv_RAY = mix (viewPosition, QuadRay (_mtl_i._glesNormal, _mtl_u), _mtl_u._LightAsQuad);
  return _mtl_o;
}
"
                }
            }
            Program "fp" {
                SubProgram "metal " {
                    Keywords { "SPOT" "SHADOWS_OFF" }
                    ConstBuffer "$Globals" 144
                    Vector 0 [_ProjectionParams]
                    Vector 16 [_ScreenParams]
                    Matrix 32 [_CameraToWorld]
                    Vector 96 [_LightPos]
                    Vector 112 [_LightDir]
                    Vector 128 [_LightColor]
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 gl_FragCoord [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _ProjectionParams;
  float4 _ScreenParams;
  float4x4 _CameraToWorld;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _CameraNormalsTexture [[texture(0)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    float2 uv = _mtl_i.gl_FragCoord.xy / _mtl_u._ScreenParams.xy;
    float4 stored = _CameraNormalsTexture.sample(_mtlsmp__CameraNormalsTexture,  uv);
    float3 normal = normalize (stored.xyz * 2.0 - 1.0);
    float depth = stored.w * _mtl_u._ProjectionParams.z;
    float3 viewPosition = _mtl_i.xlv_RAY * (depth / max (_mtl_i.xlv_RAY.z, 0.0001));
    float3 world = (_mtl_u._CameraToWorld * float4 (viewPosition, 1.0)).xyz;
    float3 offset = _mtl_u._LightPos.xyz - world;
    float attenuation = clamp (1.0 - dot (offset, offset) * _mtl_u._LightPos.w, 0.0, 1.0);
    float3 toLight = normalize (offset);
    attenuation *= clamp ((dot (-toLight, _mtl_u._LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
    float3 light = _mtl_u._LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
    _mtl_o._glesFragData_0 = half4(float4 (exp2 (-light), 1.0));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" }
                    ConstBuffer "$Globals" 240
                    Vector 0 [_ProjectionParams]
                    Vector 16 [_ScreenParams]
                    Matrix 32 [_CameraToWorld]
                    Vector 96 [_LightPos]
                    Vector 112 [_LightDir]
                    Vector 128 [_LightColor]
                    Vector 144 [_LightShadowData]
                    Vector 160 [orvan_ShadowFadeCenterAndType]
                    Matrix 176 [_World2Shadow]
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
                    SetTexture 1 [_ShadowMapTexture] 2D 1
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 gl_FragCoord [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _ProjectionParams;
  float4 _ScreenParams;
  float4x4 _CameraToWorld;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
  float4 _LightShadowData;
  float4 orvan_ShadowFadeCenterAndType;
  float4x4 _World2Shadow;
};
float ShadowCompare (float3 coord, constant xlatMtlShaderUniform& _mtl_u, texture2d<half> _ShadowMapTexture, sampler _mtlsmp__ShadowMapTexture)
{
    return _ShadowMapTexture.sample(_mtlsmp__ShadowMapTexture,  coord.xy).r < coord.z ? _mtl_u._LightShadowData.x : 1.0;
}
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _CameraNormalsTexture [[texture(0)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(0)]], texture2d<half> _ShadowMapTexture [[texture(1)]], sampler _mtlsmp__ShadowMapTexture [[sampler(1)]])
{
  xlatMtlShaderOutput _mtl_o;
    float2 uv = _mtl_i.gl_FragCoord.xy / _mtl_u._ScreenParams.xy;
    float4 stored = _CameraNormalsTexture.sample(_mtlsmp__CameraNormalsTexture,  uv);
    float3 normal = normalize (stored.xyz * 2.0 - 1.0);
    float depth = stored.w * _mtl_u._ProjectionParams.z;
    float3 viewPosition = _mtl_i.xlv_RAY * (depth / max (_mtl_i.xlv_RAY.z, 0.0001));
    float3 world = (_mtl_u._CameraToWorld * float4 (viewPosition, 1.0)).xyz;
    float3 offset = _mtl_u._LightPos.xyz - world;
    float attenuation = clamp (1.0 - dot (offset, offset) * _mtl_u._LightPos.w, 0.0, 1.0);
    float3 toLight = normalize (offset);
    attenuation *= clamp ((dot (-toLight, _mtl_u._LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
    float4 shadowCoord = _mtl_u._World2Shadow * float4 (world, 1.0);
    float3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
    float shadow = ShadowCompare (coord, _mtl_u, _ShadowMapTexture, _mtlsmp__ShadowMapTexture);
    float fade = clamp (length (world - _mtl_u.orvan_ShadowFadeCenterAndType.xyz) * _mtl_u._LightShadowData.z + _mtl_u._LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
    float3 light = _mtl_u._LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
    _mtl_o._glesFragData_0 = half4(float4 (exp2 (-light), 1.0));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    ConstBuffer "$Globals" 240
                    Vector 0 [_ProjectionParams]
                    Vector 16 [_ScreenParams]
                    Matrix 32 [_CameraToWorld]
                    Vector 96 [_LightPos]
                    Vector 112 [_LightDir]
                    Vector 128 [_LightColor]
                    Vector 144 [_LightShadowData]
                    Vector 160 [orvan_ShadowFadeCenterAndType]
                    Matrix 176 [_World2Shadow]
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
                    SetTexture 1 [_ShadowMapTexture] 2D 1
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 gl_FragCoord [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _ProjectionParams;
  float4 _ScreenParams;
  float4x4 _CameraToWorld;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
  float4 _LightShadowData;
  float4 orvan_ShadowFadeCenterAndType;
  float4x4 _World2Shadow;
};
float ShadowCompare (float3 coord, constant xlatMtlShaderUniform& _mtl_u, texture2d<half> _ShadowMapTexture, sampler _mtlsmp__ShadowMapTexture)
{
    return _ShadowMapTexture.sample(_mtlsmp__ShadowMapTexture,  coord.xy).r < coord.z ? _mtl_u._LightShadowData.x : 1.0;
}
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _CameraNormalsTexture [[texture(0)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(0)]], texture2d<half> _ShadowMapTexture [[texture(1)]], sampler _mtlsmp__ShadowMapTexture [[sampler(1)]])
{
  xlatMtlShaderOutput _mtl_o;
    float2 uv = _mtl_i.gl_FragCoord.xy / _mtl_u._ScreenParams.xy;
    float4 stored = _CameraNormalsTexture.sample(_mtlsmp__CameraNormalsTexture,  uv);
    float3 normal = normalize (stored.xyz * 2.0 - 1.0);
    float depth = stored.w * _mtl_u._ProjectionParams.z;
    float3 viewPosition = _mtl_i.xlv_RAY * (depth / max (_mtl_i.xlv_RAY.z, 0.0001));
    float3 world = (_mtl_u._CameraToWorld * float4 (viewPosition, 1.0)).xyz;
    float3 offset = _mtl_u._LightPos.xyz - world;
    float attenuation = clamp (1.0 - dot (offset, offset) * _mtl_u._LightPos.w, 0.0, 1.0);
    float3 toLight = normalize (offset);
    attenuation *= clamp ((dot (-toLight, _mtl_u._LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
    float4 shadowCoord = _mtl_u._World2Shadow * float4 (world, 1.0);
    float3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
    float shadow = ShadowCompare (coord, _mtl_u, _ShadowMapTexture, _mtlsmp__ShadowMapTexture);
    float fade = clamp (length (world - _mtl_u.orvan_ShadowFadeCenterAndType.xyz) * _mtl_u._LightShadowData.z + _mtl_u._LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
    float3 light = _mtl_u._LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
    _mtl_o._glesFragData_0 = half4(float4 (exp2 (-light), 1.0));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_SOFT" }
                    ConstBuffer "$Globals" 304
                    Vector 0 [_ProjectionParams]
                    Vector 16 [_ScreenParams]
                    Matrix 32 [_CameraToWorld]
                    Vector 96 [_LightPos]
                    Vector 112 [_LightDir]
                    Vector 128 [_LightColor]
                    Vector 144 [_LightShadowData]
                    Vector 160 [orvan_ShadowFadeCenterAndType]
                    Matrix 176 [_World2Shadow]
                    Vector 240 [_ShadowOffsets0]
                    Vector 256 [_ShadowOffsets1]
                    Vector 272 [_ShadowOffsets2]
                    Vector 288 [_ShadowOffsets3]
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
                    SetTexture 1 [_ShadowMapTexture] 2D 1
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 gl_FragCoord [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _ProjectionParams;
  float4 _ScreenParams;
  float4x4 _CameraToWorld;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
  float4 _LightShadowData;
  float4 orvan_ShadowFadeCenterAndType;
  float4x4 _World2Shadow;
  float4 _ShadowOffsets0;
  float4 _ShadowOffsets1;
  float4 _ShadowOffsets2;
  float4 _ShadowOffsets3;
};
float ShadowCompare (float3 coord, constant xlatMtlShaderUniform& _mtl_u, texture2d<half> _ShadowMapTexture, sampler _mtlsmp__ShadowMapTexture)
{
    return _ShadowMapTexture.sample(_mtlsmp__ShadowMapTexture,  coord.xy).r < coord.z ? _mtl_u._LightShadowData.x : 1.0;
}
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _CameraNormalsTexture [[texture(0)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(0)]], texture2d<half> _ShadowMapTexture [[texture(1)]], sampler _mtlsmp__ShadowMapTexture [[sampler(1)]])
{
  xlatMtlShaderOutput _mtl_o;
    float2 uv = _mtl_i.gl_FragCoord.xy / _mtl_u._ScreenParams.xy;
    float4 stored = _CameraNormalsTexture.sample(_mtlsmp__CameraNormalsTexture,  uv);
    float3 normal = normalize (stored.xyz * 2.0 - 1.0);
    float depth = stored.w * _mtl_u._ProjectionParams.z;
    float3 viewPosition = _mtl_i.xlv_RAY * (depth / max (_mtl_i.xlv_RAY.z, 0.0001));
    float3 world = (_mtl_u._CameraToWorld * float4 (viewPosition, 1.0)).xyz;
    float3 offset = _mtl_u._LightPos.xyz - world;
    float attenuation = clamp (1.0 - dot (offset, offset) * _mtl_u._LightPos.w, 0.0, 1.0);
    float3 toLight = normalize (offset);
    attenuation *= clamp ((dot (-toLight, _mtl_u._LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
    float4 shadowCoord = _mtl_u._World2Shadow * float4 (world, 1.0);
    float3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
    float shadow = 0.25 * (ShadowCompare (coord + _mtl_u._ShadowOffsets0.xyz, _mtl_u, _ShadowMapTexture, _mtlsmp__ShadowMapTexture) + ShadowCompare (coord + _mtl_u._ShadowOffsets1.xyz, _mtl_u, _ShadowMapTexture, _mtlsmp__ShadowMapTexture) +
                                 ShadowCompare (coord + _mtl_u._ShadowOffsets2.xyz, _mtl_u, _ShadowMapTexture, _mtlsmp__ShadowMapTexture) + ShadowCompare (coord + _mtl_u._ShadowOffsets3.xyz, _mtl_u, _ShadowMapTexture, _mtlsmp__ShadowMapTexture));
    float fade = clamp (length (world - _mtl_u.orvan_ShadowFadeCenterAndType.xyz) * _mtl_u._LightShadowData.z + _mtl_u._LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
    float3 light = _mtl_u._LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
    _mtl_o._glesFragData_0 = half4(float4 (exp2 (-light), 1.0));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_SOFT" "SHADOWS_NATIVE" }
                    ConstBuffer "$Globals" 304
                    Vector 0 [_ProjectionParams]
                    Vector 16 [_ScreenParams]
                    Matrix 32 [_CameraToWorld]
                    Vector 96 [_LightPos]
                    Vector 112 [_LightDir]
                    Vector 128 [_LightColor]
                    Vector 144 [_LightShadowData]
                    Vector 160 [orvan_ShadowFadeCenterAndType]
                    Matrix 176 [_World2Shadow]
                    Vector 240 [_ShadowOffsets0]
                    Vector 256 [_ShadowOffsets1]
                    Vector 272 [_ShadowOffsets2]
                    Vector 288 [_ShadowOffsets3]
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
                    SetTexture 1 [_ShadowMapTexture] 2D 1
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 gl_FragCoord [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _ProjectionParams;
  float4 _ScreenParams;
  float4x4 _CameraToWorld;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
  float4 _LightShadowData;
  float4 orvan_ShadowFadeCenterAndType;
  float4x4 _World2Shadow;
  float4 _ShadowOffsets0;
  float4 _ShadowOffsets1;
  float4 _ShadowOffsets2;
  float4 _ShadowOffsets3;
};
float ShadowCompare (float3 coord, constant xlatMtlShaderUniform& _mtl_u, texture2d<half> _ShadowMapTexture, sampler _mtlsmp__ShadowMapTexture)
{
    return _ShadowMapTexture.sample(_mtlsmp__ShadowMapTexture,  coord.xy).r < coord.z ? _mtl_u._LightShadowData.x : 1.0;
}
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _CameraNormalsTexture [[texture(0)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(0)]], texture2d<half> _ShadowMapTexture [[texture(1)]], sampler _mtlsmp__ShadowMapTexture [[sampler(1)]])
{
  xlatMtlShaderOutput _mtl_o;
    float2 uv = _mtl_i.gl_FragCoord.xy / _mtl_u._ScreenParams.xy;
    float4 stored = _CameraNormalsTexture.sample(_mtlsmp__CameraNormalsTexture,  uv);
    float3 normal = normalize (stored.xyz * 2.0 - 1.0);
    float depth = stored.w * _mtl_u._ProjectionParams.z;
    float3 viewPosition = _mtl_i.xlv_RAY * (depth / max (_mtl_i.xlv_RAY.z, 0.0001));
    float3 world = (_mtl_u._CameraToWorld * float4 (viewPosition, 1.0)).xyz;
    float3 offset = _mtl_u._LightPos.xyz - world;
    float attenuation = clamp (1.0 - dot (offset, offset) * _mtl_u._LightPos.w, 0.0, 1.0);
    float3 toLight = normalize (offset);
    attenuation *= clamp ((dot (-toLight, _mtl_u._LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
    float4 shadowCoord = _mtl_u._World2Shadow * float4 (world, 1.0);
    float3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
    float shadow = 0.25 * (ShadowCompare (coord + _mtl_u._ShadowOffsets0.xyz, _mtl_u, _ShadowMapTexture, _mtlsmp__ShadowMapTexture) + ShadowCompare (coord + _mtl_u._ShadowOffsets1.xyz, _mtl_u, _ShadowMapTexture, _mtlsmp__ShadowMapTexture) +
                                 ShadowCompare (coord + _mtl_u._ShadowOffsets2.xyz, _mtl_u, _ShadowMapTexture, _mtlsmp__ShadowMapTexture) + ShadowCompare (coord + _mtl_u._ShadowOffsets3.xyz, _mtl_u, _ShadowMapTexture, _mtlsmp__ShadowMapTexture));
    float fade = clamp (length (world - _mtl_u.orvan_ShadowFadeCenterAndType.xyz) * _mtl_u._LightShadowData.z + _mtl_u._LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
    float3 light = _mtl_u._LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
    _mtl_o._glesFragData_0 = half4(float4 (exp2 (-light), 1.0));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "DIRECTIONAL" "SHADOWS_OFF" }
                    ConstBuffer "$Globals" 144
                    Vector 0 [_ProjectionParams]
                    Vector 16 [_ScreenParams]
                    Matrix 32 [_CameraToWorld]
                    Vector 96 [_LightPos]
                    Vector 112 [_LightDir]
                    Vector 128 [_LightColor]
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 gl_FragCoord [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _ProjectionParams;
  float4 _ScreenParams;
  float4x4 _CameraToWorld;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _CameraNormalsTexture [[texture(0)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    float2 uv = _mtl_i.gl_FragCoord.xy / _mtl_u._ScreenParams.xy;
    float4 stored = _CameraNormalsTexture.sample(_mtlsmp__CameraNormalsTexture,  uv);
    float3 normal = normalize (stored.xyz * 2.0 - 1.0);
    float depth = stored.w * _mtl_u._ProjectionParams.z;
    float3 viewPosition = _mtl_i.xlv_RAY * (depth / max (_mtl_i.xlv_RAY.z, 0.0001));
    float3 world = (_mtl_u._CameraToWorld * float4 (viewPosition, 1.0)).xyz;
    float3 toLight = -_mtl_u._LightDir.xyz;
    float attenuation = 1.0;
    float3 light = _mtl_u._LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
    _mtl_o._glesFragData_0 = half4(float4 (exp2 (-light), 1.0));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" }
                    ConstBuffer "$Globals" 176
                    Vector 0 [_ProjectionParams]
                    Vector 16 [_ScreenParams]
                    Matrix 32 [_CameraToWorld]
                    Vector 96 [_LightPos]
                    Vector 112 [_LightDir]
                    Vector 128 [_LightColor]
                    Vector 144 [_LightShadowData]
                    Vector 160 [orvan_ShadowFadeCenterAndType]
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
                    SetTexture 1 [_ShadowMapTexture] 2D 1
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 gl_FragCoord [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _ProjectionParams;
  float4 _ScreenParams;
  float4x4 _CameraToWorld;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
  float4 _LightShadowData;
  float4 orvan_ShadowFadeCenterAndType;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _CameraNormalsTexture [[texture(0)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(0)]], texture2d<half> _ShadowMapTexture [[texture(1)]], sampler _mtlsmp__ShadowMapTexture [[sampler(1)]])
{
  xlatMtlShaderOutput _mtl_o;
    float2 uv = _mtl_i.gl_FragCoord.xy / _mtl_u._ScreenParams.xy;
    float4 stored = _CameraNormalsTexture.sample(_mtlsmp__CameraNormalsTexture,  uv);
    float3 normal = normalize (stored.xyz * 2.0 - 1.0);
    float depth = stored.w * _mtl_u._ProjectionParams.z;
    float3 viewPosition = _mtl_i.xlv_RAY * (depth / max (_mtl_i.xlv_RAY.z, 0.0001));
    float3 world = (_mtl_u._CameraToWorld * float4 (viewPosition, 1.0)).xyz;
    float3 toLight = -_mtl_u._LightDir.xyz;
    float attenuation = 1.0;
    float shadow = _ShadowMapTexture.sample(_mtlsmp__ShadowMapTexture,  uv).r;
    float fade = clamp (length (world - _mtl_u.orvan_ShadowFadeCenterAndType.xyz) * _mtl_u._LightShadowData.z + _mtl_u._LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
    float3 light = _mtl_u._LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
    _mtl_o._glesFragData_0 = half4(float4 (exp2 (-light), 1.0));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "DIRECTIONAL_COOKIE" "SHADOWS_OFF" }
                    ConstBuffer "$Globals" 144
                    Vector 0 [_ProjectionParams]
                    Vector 16 [_ScreenParams]
                    Matrix 32 [_CameraToWorld]
                    Vector 96 [_LightPos]
                    Vector 112 [_LightDir]
                    Vector 128 [_LightColor]
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 gl_FragCoord [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _ProjectionParams;
  float4 _ScreenParams;
  float4x4 _CameraToWorld;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _CameraNormalsTexture [[texture(0)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    float2 uv = _mtl_i.gl_FragCoord.xy / _mtl_u._ScreenParams.xy;
    float4 stored = _CameraNormalsTexture.sample(_mtlsmp__CameraNormalsTexture,  uv);
    float3 normal = normalize (stored.xyz * 2.0 - 1.0);
    float depth = stored.w * _mtl_u._ProjectionParams.z;
    float3 viewPosition = _mtl_i.xlv_RAY * (depth / max (_mtl_i.xlv_RAY.z, 0.0001));
    float3 world = (_mtl_u._CameraToWorld * float4 (viewPosition, 1.0)).xyz;
    float3 toLight = -_mtl_u._LightDir.xyz;
    float attenuation = 1.0;
    float3 light = _mtl_u._LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
    _mtl_o._glesFragData_0 = half4(float4 (exp2 (-light), 1.0));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "DIRECTIONAL_COOKIE" "SHADOWS_SCREEN" }
                    ConstBuffer "$Globals" 176
                    Vector 0 [_ProjectionParams]
                    Vector 16 [_ScreenParams]
                    Matrix 32 [_CameraToWorld]
                    Vector 96 [_LightPos]
                    Vector 112 [_LightDir]
                    Vector 128 [_LightColor]
                    Vector 144 [_LightShadowData]
                    Vector 160 [orvan_ShadowFadeCenterAndType]
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
                    SetTexture 1 [_ShadowMapTexture] 2D 1
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 gl_FragCoord [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _ProjectionParams;
  float4 _ScreenParams;
  float4x4 _CameraToWorld;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
  float4 _LightShadowData;
  float4 orvan_ShadowFadeCenterAndType;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _CameraNormalsTexture [[texture(0)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(0)]], texture2d<half> _ShadowMapTexture [[texture(1)]], sampler _mtlsmp__ShadowMapTexture [[sampler(1)]])
{
  xlatMtlShaderOutput _mtl_o;
    float2 uv = _mtl_i.gl_FragCoord.xy / _mtl_u._ScreenParams.xy;
    float4 stored = _CameraNormalsTexture.sample(_mtlsmp__CameraNormalsTexture,  uv);
    float3 normal = normalize (stored.xyz * 2.0 - 1.0);
    float depth = stored.w * _mtl_u._ProjectionParams.z;
    float3 viewPosition = _mtl_i.xlv_RAY * (depth / max (_mtl_i.xlv_RAY.z, 0.0001));
    float3 world = (_mtl_u._CameraToWorld * float4 (viewPosition, 1.0)).xyz;
    float3 toLight = -_mtl_u._LightDir.xyz;
    float attenuation = 1.0;
    float shadow = _ShadowMapTexture.sample(_mtlsmp__ShadowMapTexture,  uv).r;
    float fade = clamp (length (world - _mtl_u.orvan_ShadowFadeCenterAndType.xyz) * _mtl_u._LightShadowData.z + _mtl_u._LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
    float3 light = _mtl_u._LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
    _mtl_o._glesFragData_0 = half4(float4 (exp2 (-light), 1.0));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "POINT" "SHADOWS_OFF" }
                    ConstBuffer "$Globals" 144
                    Vector 0 [_ProjectionParams]
                    Vector 16 [_ScreenParams]
                    Matrix 32 [_CameraToWorld]
                    Vector 96 [_LightPos]
                    Vector 112 [_LightDir]
                    Vector 128 [_LightColor]
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 gl_FragCoord [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _ProjectionParams;
  float4 _ScreenParams;
  float4x4 _CameraToWorld;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _CameraNormalsTexture [[texture(0)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    float2 uv = _mtl_i.gl_FragCoord.xy / _mtl_u._ScreenParams.xy;
    float4 stored = _CameraNormalsTexture.sample(_mtlsmp__CameraNormalsTexture,  uv);
    float3 normal = normalize (stored.xyz * 2.0 - 1.0);
    float depth = stored.w * _mtl_u._ProjectionParams.z;
    float3 viewPosition = _mtl_i.xlv_RAY * (depth / max (_mtl_i.xlv_RAY.z, 0.0001));
    float3 world = (_mtl_u._CameraToWorld * float4 (viewPosition, 1.0)).xyz;
    float3 offset = _mtl_u._LightPos.xyz - world;
    float attenuation = clamp (1.0 - dot (offset, offset) * _mtl_u._LightPos.w, 0.0, 1.0);
    float3 toLight = normalize (offset);
    float3 light = _mtl_u._LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
    _mtl_o._glesFragData_0 = half4(float4 (exp2 (-light), 1.0));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "POINT" "SHADOWS_CUBE" }
                    ConstBuffer "$Globals" 176
                    Vector 0 [_ProjectionParams]
                    Vector 16 [_ScreenParams]
                    Matrix 32 [_CameraToWorld]
                    Vector 96 [_LightPos]
                    Vector 112 [_LightDir]
                    Vector 128 [_LightColor]
                    Vector 144 [_LightShadowData]
                    Vector 160 [orvan_ShadowFadeCenterAndType]
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
                    SetTexture 1 [_ShadowMapTexture] Cube 1
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 gl_FragCoord [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _ProjectionParams;
  float4 _ScreenParams;
  float4x4 _CameraToWorld;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
  float4 _LightShadowData;
  float4 orvan_ShadowFadeCenterAndType;
};
float CubeCompare (float3 direction, float range01, constant xlatMtlShaderUniform& _mtl_u, texturecube<half> _ShadowMapTexture, sampler _mtlsmp__ShadowMapTexture)
{
    float packedDistance = dot (_ShadowMapTexture.sample(_mtlsmp__ShadowMapTexture,  direction), float4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    return packedDistance < range01 ? _mtl_u._LightShadowData.x : 1.0;
}
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _CameraNormalsTexture [[texture(0)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(0)]], texturecube<half> _ShadowMapTexture [[texture(1)]], sampler _mtlsmp__ShadowMapTexture [[sampler(1)]])
{
  xlatMtlShaderOutput _mtl_o;
    float2 uv = _mtl_i.gl_FragCoord.xy / _mtl_u._ScreenParams.xy;
    float4 stored = _CameraNormalsTexture.sample(_mtlsmp__CameraNormalsTexture,  uv);
    float3 normal = normalize (stored.xyz * 2.0 - 1.0);
    float depth = stored.w * _mtl_u._ProjectionParams.z;
    float3 viewPosition = _mtl_i.xlv_RAY * (depth / max (_mtl_i.xlv_RAY.z, 0.0001));
    float3 world = (_mtl_u._CameraToWorld * float4 (viewPosition, 1.0)).xyz;
    float3 offset = _mtl_u._LightPos.xyz - world;
    float attenuation = clamp (1.0 - dot (offset, offset) * _mtl_u._LightPos.w, 0.0, 1.0);
    float3 toLight = normalize (offset);
    float3 fromLight = -offset;
    float range01 = length (fromLight) * sqrt (_mtl_u._LightPos.w) * 0.97;
    float shadow = CubeCompare (fromLight, range01, _mtl_u, _ShadowMapTexture, _mtlsmp__ShadowMapTexture);
    float fade = clamp (length (world - _mtl_u.orvan_ShadowFadeCenterAndType.xyz) * _mtl_u._LightShadowData.z + _mtl_u._LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
    float3 light = _mtl_u._LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
    _mtl_o._glesFragData_0 = half4(float4 (exp2 (-light), 1.0));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "POINT" "SHADOWS_CUBE" "SHADOWS_SOFT" }
                    ConstBuffer "$Globals" 240
                    Vector 0 [_ProjectionParams]
                    Vector 16 [_ScreenParams]
                    Matrix 32 [_CameraToWorld]
                    Vector 96 [_LightPos]
                    Vector 112 [_LightDir]
                    Vector 128 [_LightColor]
                    Vector 144 [_LightShadowData]
                    Vector 160 [orvan_ShadowFadeCenterAndType]
                    Vector 176 [_ShadowOffsets0]
                    Vector 192 [_ShadowOffsets1]
                    Vector 208 [_ShadowOffsets2]
                    Vector 224 [_ShadowOffsets3]
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
                    SetTexture 1 [_ShadowMapTexture] Cube 1
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 gl_FragCoord [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _ProjectionParams;
  float4 _ScreenParams;
  float4x4 _CameraToWorld;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
  float4 _LightShadowData;
  float4 orvan_ShadowFadeCenterAndType;
  float4 _ShadowOffsets0;
  float4 _ShadowOffsets1;
  float4 _ShadowOffsets2;
  float4 _ShadowOffsets3;
};
float CubeCompare (float3 direction, float range01, constant xlatMtlShaderUniform& _mtl_u, texturecube<half> _ShadowMapTexture, sampler _mtlsmp__ShadowMapTexture)
{
    float packedDistance = dot (_ShadowMapTexture.sample(_mtlsmp__ShadowMapTexture,  direction), float4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    return packedDistance < range01 ? _mtl_u._LightShadowData.x : 1.0;
}
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _CameraNormalsTexture [[texture(0)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(0)]], texturecube<half> _ShadowMapTexture [[texture(1)]], sampler _mtlsmp__ShadowMapTexture [[sampler(1)]])
{
  xlatMtlShaderOutput _mtl_o;
    float2 uv = _mtl_i.gl_FragCoord.xy / _mtl_u._ScreenParams.xy;
    float4 stored = _CameraNormalsTexture.sample(_mtlsmp__CameraNormalsTexture,  uv);
    float3 normal = normalize (stored.xyz * 2.0 - 1.0);
    float depth = stored.w * _mtl_u._ProjectionParams.z;
    float3 viewPosition = _mtl_i.xlv_RAY * (depth / max (_mtl_i.xlv_RAY.z, 0.0001));
    float3 world = (_mtl_u._CameraToWorld * float4 (viewPosition, 1.0)).xyz;
    float3 offset = _mtl_u._LightPos.xyz - world;
    float attenuation = clamp (1.0 - dot (offset, offset) * _mtl_u._LightPos.w, 0.0, 1.0);
    float3 toLight = normalize (offset);
    float3 fromLight = -offset;
    float range01 = length (fromLight) * sqrt (_mtl_u._LightPos.w) * 0.97;
    float shadow = 0.25 * (CubeCompare (fromLight + float3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01, _mtl_u, _ShadowMapTexture, _mtlsmp__ShadowMapTexture) +
                                 CubeCompare (fromLight + float3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01, _mtl_u, _ShadowMapTexture, _mtlsmp__ShadowMapTexture) +
                                 CubeCompare (fromLight + float3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01, _mtl_u, _ShadowMapTexture, _mtlsmp__ShadowMapTexture) +
                                 CubeCompare (fromLight + float3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01, _mtl_u, _ShadowMapTexture, _mtlsmp__ShadowMapTexture));
    float fade = clamp (length (world - _mtl_u.orvan_ShadowFadeCenterAndType.xyz) * _mtl_u._LightShadowData.z + _mtl_u._LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
    float3 light = _mtl_u._LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
    _mtl_o._glesFragData_0 = half4(float4 (exp2 (-light), 1.0));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "POINT_COOKIE" "SHADOWS_OFF" }
                    ConstBuffer "$Globals" 144
                    Vector 0 [_ProjectionParams]
                    Vector 16 [_ScreenParams]
                    Matrix 32 [_CameraToWorld]
                    Vector 96 [_LightPos]
                    Vector 112 [_LightDir]
                    Vector 128 [_LightColor]
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 gl_FragCoord [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _ProjectionParams;
  float4 _ScreenParams;
  float4x4 _CameraToWorld;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _CameraNormalsTexture [[texture(0)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    float2 uv = _mtl_i.gl_FragCoord.xy / _mtl_u._ScreenParams.xy;
    float4 stored = _CameraNormalsTexture.sample(_mtlsmp__CameraNormalsTexture,  uv);
    float3 normal = normalize (stored.xyz * 2.0 - 1.0);
    float depth = stored.w * _mtl_u._ProjectionParams.z;
    float3 viewPosition = _mtl_i.xlv_RAY * (depth / max (_mtl_i.xlv_RAY.z, 0.0001));
    float3 world = (_mtl_u._CameraToWorld * float4 (viewPosition, 1.0)).xyz;
    float3 offset = _mtl_u._LightPos.xyz - world;
    float attenuation = clamp (1.0 - dot (offset, offset) * _mtl_u._LightPos.w, 0.0, 1.0);
    float3 toLight = normalize (offset);
    float3 light = _mtl_u._LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
    _mtl_o._glesFragData_0 = half4(float4 (exp2 (-light), 1.0));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "POINT_COOKIE" "SHADOWS_CUBE" }
                    ConstBuffer "$Globals" 176
                    Vector 0 [_ProjectionParams]
                    Vector 16 [_ScreenParams]
                    Matrix 32 [_CameraToWorld]
                    Vector 96 [_LightPos]
                    Vector 112 [_LightDir]
                    Vector 128 [_LightColor]
                    Vector 144 [_LightShadowData]
                    Vector 160 [orvan_ShadowFadeCenterAndType]
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
                    SetTexture 1 [_ShadowMapTexture] Cube 1
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 gl_FragCoord [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _ProjectionParams;
  float4 _ScreenParams;
  float4x4 _CameraToWorld;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
  float4 _LightShadowData;
  float4 orvan_ShadowFadeCenterAndType;
};
float CubeCompare (float3 direction, float range01, constant xlatMtlShaderUniform& _mtl_u, texturecube<half> _ShadowMapTexture, sampler _mtlsmp__ShadowMapTexture)
{
    float packedDistance = dot (_ShadowMapTexture.sample(_mtlsmp__ShadowMapTexture,  direction), float4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    return packedDistance < range01 ? _mtl_u._LightShadowData.x : 1.0;
}
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _CameraNormalsTexture [[texture(0)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(0)]], texturecube<half> _ShadowMapTexture [[texture(1)]], sampler _mtlsmp__ShadowMapTexture [[sampler(1)]])
{
  xlatMtlShaderOutput _mtl_o;
    float2 uv = _mtl_i.gl_FragCoord.xy / _mtl_u._ScreenParams.xy;
    float4 stored = _CameraNormalsTexture.sample(_mtlsmp__CameraNormalsTexture,  uv);
    float3 normal = normalize (stored.xyz * 2.0 - 1.0);
    float depth = stored.w * _mtl_u._ProjectionParams.z;
    float3 viewPosition = _mtl_i.xlv_RAY * (depth / max (_mtl_i.xlv_RAY.z, 0.0001));
    float3 world = (_mtl_u._CameraToWorld * float4 (viewPosition, 1.0)).xyz;
    float3 offset = _mtl_u._LightPos.xyz - world;
    float attenuation = clamp (1.0 - dot (offset, offset) * _mtl_u._LightPos.w, 0.0, 1.0);
    float3 toLight = normalize (offset);
    float3 fromLight = -offset;
    float range01 = length (fromLight) * sqrt (_mtl_u._LightPos.w) * 0.97;
    float shadow = CubeCompare (fromLight, range01, _mtl_u, _ShadowMapTexture, _mtlsmp__ShadowMapTexture);
    float fade = clamp (length (world - _mtl_u.orvan_ShadowFadeCenterAndType.xyz) * _mtl_u._LightShadowData.z + _mtl_u._LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
    float3 light = _mtl_u._LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
    _mtl_o._glesFragData_0 = half4(float4 (exp2 (-light), 1.0));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "POINT_COOKIE" "SHADOWS_CUBE" "SHADOWS_SOFT" }
                    ConstBuffer "$Globals" 240
                    Vector 0 [_ProjectionParams]
                    Vector 16 [_ScreenParams]
                    Matrix 32 [_CameraToWorld]
                    Vector 96 [_LightPos]
                    Vector 112 [_LightDir]
                    Vector 128 [_LightColor]
                    Vector 144 [_LightShadowData]
                    Vector 160 [orvan_ShadowFadeCenterAndType]
                    Vector 176 [_ShadowOffsets0]
                    Vector 192 [_ShadowOffsets1]
                    Vector 208 [_ShadowOffsets2]
                    Vector 224 [_ShadowOffsets3]
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
                    SetTexture 1 [_ShadowMapTexture] Cube 1
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 gl_FragCoord [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _ProjectionParams;
  float4 _ScreenParams;
  float4x4 _CameraToWorld;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
  float4 _LightShadowData;
  float4 orvan_ShadowFadeCenterAndType;
  float4 _ShadowOffsets0;
  float4 _ShadowOffsets1;
  float4 _ShadowOffsets2;
  float4 _ShadowOffsets3;
};
float CubeCompare (float3 direction, float range01, constant xlatMtlShaderUniform& _mtl_u, texturecube<half> _ShadowMapTexture, sampler _mtlsmp__ShadowMapTexture)
{
    float packedDistance = dot (_ShadowMapTexture.sample(_mtlsmp__ShadowMapTexture,  direction), float4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    return packedDistance < range01 ? _mtl_u._LightShadowData.x : 1.0;
}
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _CameraNormalsTexture [[texture(0)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(0)]], texturecube<half> _ShadowMapTexture [[texture(1)]], sampler _mtlsmp__ShadowMapTexture [[sampler(1)]])
{
  xlatMtlShaderOutput _mtl_o;
    float2 uv = _mtl_i.gl_FragCoord.xy / _mtl_u._ScreenParams.xy;
    float4 stored = _CameraNormalsTexture.sample(_mtlsmp__CameraNormalsTexture,  uv);
    float3 normal = normalize (stored.xyz * 2.0 - 1.0);
    float depth = stored.w * _mtl_u._ProjectionParams.z;
    float3 viewPosition = _mtl_i.xlv_RAY * (depth / max (_mtl_i.xlv_RAY.z, 0.0001));
    float3 world = (_mtl_u._CameraToWorld * float4 (viewPosition, 1.0)).xyz;
    float3 offset = _mtl_u._LightPos.xyz - world;
    float attenuation = clamp (1.0 - dot (offset, offset) * _mtl_u._LightPos.w, 0.0, 1.0);
    float3 toLight = normalize (offset);
    float3 fromLight = -offset;
    float range01 = length (fromLight) * sqrt (_mtl_u._LightPos.w) * 0.97;
    float shadow = 0.25 * (CubeCompare (fromLight + float3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01, _mtl_u, _ShadowMapTexture, _mtlsmp__ShadowMapTexture) +
                                 CubeCompare (fromLight + float3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01, _mtl_u, _ShadowMapTexture, _mtlsmp__ShadowMapTexture) +
                                 CubeCompare (fromLight + float3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01, _mtl_u, _ShadowMapTexture, _mtlsmp__ShadowMapTexture) +
                                 CubeCompare (fromLight + float3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01, _mtl_u, _ShadowMapTexture, _mtlsmp__ShadowMapTexture));
    float fade = clamp (length (world - _mtl_u.orvan_ShadowFadeCenterAndType.xyz) * _mtl_u._LightShadowData.z + _mtl_u._LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
    float3 light = _mtl_u._LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
    _mtl_o._glesFragData_0 = half4(float4 (exp2 (-light), 1.0));
  return _mtl_o;
}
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
                SubProgram "metal " {
                    Keywords { "SPOT" "SHADOWS_OFF" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    ConstBuffer "$Globals" 160
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [glstate_matrix_modelview0]
                    Vector 128 [_LightAsQuad] 1
                    Vector 144 [_ProjectionParams]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 glstate_matrix_modelview0;
  float _LightAsQuad;
  float4 _ProjectionParams;
};
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
float3 QuadRay (float3 corner, constant xlatMtlShaderUniform& _mtl_u)
{
    float n = _mtl_u._ProjectionParams.y;
    float f = _mtl_u._ProjectionParams.z;
    float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return float3 (corner.xy / depth, 1.0);
}
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    float3 viewPosition = (_mtl_u.glstate_matrix_modelview0 * _mtl_i._glesVertex).xyz * float3 (1.0, 1.0, -1.0);
    _mtl_o.xlv_RAY = mix (viewPosition, QuadRay (_mtl_i._glesNormal, _mtl_u), _mtl_u._LightAsQuad);
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    ConstBuffer "$Globals" 160
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [glstate_matrix_modelview0]
                    Vector 128 [_LightAsQuad] 1
                    Vector 144 [_ProjectionParams]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 glstate_matrix_modelview0;
  float _LightAsQuad;
  float4 _ProjectionParams;
};
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
float3 QuadRay (float3 corner, constant xlatMtlShaderUniform& _mtl_u)
{
    float n = _mtl_u._ProjectionParams.y;
    float f = _mtl_u._ProjectionParams.z;
    float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return float3 (corner.xy / depth, 1.0);
}
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    float3 viewPosition = (_mtl_u.glstate_matrix_modelview0 * _mtl_i._glesVertex).xyz * float3 (1.0, 1.0, -1.0);
    _mtl_o.xlv_RAY = mix (viewPosition, QuadRay (_mtl_i._glesNormal, _mtl_u), _mtl_u._LightAsQuad);
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    ConstBuffer "$Globals" 160
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [glstate_matrix_modelview0]
                    Vector 128 [_LightAsQuad] 1
                    Vector 144 [_ProjectionParams]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 glstate_matrix_modelview0;
  float _LightAsQuad;
  float4 _ProjectionParams;
};
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
float3 QuadRay (float3 corner, constant xlatMtlShaderUniform& _mtl_u)
{
    float n = _mtl_u._ProjectionParams.y;
    float f = _mtl_u._ProjectionParams.z;
    float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return float3 (corner.xy / depth, 1.0);
}
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    float3 viewPosition = (_mtl_u.glstate_matrix_modelview0 * _mtl_i._glesVertex).xyz * float3 (1.0, 1.0, -1.0);
    _mtl_o.xlv_RAY = mix (viewPosition, QuadRay (_mtl_i._glesNormal, _mtl_u), _mtl_u._LightAsQuad);
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_SOFT" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    ConstBuffer "$Globals" 160
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [glstate_matrix_modelview0]
                    Vector 128 [_LightAsQuad] 1
                    Vector 144 [_ProjectionParams]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 glstate_matrix_modelview0;
  float _LightAsQuad;
  float4 _ProjectionParams;
};
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
float3 QuadRay (float3 corner, constant xlatMtlShaderUniform& _mtl_u)
{
    float n = _mtl_u._ProjectionParams.y;
    float f = _mtl_u._ProjectionParams.z;
    float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return float3 (corner.xy / depth, 1.0);
}
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    float3 viewPosition = (_mtl_u.glstate_matrix_modelview0 * _mtl_i._glesVertex).xyz * float3 (1.0, 1.0, -1.0);
    _mtl_o.xlv_RAY = mix (viewPosition, QuadRay (_mtl_i._glesNormal, _mtl_u), _mtl_u._LightAsQuad);
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_SOFT" "SHADOWS_NATIVE" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    ConstBuffer "$Globals" 160
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [glstate_matrix_modelview0]
                    Vector 128 [_LightAsQuad] 1
                    Vector 144 [_ProjectionParams]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 glstate_matrix_modelview0;
  float _LightAsQuad;
  float4 _ProjectionParams;
};
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
float3 QuadRay (float3 corner, constant xlatMtlShaderUniform& _mtl_u)
{
    float n = _mtl_u._ProjectionParams.y;
    float f = _mtl_u._ProjectionParams.z;
    float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return float3 (corner.xy / depth, 1.0);
}
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    float3 viewPosition = (_mtl_u.glstate_matrix_modelview0 * _mtl_i._glesVertex).xyz * float3 (1.0, 1.0, -1.0);
    _mtl_o.xlv_RAY = mix (viewPosition, QuadRay (_mtl_i._glesNormal, _mtl_u), _mtl_u._LightAsQuad);
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "DIRECTIONAL" "SHADOWS_OFF" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    ConstBuffer "$Globals" 160
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [glstate_matrix_modelview0]
                    Vector 128 [_LightAsQuad] 1
                    Vector 144 [_ProjectionParams]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 glstate_matrix_modelview0;
  float _LightAsQuad;
  float4 _ProjectionParams;
};
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
float3 QuadRay (float3 corner, constant xlatMtlShaderUniform& _mtl_u)
{
    float n = _mtl_u._ProjectionParams.y;
    float f = _mtl_u._ProjectionParams.z;
    float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return float3 (corner.xy / depth, 1.0);
}
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    float3 viewPosition = (_mtl_u.glstate_matrix_modelview0 * _mtl_i._glesVertex).xyz * float3 (1.0, 1.0, -1.0);
    _mtl_o.xlv_RAY = mix (viewPosition, QuadRay (_mtl_i._glesNormal, _mtl_u), _mtl_u._LightAsQuad);
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    ConstBuffer "$Globals" 160
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [glstate_matrix_modelview0]
                    Vector 128 [_LightAsQuad] 1
                    Vector 144 [_ProjectionParams]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 glstate_matrix_modelview0;
  float _LightAsQuad;
  float4 _ProjectionParams;
};
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
float3 QuadRay (float3 corner, constant xlatMtlShaderUniform& _mtl_u)
{
    float n = _mtl_u._ProjectionParams.y;
    float f = _mtl_u._ProjectionParams.z;
    float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return float3 (corner.xy / depth, 1.0);
}
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    float3 viewPosition = (_mtl_u.glstate_matrix_modelview0 * _mtl_i._glesVertex).xyz * float3 (1.0, 1.0, -1.0);
    _mtl_o.xlv_RAY = mix (viewPosition, QuadRay (_mtl_i._glesNormal, _mtl_u), _mtl_u._LightAsQuad);
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "DIRECTIONAL_COOKIE" "SHADOWS_OFF" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    ConstBuffer "$Globals" 160
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [glstate_matrix_modelview0]
                    Vector 128 [_LightAsQuad] 1
                    Vector 144 [_ProjectionParams]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 glstate_matrix_modelview0;
  float _LightAsQuad;
  float4 _ProjectionParams;
};
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
float3 QuadRay (float3 corner, constant xlatMtlShaderUniform& _mtl_u)
{
    float n = _mtl_u._ProjectionParams.y;
    float f = _mtl_u._ProjectionParams.z;
    float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return float3 (corner.xy / depth, 1.0);
}
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    float3 viewPosition = (_mtl_u.glstate_matrix_modelview0 * _mtl_i._glesVertex).xyz * float3 (1.0, 1.0, -1.0);
    _mtl_o.xlv_RAY = mix (viewPosition, QuadRay (_mtl_i._glesNormal, _mtl_u), _mtl_u._LightAsQuad);
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "DIRECTIONAL_COOKIE" "SHADOWS_SCREEN" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    ConstBuffer "$Globals" 160
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [glstate_matrix_modelview0]
                    Vector 128 [_LightAsQuad] 1
                    Vector 144 [_ProjectionParams]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 glstate_matrix_modelview0;
  float _LightAsQuad;
  float4 _ProjectionParams;
};
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
float3 QuadRay (float3 corner, constant xlatMtlShaderUniform& _mtl_u)
{
    float n = _mtl_u._ProjectionParams.y;
    float f = _mtl_u._ProjectionParams.z;
    float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return float3 (corner.xy / depth, 1.0);
}
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    float3 viewPosition = (_mtl_u.glstate_matrix_modelview0 * _mtl_i._glesVertex).xyz * float3 (1.0, 1.0, -1.0);
    _mtl_o.xlv_RAY = mix (viewPosition, QuadRay (_mtl_i._glesNormal, _mtl_u), _mtl_u._LightAsQuad);
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "POINT" "SHADOWS_OFF" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    ConstBuffer "$Globals" 160
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [glstate_matrix_modelview0]
                    Vector 128 [_LightAsQuad] 1
                    Vector 144 [_ProjectionParams]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 glstate_matrix_modelview0;
  float _LightAsQuad;
  float4 _ProjectionParams;
};
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
float3 QuadRay (float3 corner, constant xlatMtlShaderUniform& _mtl_u)
{
    float n = _mtl_u._ProjectionParams.y;
    float f = _mtl_u._ProjectionParams.z;
    float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return float3 (corner.xy / depth, 1.0);
}
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    float3 viewPosition = (_mtl_u.glstate_matrix_modelview0 * _mtl_i._glesVertex).xyz * float3 (1.0, 1.0, -1.0);
    _mtl_o.xlv_RAY = mix (viewPosition, QuadRay (_mtl_i._glesNormal, _mtl_u), _mtl_u._LightAsQuad);
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "POINT" "SHADOWS_CUBE" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    ConstBuffer "$Globals" 160
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [glstate_matrix_modelview0]
                    Vector 128 [_LightAsQuad] 1
                    Vector 144 [_ProjectionParams]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 glstate_matrix_modelview0;
  float _LightAsQuad;
  float4 _ProjectionParams;
};
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
float3 QuadRay (float3 corner, constant xlatMtlShaderUniform& _mtl_u)
{
    float n = _mtl_u._ProjectionParams.y;
    float f = _mtl_u._ProjectionParams.z;
    float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return float3 (corner.xy / depth, 1.0);
}
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    float3 viewPosition = (_mtl_u.glstate_matrix_modelview0 * _mtl_i._glesVertex).xyz * float3 (1.0, 1.0, -1.0);
    _mtl_o.xlv_RAY = mix (viewPosition, QuadRay (_mtl_i._glesNormal, _mtl_u), _mtl_u._LightAsQuad);
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "POINT" "SHADOWS_CUBE" "SHADOWS_SOFT" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    ConstBuffer "$Globals" 160
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [glstate_matrix_modelview0]
                    Vector 128 [_LightAsQuad] 1
                    Vector 144 [_ProjectionParams]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 glstate_matrix_modelview0;
  float _LightAsQuad;
  float4 _ProjectionParams;
};
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
float3 QuadRay (float3 corner, constant xlatMtlShaderUniform& _mtl_u)
{
    float n = _mtl_u._ProjectionParams.y;
    float f = _mtl_u._ProjectionParams.z;
    float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return float3 (corner.xy / depth, 1.0);
}
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    float3 viewPosition = (_mtl_u.glstate_matrix_modelview0 * _mtl_i._glesVertex).xyz * float3 (1.0, 1.0, -1.0);
    _mtl_o.xlv_RAY = mix (viewPosition, QuadRay (_mtl_i._glesNormal, _mtl_u), _mtl_u._LightAsQuad);
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "POINT_COOKIE" "SHADOWS_OFF" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    ConstBuffer "$Globals" 160
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [glstate_matrix_modelview0]
                    Vector 128 [_LightAsQuad] 1
                    Vector 144 [_ProjectionParams]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 glstate_matrix_modelview0;
  float _LightAsQuad;
  float4 _ProjectionParams;
};
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
float3 QuadRay (float3 corner, constant xlatMtlShaderUniform& _mtl_u)
{
    float n = _mtl_u._ProjectionParams.y;
    float f = _mtl_u._ProjectionParams.z;
    float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return float3 (corner.xy / depth, 1.0);
}
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    float3 viewPosition = (_mtl_u.glstate_matrix_modelview0 * _mtl_i._glesVertex).xyz * float3 (1.0, 1.0, -1.0);
    _mtl_o.xlv_RAY = mix (viewPosition, QuadRay (_mtl_i._glesNormal, _mtl_u), _mtl_u._LightAsQuad);
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "POINT_COOKIE" "SHADOWS_CUBE" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    ConstBuffer "$Globals" 160
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [glstate_matrix_modelview0]
                    Vector 128 [_LightAsQuad] 1
                    Vector 144 [_ProjectionParams]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 glstate_matrix_modelview0;
  float _LightAsQuad;
  float4 _ProjectionParams;
};
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
float3 QuadRay (float3 corner, constant xlatMtlShaderUniform& _mtl_u)
{
    float n = _mtl_u._ProjectionParams.y;
    float f = _mtl_u._ProjectionParams.z;
    float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return float3 (corner.xy / depth, 1.0);
}
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    float3 viewPosition = (_mtl_u.glstate_matrix_modelview0 * _mtl_i._glesVertex).xyz * float3 (1.0, 1.0, -1.0);
    _mtl_o.xlv_RAY = mix (viewPosition, QuadRay (_mtl_i._glesNormal, _mtl_u), _mtl_u._LightAsQuad);
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "POINT_COOKIE" "SHADOWS_CUBE" "SHADOWS_SOFT" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    ConstBuffer "$Globals" 160
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [glstate_matrix_modelview0]
                    Vector 128 [_LightAsQuad] 1
                    Vector 144 [_ProjectionParams]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 glstate_matrix_modelview0;
  float _LightAsQuad;
  float4 _ProjectionParams;
};
// A quad's corner ray is a camera point whose x and y belong to the depth
// its z stands for in the camera's projection, not to z itself: scaled back
// to the view direction at unit depth.
float3 QuadRay (float3 corner, constant xlatMtlShaderUniform& _mtl_u)
{
    float n = _mtl_u._ProjectionParams.y;
    float f = _mtl_u._ProjectionParams.z;
    float ndc = 2.0 * ((corner.z - n) / f) - 1.0;
    float depth = (2.0 * f * n / (f - n)) / ((f + n) / (f - n) - ndc);
    return float3 (corner.xy / depth, 1.0);
}
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
    // Rays point into the view (+z), as the quads' corner rays do.
    float3 viewPosition = (_mtl_u.glstate_matrix_modelview0 * _mtl_i._glesVertex).xyz * float3 (1.0, 1.0, -1.0);
    _mtl_o.xlv_RAY = mix (viewPosition, QuadRay (_mtl_i._glesNormal, _mtl_u), _mtl_u._LightAsQuad);
  return _mtl_o;
}
"
                }
            }
            Program "fp" {
                SubProgram "metal " {
                    Keywords { "SPOT" "SHADOWS_OFF" }
                    ConstBuffer "$Globals" 144
                    Vector 0 [_ProjectionParams]
                    Vector 16 [_ScreenParams]
                    Matrix 32 [_CameraToWorld]
                    Vector 96 [_LightPos]
                    Vector 112 [_LightDir]
                    Vector 128 [_LightColor]
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 gl_FragCoord [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _ProjectionParams;
  float4 _ScreenParams;
  float4x4 _CameraToWorld;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _CameraNormalsTexture [[texture(0)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    float2 uv = _mtl_i.gl_FragCoord.xy / _mtl_u._ScreenParams.xy;
    float4 stored = _CameraNormalsTexture.sample(_mtlsmp__CameraNormalsTexture,  uv);
    float3 normal = normalize (stored.xyz * 2.0 - 1.0);
    float depth = stored.w * _mtl_u._ProjectionParams.z;
    float3 viewPosition = _mtl_i.xlv_RAY * (depth / max (_mtl_i.xlv_RAY.z, 0.0001));
    float3 world = (_mtl_u._CameraToWorld * float4 (viewPosition, 1.0)).xyz;
    float3 offset = _mtl_u._LightPos.xyz - world;
    float attenuation = clamp (1.0 - dot (offset, offset) * _mtl_u._LightPos.w, 0.0, 1.0);
    float3 toLight = normalize (offset);
    attenuation *= clamp ((dot (-toLight, _mtl_u._LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
    float3 light = _mtl_u._LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
    _mtl_o._glesFragData_0 = half4(float4 (light, 0.0));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" }
                    ConstBuffer "$Globals" 240
                    Vector 0 [_ProjectionParams]
                    Vector 16 [_ScreenParams]
                    Matrix 32 [_CameraToWorld]
                    Vector 96 [_LightPos]
                    Vector 112 [_LightDir]
                    Vector 128 [_LightColor]
                    Vector 144 [_LightShadowData]
                    Vector 160 [orvan_ShadowFadeCenterAndType]
                    Matrix 176 [_World2Shadow]
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
                    SetTexture 1 [_ShadowMapTexture] 2D 1
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 gl_FragCoord [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _ProjectionParams;
  float4 _ScreenParams;
  float4x4 _CameraToWorld;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
  float4 _LightShadowData;
  float4 orvan_ShadowFadeCenterAndType;
  float4x4 _World2Shadow;
};
float ShadowCompare (float3 coord, constant xlatMtlShaderUniform& _mtl_u, texture2d<half> _ShadowMapTexture, sampler _mtlsmp__ShadowMapTexture)
{
    return _ShadowMapTexture.sample(_mtlsmp__ShadowMapTexture,  coord.xy).r < coord.z ? _mtl_u._LightShadowData.x : 1.0;
}
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _CameraNormalsTexture [[texture(0)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(0)]], texture2d<half> _ShadowMapTexture [[texture(1)]], sampler _mtlsmp__ShadowMapTexture [[sampler(1)]])
{
  xlatMtlShaderOutput _mtl_o;
    float2 uv = _mtl_i.gl_FragCoord.xy / _mtl_u._ScreenParams.xy;
    float4 stored = _CameraNormalsTexture.sample(_mtlsmp__CameraNormalsTexture,  uv);
    float3 normal = normalize (stored.xyz * 2.0 - 1.0);
    float depth = stored.w * _mtl_u._ProjectionParams.z;
    float3 viewPosition = _mtl_i.xlv_RAY * (depth / max (_mtl_i.xlv_RAY.z, 0.0001));
    float3 world = (_mtl_u._CameraToWorld * float4 (viewPosition, 1.0)).xyz;
    float3 offset = _mtl_u._LightPos.xyz - world;
    float attenuation = clamp (1.0 - dot (offset, offset) * _mtl_u._LightPos.w, 0.0, 1.0);
    float3 toLight = normalize (offset);
    attenuation *= clamp ((dot (-toLight, _mtl_u._LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
    float4 shadowCoord = _mtl_u._World2Shadow * float4 (world, 1.0);
    float3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
    float shadow = ShadowCompare (coord, _mtl_u, _ShadowMapTexture, _mtlsmp__ShadowMapTexture);
    float fade = clamp (length (world - _mtl_u.orvan_ShadowFadeCenterAndType.xyz) * _mtl_u._LightShadowData.z + _mtl_u._LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
    float3 light = _mtl_u._LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
    _mtl_o._glesFragData_0 = half4(float4 (light, 0.0));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    ConstBuffer "$Globals" 240
                    Vector 0 [_ProjectionParams]
                    Vector 16 [_ScreenParams]
                    Matrix 32 [_CameraToWorld]
                    Vector 96 [_LightPos]
                    Vector 112 [_LightDir]
                    Vector 128 [_LightColor]
                    Vector 144 [_LightShadowData]
                    Vector 160 [orvan_ShadowFadeCenterAndType]
                    Matrix 176 [_World2Shadow]
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
                    SetTexture 1 [_ShadowMapTexture] 2D 1
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 gl_FragCoord [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _ProjectionParams;
  float4 _ScreenParams;
  float4x4 _CameraToWorld;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
  float4 _LightShadowData;
  float4 orvan_ShadowFadeCenterAndType;
  float4x4 _World2Shadow;
};
float ShadowCompare (float3 coord, constant xlatMtlShaderUniform& _mtl_u, texture2d<half> _ShadowMapTexture, sampler _mtlsmp__ShadowMapTexture)
{
    return _ShadowMapTexture.sample(_mtlsmp__ShadowMapTexture,  coord.xy).r < coord.z ? _mtl_u._LightShadowData.x : 1.0;
}
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _CameraNormalsTexture [[texture(0)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(0)]], texture2d<half> _ShadowMapTexture [[texture(1)]], sampler _mtlsmp__ShadowMapTexture [[sampler(1)]])
{
  xlatMtlShaderOutput _mtl_o;
    float2 uv = _mtl_i.gl_FragCoord.xy / _mtl_u._ScreenParams.xy;
    float4 stored = _CameraNormalsTexture.sample(_mtlsmp__CameraNormalsTexture,  uv);
    float3 normal = normalize (stored.xyz * 2.0 - 1.0);
    float depth = stored.w * _mtl_u._ProjectionParams.z;
    float3 viewPosition = _mtl_i.xlv_RAY * (depth / max (_mtl_i.xlv_RAY.z, 0.0001));
    float3 world = (_mtl_u._CameraToWorld * float4 (viewPosition, 1.0)).xyz;
    float3 offset = _mtl_u._LightPos.xyz - world;
    float attenuation = clamp (1.0 - dot (offset, offset) * _mtl_u._LightPos.w, 0.0, 1.0);
    float3 toLight = normalize (offset);
    attenuation *= clamp ((dot (-toLight, _mtl_u._LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
    float4 shadowCoord = _mtl_u._World2Shadow * float4 (world, 1.0);
    float3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
    float shadow = ShadowCompare (coord, _mtl_u, _ShadowMapTexture, _mtlsmp__ShadowMapTexture);
    float fade = clamp (length (world - _mtl_u.orvan_ShadowFadeCenterAndType.xyz) * _mtl_u._LightShadowData.z + _mtl_u._LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
    float3 light = _mtl_u._LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
    _mtl_o._glesFragData_0 = half4(float4 (light, 0.0));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_SOFT" }
                    ConstBuffer "$Globals" 304
                    Vector 0 [_ProjectionParams]
                    Vector 16 [_ScreenParams]
                    Matrix 32 [_CameraToWorld]
                    Vector 96 [_LightPos]
                    Vector 112 [_LightDir]
                    Vector 128 [_LightColor]
                    Vector 144 [_LightShadowData]
                    Vector 160 [orvan_ShadowFadeCenterAndType]
                    Matrix 176 [_World2Shadow]
                    Vector 240 [_ShadowOffsets0]
                    Vector 256 [_ShadowOffsets1]
                    Vector 272 [_ShadowOffsets2]
                    Vector 288 [_ShadowOffsets3]
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
                    SetTexture 1 [_ShadowMapTexture] 2D 1
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 gl_FragCoord [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _ProjectionParams;
  float4 _ScreenParams;
  float4x4 _CameraToWorld;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
  float4 _LightShadowData;
  float4 orvan_ShadowFadeCenterAndType;
  float4x4 _World2Shadow;
  float4 _ShadowOffsets0;
  float4 _ShadowOffsets1;
  float4 _ShadowOffsets2;
  float4 _ShadowOffsets3;
};
float ShadowCompare (float3 coord, constant xlatMtlShaderUniform& _mtl_u, texture2d<half> _ShadowMapTexture, sampler _mtlsmp__ShadowMapTexture)
{
    return _ShadowMapTexture.sample(_mtlsmp__ShadowMapTexture,  coord.xy).r < coord.z ? _mtl_u._LightShadowData.x : 1.0;
}
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _CameraNormalsTexture [[texture(0)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(0)]], texture2d<half> _ShadowMapTexture [[texture(1)]], sampler _mtlsmp__ShadowMapTexture [[sampler(1)]])
{
  xlatMtlShaderOutput _mtl_o;
    float2 uv = _mtl_i.gl_FragCoord.xy / _mtl_u._ScreenParams.xy;
    float4 stored = _CameraNormalsTexture.sample(_mtlsmp__CameraNormalsTexture,  uv);
    float3 normal = normalize (stored.xyz * 2.0 - 1.0);
    float depth = stored.w * _mtl_u._ProjectionParams.z;
    float3 viewPosition = _mtl_i.xlv_RAY * (depth / max (_mtl_i.xlv_RAY.z, 0.0001));
    float3 world = (_mtl_u._CameraToWorld * float4 (viewPosition, 1.0)).xyz;
    float3 offset = _mtl_u._LightPos.xyz - world;
    float attenuation = clamp (1.0 - dot (offset, offset) * _mtl_u._LightPos.w, 0.0, 1.0);
    float3 toLight = normalize (offset);
    attenuation *= clamp ((dot (-toLight, _mtl_u._LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
    float4 shadowCoord = _mtl_u._World2Shadow * float4 (world, 1.0);
    float3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
    float shadow = 0.25 * (ShadowCompare (coord + _mtl_u._ShadowOffsets0.xyz, _mtl_u, _ShadowMapTexture, _mtlsmp__ShadowMapTexture) + ShadowCompare (coord + _mtl_u._ShadowOffsets1.xyz, _mtl_u, _ShadowMapTexture, _mtlsmp__ShadowMapTexture) +
                                 ShadowCompare (coord + _mtl_u._ShadowOffsets2.xyz, _mtl_u, _ShadowMapTexture, _mtlsmp__ShadowMapTexture) + ShadowCompare (coord + _mtl_u._ShadowOffsets3.xyz, _mtl_u, _ShadowMapTexture, _mtlsmp__ShadowMapTexture));
    float fade = clamp (length (world - _mtl_u.orvan_ShadowFadeCenterAndType.xyz) * _mtl_u._LightShadowData.z + _mtl_u._LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
    float3 light = _mtl_u._LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
    _mtl_o._glesFragData_0 = half4(float4 (light, 0.0));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_SOFT" "SHADOWS_NATIVE" }
                    ConstBuffer "$Globals" 304
                    Vector 0 [_ProjectionParams]
                    Vector 16 [_ScreenParams]
                    Matrix 32 [_CameraToWorld]
                    Vector 96 [_LightPos]
                    Vector 112 [_LightDir]
                    Vector 128 [_LightColor]
                    Vector 144 [_LightShadowData]
                    Vector 160 [orvan_ShadowFadeCenterAndType]
                    Matrix 176 [_World2Shadow]
                    Vector 240 [_ShadowOffsets0]
                    Vector 256 [_ShadowOffsets1]
                    Vector 272 [_ShadowOffsets2]
                    Vector 288 [_ShadowOffsets3]
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
                    SetTexture 1 [_ShadowMapTexture] 2D 1
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 gl_FragCoord [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _ProjectionParams;
  float4 _ScreenParams;
  float4x4 _CameraToWorld;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
  float4 _LightShadowData;
  float4 orvan_ShadowFadeCenterAndType;
  float4x4 _World2Shadow;
  float4 _ShadowOffsets0;
  float4 _ShadowOffsets1;
  float4 _ShadowOffsets2;
  float4 _ShadowOffsets3;
};
float ShadowCompare (float3 coord, constant xlatMtlShaderUniform& _mtl_u, texture2d<half> _ShadowMapTexture, sampler _mtlsmp__ShadowMapTexture)
{
    return _ShadowMapTexture.sample(_mtlsmp__ShadowMapTexture,  coord.xy).r < coord.z ? _mtl_u._LightShadowData.x : 1.0;
}
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _CameraNormalsTexture [[texture(0)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(0)]], texture2d<half> _ShadowMapTexture [[texture(1)]], sampler _mtlsmp__ShadowMapTexture [[sampler(1)]])
{
  xlatMtlShaderOutput _mtl_o;
    float2 uv = _mtl_i.gl_FragCoord.xy / _mtl_u._ScreenParams.xy;
    float4 stored = _CameraNormalsTexture.sample(_mtlsmp__CameraNormalsTexture,  uv);
    float3 normal = normalize (stored.xyz * 2.0 - 1.0);
    float depth = stored.w * _mtl_u._ProjectionParams.z;
    float3 viewPosition = _mtl_i.xlv_RAY * (depth / max (_mtl_i.xlv_RAY.z, 0.0001));
    float3 world = (_mtl_u._CameraToWorld * float4 (viewPosition, 1.0)).xyz;
    float3 offset = _mtl_u._LightPos.xyz - world;
    float attenuation = clamp (1.0 - dot (offset, offset) * _mtl_u._LightPos.w, 0.0, 1.0);
    float3 toLight = normalize (offset);
    attenuation *= clamp ((dot (-toLight, _mtl_u._LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
    float4 shadowCoord = _mtl_u._World2Shadow * float4 (world, 1.0);
    float3 coord = shadowCoord.xyz / shadowCoord.w;
    coord.z -= 0.005;
    float shadow = 0.25 * (ShadowCompare (coord + _mtl_u._ShadowOffsets0.xyz, _mtl_u, _ShadowMapTexture, _mtlsmp__ShadowMapTexture) + ShadowCompare (coord + _mtl_u._ShadowOffsets1.xyz, _mtl_u, _ShadowMapTexture, _mtlsmp__ShadowMapTexture) +
                                 ShadowCompare (coord + _mtl_u._ShadowOffsets2.xyz, _mtl_u, _ShadowMapTexture, _mtlsmp__ShadowMapTexture) + ShadowCompare (coord + _mtl_u._ShadowOffsets3.xyz, _mtl_u, _ShadowMapTexture, _mtlsmp__ShadowMapTexture));
    float fade = clamp (length (world - _mtl_u.orvan_ShadowFadeCenterAndType.xyz) * _mtl_u._LightShadowData.z + _mtl_u._LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
    float3 light = _mtl_u._LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
    _mtl_o._glesFragData_0 = half4(float4 (light, 0.0));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "DIRECTIONAL" "SHADOWS_OFF" }
                    ConstBuffer "$Globals" 144
                    Vector 0 [_ProjectionParams]
                    Vector 16 [_ScreenParams]
                    Matrix 32 [_CameraToWorld]
                    Vector 96 [_LightPos]
                    Vector 112 [_LightDir]
                    Vector 128 [_LightColor]
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 gl_FragCoord [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _ProjectionParams;
  float4 _ScreenParams;
  float4x4 _CameraToWorld;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _CameraNormalsTexture [[texture(0)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    float2 uv = _mtl_i.gl_FragCoord.xy / _mtl_u._ScreenParams.xy;
    float4 stored = _CameraNormalsTexture.sample(_mtlsmp__CameraNormalsTexture,  uv);
    float3 normal = normalize (stored.xyz * 2.0 - 1.0);
    float depth = stored.w * _mtl_u._ProjectionParams.z;
    float3 viewPosition = _mtl_i.xlv_RAY * (depth / max (_mtl_i.xlv_RAY.z, 0.0001));
    float3 world = (_mtl_u._CameraToWorld * float4 (viewPosition, 1.0)).xyz;
    float3 toLight = -_mtl_u._LightDir.xyz;
    float attenuation = 1.0;
    float3 light = _mtl_u._LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
    _mtl_o._glesFragData_0 = half4(float4 (light, 0.0));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" }
                    ConstBuffer "$Globals" 176
                    Vector 0 [_ProjectionParams]
                    Vector 16 [_ScreenParams]
                    Matrix 32 [_CameraToWorld]
                    Vector 96 [_LightPos]
                    Vector 112 [_LightDir]
                    Vector 128 [_LightColor]
                    Vector 144 [_LightShadowData]
                    Vector 160 [orvan_ShadowFadeCenterAndType]
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
                    SetTexture 1 [_ShadowMapTexture] 2D 1
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 gl_FragCoord [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _ProjectionParams;
  float4 _ScreenParams;
  float4x4 _CameraToWorld;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
  float4 _LightShadowData;
  float4 orvan_ShadowFadeCenterAndType;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _CameraNormalsTexture [[texture(0)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(0)]], texture2d<half> _ShadowMapTexture [[texture(1)]], sampler _mtlsmp__ShadowMapTexture [[sampler(1)]])
{
  xlatMtlShaderOutput _mtl_o;
    float2 uv = _mtl_i.gl_FragCoord.xy / _mtl_u._ScreenParams.xy;
    float4 stored = _CameraNormalsTexture.sample(_mtlsmp__CameraNormalsTexture,  uv);
    float3 normal = normalize (stored.xyz * 2.0 - 1.0);
    float depth = stored.w * _mtl_u._ProjectionParams.z;
    float3 viewPosition = _mtl_i.xlv_RAY * (depth / max (_mtl_i.xlv_RAY.z, 0.0001));
    float3 world = (_mtl_u._CameraToWorld * float4 (viewPosition, 1.0)).xyz;
    float3 toLight = -_mtl_u._LightDir.xyz;
    float attenuation = 1.0;
    float shadow = _ShadowMapTexture.sample(_mtlsmp__ShadowMapTexture,  uv).r;
    float fade = clamp (length (world - _mtl_u.orvan_ShadowFadeCenterAndType.xyz) * _mtl_u._LightShadowData.z + _mtl_u._LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
    float3 light = _mtl_u._LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
    _mtl_o._glesFragData_0 = half4(float4 (light, 0.0));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "DIRECTIONAL_COOKIE" "SHADOWS_OFF" }
                    ConstBuffer "$Globals" 144
                    Vector 0 [_ProjectionParams]
                    Vector 16 [_ScreenParams]
                    Matrix 32 [_CameraToWorld]
                    Vector 96 [_LightPos]
                    Vector 112 [_LightDir]
                    Vector 128 [_LightColor]
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 gl_FragCoord [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _ProjectionParams;
  float4 _ScreenParams;
  float4x4 _CameraToWorld;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _CameraNormalsTexture [[texture(0)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    float2 uv = _mtl_i.gl_FragCoord.xy / _mtl_u._ScreenParams.xy;
    float4 stored = _CameraNormalsTexture.sample(_mtlsmp__CameraNormalsTexture,  uv);
    float3 normal = normalize (stored.xyz * 2.0 - 1.0);
    float depth = stored.w * _mtl_u._ProjectionParams.z;
    float3 viewPosition = _mtl_i.xlv_RAY * (depth / max (_mtl_i.xlv_RAY.z, 0.0001));
    float3 world = (_mtl_u._CameraToWorld * float4 (viewPosition, 1.0)).xyz;
    float3 toLight = -_mtl_u._LightDir.xyz;
    float attenuation = 1.0;
    float3 light = _mtl_u._LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
    _mtl_o._glesFragData_0 = half4(float4 (light, 0.0));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "DIRECTIONAL_COOKIE" "SHADOWS_SCREEN" }
                    ConstBuffer "$Globals" 176
                    Vector 0 [_ProjectionParams]
                    Vector 16 [_ScreenParams]
                    Matrix 32 [_CameraToWorld]
                    Vector 96 [_LightPos]
                    Vector 112 [_LightDir]
                    Vector 128 [_LightColor]
                    Vector 144 [_LightShadowData]
                    Vector 160 [orvan_ShadowFadeCenterAndType]
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
                    SetTexture 1 [_ShadowMapTexture] 2D 1
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 gl_FragCoord [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _ProjectionParams;
  float4 _ScreenParams;
  float4x4 _CameraToWorld;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
  float4 _LightShadowData;
  float4 orvan_ShadowFadeCenterAndType;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _CameraNormalsTexture [[texture(0)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(0)]], texture2d<half> _ShadowMapTexture [[texture(1)]], sampler _mtlsmp__ShadowMapTexture [[sampler(1)]])
{
  xlatMtlShaderOutput _mtl_o;
    float2 uv = _mtl_i.gl_FragCoord.xy / _mtl_u._ScreenParams.xy;
    float4 stored = _CameraNormalsTexture.sample(_mtlsmp__CameraNormalsTexture,  uv);
    float3 normal = normalize (stored.xyz * 2.0 - 1.0);
    float depth = stored.w * _mtl_u._ProjectionParams.z;
    float3 viewPosition = _mtl_i.xlv_RAY * (depth / max (_mtl_i.xlv_RAY.z, 0.0001));
    float3 world = (_mtl_u._CameraToWorld * float4 (viewPosition, 1.0)).xyz;
    float3 toLight = -_mtl_u._LightDir.xyz;
    float attenuation = 1.0;
    float shadow = _ShadowMapTexture.sample(_mtlsmp__ShadowMapTexture,  uv).r;
    float fade = clamp (length (world - _mtl_u.orvan_ShadowFadeCenterAndType.xyz) * _mtl_u._LightShadowData.z + _mtl_u._LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
    float3 light = _mtl_u._LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
    _mtl_o._glesFragData_0 = half4(float4 (light, 0.0));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "POINT" "SHADOWS_OFF" }
                    ConstBuffer "$Globals" 144
                    Vector 0 [_ProjectionParams]
                    Vector 16 [_ScreenParams]
                    Matrix 32 [_CameraToWorld]
                    Vector 96 [_LightPos]
                    Vector 112 [_LightDir]
                    Vector 128 [_LightColor]
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 gl_FragCoord [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _ProjectionParams;
  float4 _ScreenParams;
  float4x4 _CameraToWorld;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _CameraNormalsTexture [[texture(0)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    float2 uv = _mtl_i.gl_FragCoord.xy / _mtl_u._ScreenParams.xy;
    float4 stored = _CameraNormalsTexture.sample(_mtlsmp__CameraNormalsTexture,  uv);
    float3 normal = normalize (stored.xyz * 2.0 - 1.0);
    float depth = stored.w * _mtl_u._ProjectionParams.z;
    float3 viewPosition = _mtl_i.xlv_RAY * (depth / max (_mtl_i.xlv_RAY.z, 0.0001));
    float3 world = (_mtl_u._CameraToWorld * float4 (viewPosition, 1.0)).xyz;
    float3 offset = _mtl_u._LightPos.xyz - world;
    float attenuation = clamp (1.0 - dot (offset, offset) * _mtl_u._LightPos.w, 0.0, 1.0);
    float3 toLight = normalize (offset);
    float3 light = _mtl_u._LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
    _mtl_o._glesFragData_0 = half4(float4 (light, 0.0));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "POINT" "SHADOWS_CUBE" }
                    ConstBuffer "$Globals" 176
                    Vector 0 [_ProjectionParams]
                    Vector 16 [_ScreenParams]
                    Matrix 32 [_CameraToWorld]
                    Vector 96 [_LightPos]
                    Vector 112 [_LightDir]
                    Vector 128 [_LightColor]
                    Vector 144 [_LightShadowData]
                    Vector 160 [orvan_ShadowFadeCenterAndType]
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
                    SetTexture 1 [_ShadowMapTexture] Cube 1
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 gl_FragCoord [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _ProjectionParams;
  float4 _ScreenParams;
  float4x4 _CameraToWorld;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
  float4 _LightShadowData;
  float4 orvan_ShadowFadeCenterAndType;
};
float CubeCompare (float3 direction, float range01, constant xlatMtlShaderUniform& _mtl_u, texturecube<half> _ShadowMapTexture, sampler _mtlsmp__ShadowMapTexture)
{
    float packedDistance = dot (_ShadowMapTexture.sample(_mtlsmp__ShadowMapTexture,  direction), float4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    return packedDistance < range01 ? _mtl_u._LightShadowData.x : 1.0;
}
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _CameraNormalsTexture [[texture(0)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(0)]], texturecube<half> _ShadowMapTexture [[texture(1)]], sampler _mtlsmp__ShadowMapTexture [[sampler(1)]])
{
  xlatMtlShaderOutput _mtl_o;
    float2 uv = _mtl_i.gl_FragCoord.xy / _mtl_u._ScreenParams.xy;
    float4 stored = _CameraNormalsTexture.sample(_mtlsmp__CameraNormalsTexture,  uv);
    float3 normal = normalize (stored.xyz * 2.0 - 1.0);
    float depth = stored.w * _mtl_u._ProjectionParams.z;
    float3 viewPosition = _mtl_i.xlv_RAY * (depth / max (_mtl_i.xlv_RAY.z, 0.0001));
    float3 world = (_mtl_u._CameraToWorld * float4 (viewPosition, 1.0)).xyz;
    float3 offset = _mtl_u._LightPos.xyz - world;
    float attenuation = clamp (1.0 - dot (offset, offset) * _mtl_u._LightPos.w, 0.0, 1.0);
    float3 toLight = normalize (offset);
    float3 fromLight = -offset;
    float range01 = length (fromLight) * sqrt (_mtl_u._LightPos.w) * 0.97;
    float shadow = CubeCompare (fromLight, range01, _mtl_u, _ShadowMapTexture, _mtlsmp__ShadowMapTexture);
    float fade = clamp (length (world - _mtl_u.orvan_ShadowFadeCenterAndType.xyz) * _mtl_u._LightShadowData.z + _mtl_u._LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
    float3 light = _mtl_u._LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
    _mtl_o._glesFragData_0 = half4(float4 (light, 0.0));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "POINT" "SHADOWS_CUBE" "SHADOWS_SOFT" }
                    ConstBuffer "$Globals" 240
                    Vector 0 [_ProjectionParams]
                    Vector 16 [_ScreenParams]
                    Matrix 32 [_CameraToWorld]
                    Vector 96 [_LightPos]
                    Vector 112 [_LightDir]
                    Vector 128 [_LightColor]
                    Vector 144 [_LightShadowData]
                    Vector 160 [orvan_ShadowFadeCenterAndType]
                    Vector 176 [_ShadowOffsets0]
                    Vector 192 [_ShadowOffsets1]
                    Vector 208 [_ShadowOffsets2]
                    Vector 224 [_ShadowOffsets3]
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
                    SetTexture 1 [_ShadowMapTexture] Cube 1
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 gl_FragCoord [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _ProjectionParams;
  float4 _ScreenParams;
  float4x4 _CameraToWorld;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
  float4 _LightShadowData;
  float4 orvan_ShadowFadeCenterAndType;
  float4 _ShadowOffsets0;
  float4 _ShadowOffsets1;
  float4 _ShadowOffsets2;
  float4 _ShadowOffsets3;
};
float CubeCompare (float3 direction, float range01, constant xlatMtlShaderUniform& _mtl_u, texturecube<half> _ShadowMapTexture, sampler _mtlsmp__ShadowMapTexture)
{
    float packedDistance = dot (_ShadowMapTexture.sample(_mtlsmp__ShadowMapTexture,  direction), float4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    return packedDistance < range01 ? _mtl_u._LightShadowData.x : 1.0;
}
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _CameraNormalsTexture [[texture(0)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(0)]], texturecube<half> _ShadowMapTexture [[texture(1)]], sampler _mtlsmp__ShadowMapTexture [[sampler(1)]])
{
  xlatMtlShaderOutput _mtl_o;
    float2 uv = _mtl_i.gl_FragCoord.xy / _mtl_u._ScreenParams.xy;
    float4 stored = _CameraNormalsTexture.sample(_mtlsmp__CameraNormalsTexture,  uv);
    float3 normal = normalize (stored.xyz * 2.0 - 1.0);
    float depth = stored.w * _mtl_u._ProjectionParams.z;
    float3 viewPosition = _mtl_i.xlv_RAY * (depth / max (_mtl_i.xlv_RAY.z, 0.0001));
    float3 world = (_mtl_u._CameraToWorld * float4 (viewPosition, 1.0)).xyz;
    float3 offset = _mtl_u._LightPos.xyz - world;
    float attenuation = clamp (1.0 - dot (offset, offset) * _mtl_u._LightPos.w, 0.0, 1.0);
    float3 toLight = normalize (offset);
    float3 fromLight = -offset;
    float range01 = length (fromLight) * sqrt (_mtl_u._LightPos.w) * 0.97;
    float shadow = 0.25 * (CubeCompare (fromLight + float3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01, _mtl_u, _ShadowMapTexture, _mtlsmp__ShadowMapTexture) +
                                 CubeCompare (fromLight + float3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01, _mtl_u, _ShadowMapTexture, _mtlsmp__ShadowMapTexture) +
                                 CubeCompare (fromLight + float3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01, _mtl_u, _ShadowMapTexture, _mtlsmp__ShadowMapTexture) +
                                 CubeCompare (fromLight + float3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01, _mtl_u, _ShadowMapTexture, _mtlsmp__ShadowMapTexture));
    float fade = clamp (length (world - _mtl_u.orvan_ShadowFadeCenterAndType.xyz) * _mtl_u._LightShadowData.z + _mtl_u._LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
    float3 light = _mtl_u._LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
    _mtl_o._glesFragData_0 = half4(float4 (light, 0.0));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "POINT_COOKIE" "SHADOWS_OFF" }
                    ConstBuffer "$Globals" 144
                    Vector 0 [_ProjectionParams]
                    Vector 16 [_ScreenParams]
                    Matrix 32 [_CameraToWorld]
                    Vector 96 [_LightPos]
                    Vector 112 [_LightDir]
                    Vector 128 [_LightColor]
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 gl_FragCoord [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _ProjectionParams;
  float4 _ScreenParams;
  float4x4 _CameraToWorld;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _CameraNormalsTexture [[texture(0)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    float2 uv = _mtl_i.gl_FragCoord.xy / _mtl_u._ScreenParams.xy;
    float4 stored = _CameraNormalsTexture.sample(_mtlsmp__CameraNormalsTexture,  uv);
    float3 normal = normalize (stored.xyz * 2.0 - 1.0);
    float depth = stored.w * _mtl_u._ProjectionParams.z;
    float3 viewPosition = _mtl_i.xlv_RAY * (depth / max (_mtl_i.xlv_RAY.z, 0.0001));
    float3 world = (_mtl_u._CameraToWorld * float4 (viewPosition, 1.0)).xyz;
    float3 offset = _mtl_u._LightPos.xyz - world;
    float attenuation = clamp (1.0 - dot (offset, offset) * _mtl_u._LightPos.w, 0.0, 1.0);
    float3 toLight = normalize (offset);
    float3 light = _mtl_u._LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
    _mtl_o._glesFragData_0 = half4(float4 (light, 0.0));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "POINT_COOKIE" "SHADOWS_CUBE" }
                    ConstBuffer "$Globals" 176
                    Vector 0 [_ProjectionParams]
                    Vector 16 [_ScreenParams]
                    Matrix 32 [_CameraToWorld]
                    Vector 96 [_LightPos]
                    Vector 112 [_LightDir]
                    Vector 128 [_LightColor]
                    Vector 144 [_LightShadowData]
                    Vector 160 [orvan_ShadowFadeCenterAndType]
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
                    SetTexture 1 [_ShadowMapTexture] Cube 1
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 gl_FragCoord [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _ProjectionParams;
  float4 _ScreenParams;
  float4x4 _CameraToWorld;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
  float4 _LightShadowData;
  float4 orvan_ShadowFadeCenterAndType;
};
float CubeCompare (float3 direction, float range01, constant xlatMtlShaderUniform& _mtl_u, texturecube<half> _ShadowMapTexture, sampler _mtlsmp__ShadowMapTexture)
{
    float packedDistance = dot (_ShadowMapTexture.sample(_mtlsmp__ShadowMapTexture,  direction), float4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    return packedDistance < range01 ? _mtl_u._LightShadowData.x : 1.0;
}
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _CameraNormalsTexture [[texture(0)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(0)]], texturecube<half> _ShadowMapTexture [[texture(1)]], sampler _mtlsmp__ShadowMapTexture [[sampler(1)]])
{
  xlatMtlShaderOutput _mtl_o;
    float2 uv = _mtl_i.gl_FragCoord.xy / _mtl_u._ScreenParams.xy;
    float4 stored = _CameraNormalsTexture.sample(_mtlsmp__CameraNormalsTexture,  uv);
    float3 normal = normalize (stored.xyz * 2.0 - 1.0);
    float depth = stored.w * _mtl_u._ProjectionParams.z;
    float3 viewPosition = _mtl_i.xlv_RAY * (depth / max (_mtl_i.xlv_RAY.z, 0.0001));
    float3 world = (_mtl_u._CameraToWorld * float4 (viewPosition, 1.0)).xyz;
    float3 offset = _mtl_u._LightPos.xyz - world;
    float attenuation = clamp (1.0 - dot (offset, offset) * _mtl_u._LightPos.w, 0.0, 1.0);
    float3 toLight = normalize (offset);
    float3 fromLight = -offset;
    float range01 = length (fromLight) * sqrt (_mtl_u._LightPos.w) * 0.97;
    float shadow = CubeCompare (fromLight, range01, _mtl_u, _ShadowMapTexture, _mtlsmp__ShadowMapTexture);
    float fade = clamp (length (world - _mtl_u.orvan_ShadowFadeCenterAndType.xyz) * _mtl_u._LightShadowData.z + _mtl_u._LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
    float3 light = _mtl_u._LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
    _mtl_o._glesFragData_0 = half4(float4 (light, 0.0));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "POINT_COOKIE" "SHADOWS_CUBE" "SHADOWS_SOFT" }
                    ConstBuffer "$Globals" 240
                    Vector 0 [_ProjectionParams]
                    Vector 16 [_ScreenParams]
                    Matrix 32 [_CameraToWorld]
                    Vector 96 [_LightPos]
                    Vector 112 [_LightDir]
                    Vector 128 [_LightColor]
                    Vector 144 [_LightShadowData]
                    Vector 160 [orvan_ShadowFadeCenterAndType]
                    Vector 176 [_ShadowOffsets0]
                    Vector 192 [_ShadowOffsets1]
                    Vector 208 [_ShadowOffsets2]
                    Vector 224 [_ShadowOffsets3]
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
                    SetTexture 1 [_ShadowMapTexture] Cube 1
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 gl_FragCoord [[position]];
  float3 xlv_RAY;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _ProjectionParams;
  float4 _ScreenParams;
  float4x4 _CameraToWorld;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
  float4 _LightShadowData;
  float4 orvan_ShadowFadeCenterAndType;
  float4 _ShadowOffsets0;
  float4 _ShadowOffsets1;
  float4 _ShadowOffsets2;
  float4 _ShadowOffsets3;
};
float CubeCompare (float3 direction, float range01, constant xlatMtlShaderUniform& _mtl_u, texturecube<half> _ShadowMapTexture, sampler _mtlsmp__ShadowMapTexture)
{
    float packedDistance = dot (_ShadowMapTexture.sample(_mtlsmp__ShadowMapTexture,  direction), float4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    return packedDistance < range01 ? _mtl_u._LightShadowData.x : 1.0;
}
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _CameraNormalsTexture [[texture(0)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(0)]], texturecube<half> _ShadowMapTexture [[texture(1)]], sampler _mtlsmp__ShadowMapTexture [[sampler(1)]])
{
  xlatMtlShaderOutput _mtl_o;
    float2 uv = _mtl_i.gl_FragCoord.xy / _mtl_u._ScreenParams.xy;
    float4 stored = _CameraNormalsTexture.sample(_mtlsmp__CameraNormalsTexture,  uv);
    float3 normal = normalize (stored.xyz * 2.0 - 1.0);
    float depth = stored.w * _mtl_u._ProjectionParams.z;
    float3 viewPosition = _mtl_i.xlv_RAY * (depth / max (_mtl_i.xlv_RAY.z, 0.0001));
    float3 world = (_mtl_u._CameraToWorld * float4 (viewPosition, 1.0)).xyz;
    float3 offset = _mtl_u._LightPos.xyz - world;
    float attenuation = clamp (1.0 - dot (offset, offset) * _mtl_u._LightPos.w, 0.0, 1.0);
    float3 toLight = normalize (offset);
    float3 fromLight = -offset;
    float range01 = length (fromLight) * sqrt (_mtl_u._LightPos.w) * 0.97;
    float shadow = 0.25 * (CubeCompare (fromLight + float3 (0.0078125, 0.0078125, 0.0078125) * length (fromLight), range01, _mtl_u, _ShadowMapTexture, _mtlsmp__ShadowMapTexture) +
                                 CubeCompare (fromLight + float3 (-0.0078125, -0.0078125, 0.0078125) * length (fromLight), range01, _mtl_u, _ShadowMapTexture, _mtlsmp__ShadowMapTexture) +
                                 CubeCompare (fromLight + float3 (-0.0078125, 0.0078125, -0.0078125) * length (fromLight), range01, _mtl_u, _ShadowMapTexture, _mtlsmp__ShadowMapTexture) +
                                 CubeCompare (fromLight + float3 (0.0078125, -0.0078125, -0.0078125) * length (fromLight), range01, _mtl_u, _ShadowMapTexture, _mtlsmp__ShadowMapTexture));
    float fade = clamp (length (world - _mtl_u.orvan_ShadowFadeCenterAndType.xyz) * _mtl_u._LightShadowData.z + _mtl_u._LightShadowData.w, 0.0, 1.0);
    attenuation *= clamp (shadow + fade, 0.0, 1.0);
    float3 light = _mtl_u._LightColor.rgb * (max (0.0, dot (normal, toLight)) * attenuation * 0.5);
    _mtl_o._glesFragData_0 = half4(float4 (light, 0.0));
  return _mtl_o;
}
"
                }
            }
        }
    }
    Fallback Off
}
