// Deferred lights: each light reads the normals buffer (world-space normal
// in rgb, depth over the far plane in alpha) and accumulates into the light
// buffer. Pass 0: exp2(-light) multiplied in (the buffer starts white); pass
// 1, for HDR cameras: the light added (the buffer starts black).
Shader "Hidden/Internal-PrePassLighting" {
    SubShader {
        Pass {
            ZWrite Off Blend DstColor Zero Fog { Mode Off }
            Program "vp" {
                SubProgram "gles " {
Keywords { "SPOT" }
"!!GLES
#define SPOT
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
varying highp vec3 xlv_RAY;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz;
    xlv_RAY = mix (viewPosition, _glesNormal, _LightAsQuad);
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
varying highp vec3 xlv_RAY;
void main ()
{
    highp vec4 stored = texture2D (_CameraNormalsTexture, gl_FragCoord.xy / _ScreenParams.xy);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (-xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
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
Keywords { "SPOT" }
"!!GLES3
#version 300 es
#define SPOT
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
out highp vec3 xlv_RAY;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz;
    xlv_RAY = mix (viewPosition, _glesNormal, _LightAsQuad);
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
in highp vec3 xlv_RAY;
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec4 stored = texture (_CameraNormalsTexture, gl_FragCoord.xy / _ScreenParams.xy);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (-xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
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
Keywords { "DIRECTIONAL" }
"!!GLES
#define DIRECTIONAL
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
varying highp vec3 xlv_RAY;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz;
    xlv_RAY = mix (viewPosition, _glesNormal, _LightAsQuad);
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
varying highp vec3 xlv_RAY;
void main ()
{
    highp vec4 stored = texture2D (_CameraNormalsTexture, gl_FragCoord.xy / _ScreenParams.xy);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (-xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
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
Keywords { "DIRECTIONAL" }
"!!GLES3
#version 300 es
#define DIRECTIONAL
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
out highp vec3 xlv_RAY;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz;
    xlv_RAY = mix (viewPosition, _glesNormal, _LightAsQuad);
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
in highp vec3 xlv_RAY;
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec4 stored = texture (_CameraNormalsTexture, gl_FragCoord.xy / _ScreenParams.xy);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (-xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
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
Keywords { "DIRECTIONAL_COOKIE" }
"!!GLES
#define DIRECTIONAL_COOKIE
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
varying highp vec3 xlv_RAY;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz;
    xlv_RAY = mix (viewPosition, _glesNormal, _LightAsQuad);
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
varying highp vec3 xlv_RAY;
void main ()
{
    highp vec4 stored = texture2D (_CameraNormalsTexture, gl_FragCoord.xy / _ScreenParams.xy);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (-xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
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
Keywords { "DIRECTIONAL_COOKIE" }
"!!GLES3
#version 300 es
#define DIRECTIONAL_COOKIE
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
out highp vec3 xlv_RAY;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz;
    xlv_RAY = mix (viewPosition, _glesNormal, _LightAsQuad);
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
in highp vec3 xlv_RAY;
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec4 stored = texture (_CameraNormalsTexture, gl_FragCoord.xy / _ScreenParams.xy);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (-xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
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
Keywords { "POINT" }
"!!GLES
#define POINT
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
varying highp vec3 xlv_RAY;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz;
    xlv_RAY = mix (viewPosition, _glesNormal, _LightAsQuad);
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
varying highp vec3 xlv_RAY;
void main ()
{
    highp vec4 stored = texture2D (_CameraNormalsTexture, gl_FragCoord.xy / _ScreenParams.xy);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (-xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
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
Keywords { "POINT" }
"!!GLES3
#version 300 es
#define POINT
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
out highp vec3 xlv_RAY;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz;
    xlv_RAY = mix (viewPosition, _glesNormal, _LightAsQuad);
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
in highp vec3 xlv_RAY;
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec4 stored = texture (_CameraNormalsTexture, gl_FragCoord.xy / _ScreenParams.xy);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (-xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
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
Keywords { "POINT_COOKIE" }
"!!GLES
#define POINT_COOKIE
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
varying highp vec3 xlv_RAY;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz;
    xlv_RAY = mix (viewPosition, _glesNormal, _LightAsQuad);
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
varying highp vec3 xlv_RAY;
void main ()
{
    highp vec4 stored = texture2D (_CameraNormalsTexture, gl_FragCoord.xy / _ScreenParams.xy);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (-xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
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
Keywords { "POINT_COOKIE" }
"!!GLES3
#version 300 es
#define POINT_COOKIE
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
out highp vec3 xlv_RAY;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz;
    xlv_RAY = mix (viewPosition, _glesNormal, _LightAsQuad);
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
in highp vec3 xlv_RAY;
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec4 stored = texture (_CameraNormalsTexture, gl_FragCoord.xy / _ScreenParams.xy);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (-xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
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
Keywords { "SPOT" }
"!!GLES
#define SPOT
#define HDR_PASS
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
varying highp vec3 xlv_RAY;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz;
    xlv_RAY = mix (viewPosition, _glesNormal, _LightAsQuad);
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
varying highp vec3 xlv_RAY;
void main ()
{
    highp vec4 stored = texture2D (_CameraNormalsTexture, gl_FragCoord.xy / _ScreenParams.xy);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (-xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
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
Keywords { "SPOT" }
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
out highp vec3 xlv_RAY;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz;
    xlv_RAY = mix (viewPosition, _glesNormal, _LightAsQuad);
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
in highp vec3 xlv_RAY;
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec4 stored = texture (_CameraNormalsTexture, gl_FragCoord.xy / _ScreenParams.xy);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (-xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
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
Keywords { "DIRECTIONAL" }
"!!GLES
#define DIRECTIONAL
#define HDR_PASS
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
varying highp vec3 xlv_RAY;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz;
    xlv_RAY = mix (viewPosition, _glesNormal, _LightAsQuad);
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
varying highp vec3 xlv_RAY;
void main ()
{
    highp vec4 stored = texture2D (_CameraNormalsTexture, gl_FragCoord.xy / _ScreenParams.xy);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (-xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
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
Keywords { "DIRECTIONAL" }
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
out highp vec3 xlv_RAY;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz;
    xlv_RAY = mix (viewPosition, _glesNormal, _LightAsQuad);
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
in highp vec3 xlv_RAY;
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec4 stored = texture (_CameraNormalsTexture, gl_FragCoord.xy / _ScreenParams.xy);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (-xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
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
Keywords { "DIRECTIONAL_COOKIE" }
"!!GLES
#define DIRECTIONAL_COOKIE
#define HDR_PASS
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
varying highp vec3 xlv_RAY;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz;
    xlv_RAY = mix (viewPosition, _glesNormal, _LightAsQuad);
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
varying highp vec3 xlv_RAY;
void main ()
{
    highp vec4 stored = texture2D (_CameraNormalsTexture, gl_FragCoord.xy / _ScreenParams.xy);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (-xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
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
Keywords { "DIRECTIONAL_COOKIE" }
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
out highp vec3 xlv_RAY;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz;
    xlv_RAY = mix (viewPosition, _glesNormal, _LightAsQuad);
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
in highp vec3 xlv_RAY;
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec4 stored = texture (_CameraNormalsTexture, gl_FragCoord.xy / _ScreenParams.xy);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (-xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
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
Keywords { "POINT" }
"!!GLES
#define POINT
#define HDR_PASS
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
varying highp vec3 xlv_RAY;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz;
    xlv_RAY = mix (viewPosition, _glesNormal, _LightAsQuad);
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
varying highp vec3 xlv_RAY;
void main ()
{
    highp vec4 stored = texture2D (_CameraNormalsTexture, gl_FragCoord.xy / _ScreenParams.xy);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (-xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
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
Keywords { "POINT" }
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
out highp vec3 xlv_RAY;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz;
    xlv_RAY = mix (viewPosition, _glesNormal, _LightAsQuad);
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
in highp vec3 xlv_RAY;
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec4 stored = texture (_CameraNormalsTexture, gl_FragCoord.xy / _ScreenParams.xy);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (-xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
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
Keywords { "POINT_COOKIE" }
"!!GLES
#define POINT_COOKIE
#define HDR_PASS
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
varying highp vec3 xlv_RAY;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz;
    xlv_RAY = mix (viewPosition, _glesNormal, _LightAsQuad);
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
varying highp vec3 xlv_RAY;
void main ()
{
    highp vec4 stored = texture2D (_CameraNormalsTexture, gl_FragCoord.xy / _ScreenParams.xy);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (-xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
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
Keywords { "POINT_COOKIE" }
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
out highp vec3 xlv_RAY;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    highp vec3 viewPosition = (glstate_matrix_modelview0 * _glesVertex).xyz;
    xlv_RAY = mix (viewPosition, _glesNormal, _LightAsQuad);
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
in highp vec3 xlv_RAY;
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec4 stored = texture (_CameraNormalsTexture, gl_FragCoord.xy / _ScreenParams.xy);
    highp vec3 normal = normalize (stored.xyz * 2.0 - 1.0);
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp float depth = stored.w * _ProjectionParams.z;
    highp vec3 viewPosition = xlv_RAY * (depth / max (-xlv_RAY.z, 0.0001));
    highp vec3 world = (_CameraToWorld * vec4 (viewPosition, 1.0)).xyz;
    highp vec3 offset = _LightPos.xyz - world;
    highp float attenuation = clamp (1.0 - dot (offset, offset) * _LightPos.w, 0.0, 1.0);
    highp vec3 toLight = normalize (offset);
#if defined(SPOT)
    attenuation *= clamp ((dot (-toLight, _LightDir.xyz) - 0.7) * 4.0, 0.0, 1.0);
#endif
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
