// Grass quads of a terrain's detail patches: the atlas texel times the
// instance's dry-to-healthy colour, cut by alpha; the tops sway with the
// waving time and the blades fade out at the detail distance.
Shader "Hidden/TerrainEngine/Details/WavingDoublePass" {
    Properties {
        _MainTex ("Base (RGB) Alpha (A)", 2D) = "white" {}
        _Cutoff ("Alpha cutoff", Range(0, 1)) = 0.5
    }
    SubShader {
        Tags { "Queue" = "Geometry+200" "RenderType" = "Grass" }
        Pass {
            Cull Off
            Program "vp" {
                SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _CameraPosition;
uniform highp vec4 _WaveAndDistance;
uniform lowp vec4 _WavingTint;
varying lowp vec4 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
void main ()
{
    highp vec4 vertex = _glesVertex;
    highp float phase = _WaveAndDistance.x * 6.2831853 + (vertex.x + vertex.z) * _WaveAndDistance.y;
    vertex.xz += vec2 (sin (phase), cos (phase)) * (_glesColor.a * _WaveAndDistance.z * 0.05);
    highp vec3 offset = vertex.xyz - _CameraPosition.xyz;
    lowp float fade = clamp (2.0 * (_WaveAndDistance.w - dot (offset, offset)) * _CameraPosition.w, 0.0, 1.0);
    lowp vec3 tint = mix (vec3 (1.0), _WavingTint.rgb, _glesColor.a * 0.25);
    xlv_COLOR = vec4 (_glesColor.rgb * tint, fade);
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
    gl_Position = glstate_matrix_mvp * vertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp float _Cutoff;
varying lowp vec4 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
void main ()
{
    lowp vec4 texel = texture2D (_MainTex, xlv_TEXCOORD0);
    if (texel.a * xlv_COLOR.a < _Cutoff) discard;
    gl_FragColor = vec4 (texel.rgb * xlv_COLOR.rgb, 1.0);
}
#endif
"
                }
                SubProgram "gles3 " {
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec4 _glesColor;
in vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _CameraPosition;
uniform highp vec4 _WaveAndDistance;
uniform lowp vec4 _WavingTint;
out lowp vec4 xlv_COLOR;
out highp vec2 xlv_TEXCOORD0;
void main ()
{
    highp vec4 vertex = _glesVertex;
    highp float phase = _WaveAndDistance.x * 6.2831853 + (vertex.x + vertex.z) * _WaveAndDistance.y;
    vertex.xz += vec2 (sin (phase), cos (phase)) * (_glesColor.a * _WaveAndDistance.z * 0.05);
    highp vec3 offset = vertex.xyz - _CameraPosition.xyz;
    lowp float fade = clamp (2.0 * (_WaveAndDistance.w - dot (offset, offset)) * _CameraPosition.w, 0.0, 1.0);
    lowp vec3 tint = mix (vec3 (1.0), _WavingTint.rgb, _glesColor.a * 0.25);
    xlv_COLOR = vec4 (_glesColor.rgb * tint, fade);
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
    gl_Position = glstate_matrix_mvp * vertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp float _Cutoff;
in lowp vec4 xlv_COLOR;
in highp vec2 xlv_TEXCOORD0;
out lowp vec4 _glesFragColor;
void main ()
{
    lowp vec4 texel = texture (_MainTex, xlv_TEXCOORD0);
    if (texel.a * xlv_COLOR.a < _Cutoff) discard;
    _glesFragColor = vec4 (texel.rgb * xlv_COLOR.rgb, 1.0);
}
#endif
"
                }
                SubProgram "metal " {
                    Bind "vertex" Vertex
                    Bind "color" Color
                    Bind "texcoord" TexCoord0
                    ConstBuffer "$Globals" 112
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 64 [_CameraPosition]
                    Vector 80 [_WaveAndDistance]
                    Vector 96 [_WavingTint]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float4 _glesColor [[attribute(1)]];
  float4 _glesMultiTexCoord0 [[attribute(2)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float4 xlv_COLOR;
  float2 xlv_TEXCOORD0;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4 _CameraPosition;
  float4 _WaveAndDistance;
  float4 _WavingTint;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    float4 vertex = _mtl_i._glesVertex;
    float phase = _mtl_u._WaveAndDistance.x * 6.2831853 + (vertex.x + vertex.z) * _mtl_u._WaveAndDistance.y;
    vertex.xz += float2 (sin (phase), cos (phase)) * (_mtl_i._glesColor.a * _mtl_u._WaveAndDistance.z * 0.05);
    float3 offset = vertex.xyz - _mtl_u._CameraPosition.xyz;
    float fade = clamp (2.0 * (_mtl_u._WaveAndDistance.w - dot (offset, offset)) * _mtl_u._CameraPosition.w, 0.0, 1.0);
    float3 tint = mix (float3 (1.0), _mtl_u._WavingTint.rgb, _mtl_i._glesColor.a * 0.25);
    _mtl_o.xlv_COLOR = float4 (_mtl_i._glesColor.rgb * tint, fade);
    _mtl_o.xlv_TEXCOORD0 = _mtl_i._glesMultiTexCoord0.xy;
    _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * vertex;
  return _mtl_o;
}
"
                }
            }
            Program "fp" {
                SubProgram "metal " {
                    SetTexture 0 [_MainTex] 2D 0
                    ConstBuffer "$Globals" 16
                    Float 0 [_Cutoff]
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 xlv_COLOR;
  float2 xlv_TEXCOORD0;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float _Cutoff;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _MainTex [[texture(0)]], sampler _mtlsmp__MainTex [[sampler(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    float4 texel = float4(_MainTex.sample(_mtlsmp__MainTex, _mtl_i.xlv_TEXCOORD0));
    if (texel.a * _mtl_i.xlv_COLOR.a < _mtl_u._Cutoff) discard_fragment();
    _mtl_o._glesFragData_0 = half4(float4 (texel.rgb * _mtl_i.xlv_COLOR.rgb, 1.0));
  return _mtl_o;
}
"
                }
            }
        }
    }
}
