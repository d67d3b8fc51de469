// Screen-space shadows of the main directional light: the shadow map
// compared at each pixel's world position (from the normals buffer's depth);
// red the shadow term, green the depth. The map is compared nearer the
// light against self-shadowing, by more than the forward receivers as the
// depth read back from the normals buffer holds only 8 bits;
// a comparison map ("SHADOWS_NATIVE") is compared by its sampler.
Shader "Hidden/Internal-PrePassCollectShadows" {
    SubShader {
        Pass {
            ZTest Always Cull Off ZWrite Off Fog { Mode Off }
            Program "vp" {
                SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _ProjectionParams;
varying highp vec3 xlv_RAY;
varying highp vec2 xlv_UV;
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
    xlv_RAY = QuadRay (_glesNormal) * _ProjectionParams.z;
    xlv_UV = _glesVertex.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _ShadowMapTexture;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _World2Shadow;
uniform highp vec4 _LightShadowData;
varying highp vec3 xlv_RAY;
varying highp vec2 xlv_UV;
void main ()
{
    highp float depth = texture2D (_CameraNormalsTexture, xlv_UV).w;
    highp vec3 viewPosition = xlv_RAY * depth;
    highp vec4 world = _CameraToWorld * vec4 (viewPosition, 1.0);
    highp vec4 shadow = _World2Shadow * world;
    highp float stored = texture2D (_ShadowMapTexture, shadow.xy).r;
    highp float lit = stored < shadow.z - 0.02 ? _LightShadowData.x : 1.0;
    gl_FragColor = vec4 (lit, depth, 1.0, 1.0);
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "SHADOWS_NATIVE" }
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _ProjectionParams;
varying highp vec3 xlv_RAY;
varying highp vec2 xlv_UV;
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
    xlv_RAY = QuadRay (_glesNormal) * _ProjectionParams.z;
    xlv_UV = _glesVertex.xy;
}
#endif
#ifdef FRAGMENT
#extension GL_EXT_shadow_samplers : enable
uniform sampler2D _CameraNormalsTexture;
#ifdef GL_EXT_shadow_samplers
uniform lowp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _World2Shadow;
uniform highp vec4 _LightShadowData;
varying highp vec3 xlv_RAY;
varying highp vec2 xlv_UV;
void main ()
{
    highp float depth = texture2D (_CameraNormalsTexture, xlv_UV).w;
    highp vec3 viewPosition = xlv_RAY * depth;
    highp vec4 world = _CameraToWorld * vec4 (viewPosition, 1.0);
    highp vec4 shadow = _World2Shadow * world;
#ifdef GL_EXT_shadow_samplers
    highp float lit = max (shadow2DEXT (_ShadowMapTexture, vec3 (shadow.xy, shadow.z - 0.02)), _LightShadowData.x);
#else
    highp float lit = texture2D (_ShadowMapTexture, shadow.xy).r < shadow.z - 0.02 ? _LightShadowData.x : 1.0;
#endif
    gl_FragColor = vec4 (lit, depth, 1.0, 1.0);
}
#endif
"
                }
                SubProgram "gles3 " {
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _ProjectionParams;
out highp vec3 xlv_RAY;
out highp vec2 xlv_UV;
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
    xlv_RAY = QuadRay (_glesNormal) * _ProjectionParams.z;
    xlv_UV = _glesVertex.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _ShadowMapTexture;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _World2Shadow;
uniform highp vec4 _LightShadowData;
in highp vec3 xlv_RAY;
in highp vec2 xlv_UV;
out lowp vec4 _glesFragColor;
void main ()
{
    highp float depth = texture (_CameraNormalsTexture, xlv_UV).w;
    highp vec3 viewPosition = xlv_RAY * depth;
    highp vec4 world = _CameraToWorld * vec4 (viewPosition, 1.0);
    highp vec4 shadow = _World2Shadow * world;
    highp float stored = texture (_ShadowMapTexture, shadow.xy).r;
    highp float lit = stored < shadow.z - 0.02 ? _LightShadowData.x : 1.0;
    _glesFragColor = vec4 (lit, depth, 1.0, 1.0);
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "SHADOWS_NATIVE" }
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _ProjectionParams;
out highp vec3 xlv_RAY;
out highp vec2 xlv_UV;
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
    xlv_RAY = QuadRay (_glesNormal) * _ProjectionParams.z;
    xlv_UV = _glesVertex.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform lowp sampler2DShadow _ShadowMapTexture;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _World2Shadow;
uniform highp vec4 _LightShadowData;
in highp vec3 xlv_RAY;
in highp vec2 xlv_UV;
out lowp vec4 _glesFragColor;
void main ()
{
    highp float depth = texture (_CameraNormalsTexture, xlv_UV).w;
    highp vec3 viewPosition = xlv_RAY * depth;
    highp vec4 world = _CameraToWorld * vec4 (viewPosition, 1.0);
    highp vec4 shadow = _World2Shadow * world;
    highp float lit = max (texture (_ShadowMapTexture, vec3 (shadow.xy, shadow.z - 0.02)), _LightShadowData.x);
    _glesFragColor = vec4 (lit, depth, 1.0, 1.0);
}
#endif
"
                }
                SubProgram "metal " {
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    ConstBuffer "$Globals" 80
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 64 [_ProjectionParams]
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
  float2 xlv_UV;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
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
    _mtl_o.xlv_RAY = QuadRay (_mtl_i._glesNormal, _mtl_u) * _mtl_u._ProjectionParams.z;
    _mtl_o.xlv_UV = _mtl_i._glesVertex.xy;
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "SHADOWS_NATIVE" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    ConstBuffer "$Globals" 80
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 64 [_ProjectionParams]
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
  float2 xlv_UV;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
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
    _mtl_o.xlv_RAY = QuadRay (_mtl_i._glesNormal, _mtl_u) * _mtl_u._ProjectionParams.z;
    _mtl_o.xlv_UV = _mtl_i._glesVertex.xy;
  return _mtl_o;
}
"
                }
            }
            Program "fp" {
                SubProgram "metal " {
                    ConstBuffer "$Globals" 160
                    Vector 0 [_ProjectionParams]
                    Matrix 16 [_CameraToWorld]
                    Matrix 80 [_World2Shadow]
                    Vector 144 [_LightShadowData]
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
                    SetTexture 1 [_ShadowMapTexture] 2D 1
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float3 xlv_RAY;
  float2 xlv_UV;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _ProjectionParams;
  float4x4 _CameraToWorld;
  float4x4 _World2Shadow;
  float4 _LightShadowData;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _CameraNormalsTexture [[texture(0)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(0)]], texture2d<half> _ShadowMapTexture [[texture(1)]], sampler _mtlsmp__ShadowMapTexture [[sampler(1)]])
{
  xlatMtlShaderOutput _mtl_o;
    float depth = _CameraNormalsTexture.sample(_mtlsmp__CameraNormalsTexture,  _mtl_i.xlv_UV).w;
    float3 viewPosition = _mtl_i.xlv_RAY * depth;
    float4 world = _mtl_u._CameraToWorld * float4 (viewPosition, 1.0);
    float4 shadow = _mtl_u._World2Shadow * world;
    float stored = _ShadowMapTexture.sample(_mtlsmp__ShadowMapTexture,  shadow.xy).r;
    float lit = stored < shadow.z - 0.02 ? _mtl_u._LightShadowData.x : 1.0;
    _mtl_o._glesFragData_0 = half4(float4 (lit, depth, 1.0, 1.0));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "SHADOWS_NATIVE" }
                    ConstBuffer "$Globals" 160
                    Vector 0 [_ProjectionParams]
                    Matrix 16 [_CameraToWorld]
                    Matrix 80 [_World2Shadow]
                    Vector 144 [_LightShadowData]
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
                    SetTexture 1 [_ShadowMapTexture] 2D 1
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float3 xlv_RAY;
  float2 xlv_UV;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _ProjectionParams;
  float4x4 _CameraToWorld;
  float4x4 _World2Shadow;
  float4 _LightShadowData;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _CameraNormalsTexture [[texture(0)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(0)]], texture2d<half> _ShadowMapTexture [[texture(1)]], sampler _mtlsmp__ShadowMapTexture [[sampler(1)]])
{
  xlatMtlShaderOutput _mtl_o;
    float depth = _CameraNormalsTexture.sample(_mtlsmp__CameraNormalsTexture,  _mtl_i.xlv_UV).w;
    float3 viewPosition = _mtl_i.xlv_RAY * depth;
    float4 world = _mtl_u._CameraToWorld * float4 (viewPosition, 1.0);
    float4 shadow = _mtl_u._World2Shadow * world;
    float lit = _ShadowMapTexture.sample(_mtlsmp__ShadowMapTexture,  shadow.xy).r < shadow.z - 0.02 ? _mtl_u._LightShadowData.x : 1.0;
    _mtl_o._glesFragData_0 = half4(float4 (lit, depth, 1.0, 1.0));
  return _mtl_o;
}
"
                }
            }
        }
    }
    Fallback Off
}
