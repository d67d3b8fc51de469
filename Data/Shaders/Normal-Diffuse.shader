// The default diffuse shader: a texture times a colour, lit per vertex by the
// main directional light and the ambient light; the texture's scale and
// offset (the material's _MainTex_ST) place it on the mesh's texture
// coordinates, so a material can show one tile of a sheet. The first
// subshader draws in the forward base pass; devices without its programs
// light it fixed-function (vertex-lit).
Shader "Diffuse" {
    Properties {
        _Color ("Main Color", Color) = (1, 1, 1, 1)
        _MainTex ("Base (RGB)", 2D) = "white" {}
    }
    SubShader {
        Tags { "RenderType" = "Opaque" }
        LOD 200
        Pass {
            Name "FORWARD"
            Tags { "LightMode" = "ForwardBase" }
            Program "vp" {
                SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform lowp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _LightColor0;
uniform lowp vec4 glstate_lightmodel_ambient;
uniform lowp vec4 _Color;
uniform highp vec4 _MainTex_ST;
varying lowp vec4 xlv_COLOR;
varying mediump vec2 xlv_TEXCOORD0;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    highp vec3 worldNormal = normalize (mat3 (_Object2World) * _glesNormal);
    lowp float lambert = max (0.0, dot (worldNormal, normalize (_WorldSpaceLightPos0.xyz)));
    lowp vec3 light = glstate_lightmodel_ambient.rgb * 2.0 + _LightColor0.rgb * (lambert * 2.0);
    xlv_COLOR = vec4 (_Color.rgb * light, _Color.a);
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
varying lowp vec4 xlv_COLOR;
varying mediump vec2 xlv_TEXCOORD0;
void main ()
{
    lowp vec4 albedo = texture2D (_MainTex, xlv_TEXCOORD0);
    gl_FragColor = vec4 (albedo.rgb * xlv_COLOR.rgb, albedo.a * xlv_COLOR.a);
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
in vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform lowp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _LightColor0;
uniform lowp vec4 glstate_lightmodel_ambient;
uniform lowp vec4 _Color;
uniform highp vec4 _MainTex_ST;
out lowp vec4 xlv_COLOR;
out mediump vec2 xlv_TEXCOORD0;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    highp vec3 worldNormal = normalize (mat3 (_Object2World) * _glesNormal);
    lowp float lambert = max (0.0, dot (worldNormal, normalize (_WorldSpaceLightPos0.xyz)));
    lowp vec3 light = glstate_lightmodel_ambient.rgb * 2.0 + _LightColor0.rgb * (lambert * 2.0);
    xlv_COLOR = vec4 (_Color.rgb * light, _Color.a);
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
in lowp vec4 xlv_COLOR;
in mediump vec2 xlv_TEXCOORD0;
out lowp vec4 _glesFragColor;
void main ()
{
    lowp vec4 albedo = texture (_MainTex, xlv_TEXCOORD0);
    _glesFragColor = vec4 (albedo.rgb * xlv_COLOR.rgb, albedo.a * xlv_COLOR.a);
}
#endif
"
                }
                SubProgram "metal " {
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    ConstBuffer "$Globals" 208
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [_Object2World]
                    Vector 128 [_WorldSpaceLightPos0]
                    Vector 144 [_LightColor0]
                    Vector 160 [glstate_lightmodel_ambient]
                    Vector 176 [_Color]
                    Vector 192 [_MainTex_ST]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
  float4 _glesMultiTexCoord0 [[attribute(2)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float4 xlv_COLOR;
  float2 xlv_TEXCOORD0;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 _Object2World;
  float4 _WorldSpaceLightPos0;
  float4 _LightColor0;
  float4 glstate_lightmodel_ambient;
  float4 _Color;
  float4 _MainTex_ST;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
    float3 worldNormal = normalize (float3x3 (_mtl_u._Object2World) * _mtl_i._glesNormal);
    float lambert = max (0.0, dot (worldNormal, normalize (_mtl_u._WorldSpaceLightPos0.xyz)));
    float3 light = _mtl_u.glstate_lightmodel_ambient.rgb * 2.0 + _mtl_u._LightColor0.rgb * (lambert * 2.0);
    _mtl_o.xlv_COLOR = float4 (_mtl_u._Color.rgb * light, _mtl_u._Color.a);
    _mtl_o.xlv_TEXCOORD0 = _mtl_i._glesMultiTexCoord0.xy * _mtl_u._MainTex_ST.xy + _mtl_u._MainTex_ST.zw;
  return _mtl_o;
}
"
                }
            }
            Program "fp" {
                SubProgram "metal " {
                    SetTexture 0 [_MainTex] 2D 0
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
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _MainTex [[texture(0)]], sampler _mtlsmp__MainTex [[sampler(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    float4 albedo = _MainTex.sample(_mtlsmp__MainTex,  _mtl_i.xlv_TEXCOORD0);
    _mtl_o._glesFragData_0 = half4(float4 (albedo.rgb * _mtl_i.xlv_COLOR.rgb, albedo.a * _mtl_i.xlv_COLOR.a));
  return _mtl_o;
}
"
                }
            }
        }
    }
    // Vertex-lit: the device's fixed-function lighting with the material
    // colour, then the texture.
    SubShader {
        Tags { "RenderType" = "Opaque" }
        LOD 100
        Pass {
            Tags { "LightMode" = "Vertex" }
            Material {
                Diffuse [_Color]
                Ambient [_Color]
            }
            Lighting On
            SetTexture [_MainTex] {
                combine texture * primary Double, texture * primary
            }
        }
    }
}
