// Far terrain trees: every corner of a quad stands at the tree's root
// and is moved out along the imposter camera's right and up axes by its
// offsets; the quad shows the prototype's cell of the imposter atlas,
// tinted by the vertex colour and cut where the atlas is empty.
Shader "Hidden/TerrainEngine/BillboardTree" {
    Properties {
        _MainTex ("Base (RGB) Alpha (A)", 2D) = "white" {}
    }
    SubShader {
        Tags { "Queue" = "Transparent-100" "RenderType" = "TreeBillboard" }
        Pass {
            Cull Off
            Program "vp" {
                SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
attribute vec4 _glesMultiTexCoord1;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _TreeBillboardCameraRight;
uniform highp vec4 _TreeBillboardCameraUp;
uniform highp vec4 _TreeBillboardCameraFront;
uniform highp vec4 _TreeBillboardCameraPos;
uniform highp vec4 _TreeBillboardDistances;
varying lowp vec4 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
void main ()
{
    highp vec4 vertex = _glesVertex;
    highp vec3 offset = vertex.xyz - _TreeBillboardCameraPos.xyz;
    lowp float inside = step (dot (offset.xz, offset.xz), _TreeBillboardDistances.x);
    vertex.xyz += _TreeBillboardCameraRight.xyz * _glesMultiTexCoord1.x;
    vertex.xyz += _TreeBillboardCameraUp.xyz * mix (_glesMultiTexCoord1.y, _glesMultiTexCoord0.y, _TreeBillboardCameraUp.w);
    xlv_COLOR = vec4 (_glesColor.rgb, inside);
    xlv_TEXCOORD0 = vec2 (_glesMultiTexCoord0.x, step (0.0, _glesMultiTexCoord0.y));
    gl_Position = glstate_matrix_mvp * vertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
varying lowp vec4 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
void main ()
{
    lowp vec4 texel = texture2D (_MainTex, xlv_TEXCOORD0);
    if (texel.a * xlv_COLOR.a < 0.5) discard;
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
in vec4 _glesMultiTexCoord1;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _TreeBillboardCameraRight;
uniform highp vec4 _TreeBillboardCameraUp;
uniform highp vec4 _TreeBillboardCameraFront;
uniform highp vec4 _TreeBillboardCameraPos;
uniform highp vec4 _TreeBillboardDistances;
out lowp vec4 xlv_COLOR;
out highp vec2 xlv_TEXCOORD0;
void main ()
{
    highp vec4 vertex = _glesVertex;
    highp vec3 offset = vertex.xyz - _TreeBillboardCameraPos.xyz;
    lowp float inside = step (dot (offset.xz, offset.xz), _TreeBillboardDistances.x);
    vertex.xyz += _TreeBillboardCameraRight.xyz * _glesMultiTexCoord1.x;
    vertex.xyz += _TreeBillboardCameraUp.xyz * mix (_glesMultiTexCoord1.y, _glesMultiTexCoord0.y, _TreeBillboardCameraUp.w);
    xlv_COLOR = vec4 (_glesColor.rgb, inside);
    xlv_TEXCOORD0 = vec2 (_glesMultiTexCoord0.x, step (0.0, _glesMultiTexCoord0.y));
    gl_Position = glstate_matrix_mvp * vertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
in lowp vec4 xlv_COLOR;
in highp vec2 xlv_TEXCOORD0;
out lowp vec4 _glesFragColor;
void main ()
{
    lowp vec4 texel = texture (_MainTex, xlv_TEXCOORD0);
    if (texel.a * xlv_COLOR.a < 0.5) discard;
    _glesFragColor = vec4 (texel.rgb * xlv_COLOR.rgb, 1.0);
}
#endif
"
                }
                SubProgram "metal " {
                    Bind "vertex" Vertex
                    Bind "color" Color
                    Bind "texcoord" TexCoord0
                    Bind "texcoord1" TexCoord1
                    ConstBuffer "$Globals" 144
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 64 [_TreeBillboardCameraRight]
                    Vector 80 [_TreeBillboardCameraUp]
                    Vector 96 [_TreeBillboardCameraFront]
                    Vector 112 [_TreeBillboardCameraPos]
                    Vector 128 [_TreeBillboardDistances]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float4 _glesColor [[attribute(1)]];
  float4 _glesMultiTexCoord0 [[attribute(2)]];
  float4 _glesMultiTexCoord1 [[attribute(3)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float4 xlv_COLOR;
  float2 xlv_TEXCOORD0;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4 _TreeBillboardCameraRight;
  float4 _TreeBillboardCameraUp;
  float4 _TreeBillboardCameraFront;
  float4 _TreeBillboardCameraPos;
  float4 _TreeBillboardDistances;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    float4 vertex = _mtl_i._glesVertex;
    float3 offset = vertex.xyz - _mtl_u._TreeBillboardCameraPos.xyz;
    float inside = step (dot (offset.xz, offset.xz), _mtl_u._TreeBillboardDistances.x);
    vertex.xyz += _mtl_u._TreeBillboardCameraRight.xyz * _mtl_i._glesMultiTexCoord1.x;
    vertex.xyz += _mtl_u._TreeBillboardCameraUp.xyz * mix (_mtl_i._glesMultiTexCoord1.y, _mtl_i._glesMultiTexCoord0.y, _mtl_u._TreeBillboardCameraUp.w);
    _mtl_o.xlv_COLOR = float4 (_mtl_i._glesColor.rgb, inside);
    _mtl_o.xlv_TEXCOORD0 = float2 (_mtl_i._glesMultiTexCoord0.x, step (0.0, _mtl_i._glesMultiTexCoord0.y));
    _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * vertex;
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
    float4 texel = float4(_MainTex.sample(_mtlsmp__MainTex, _mtl_i.xlv_TEXCOORD0));
    if (texel.a * _mtl_i.xlv_COLOR.a < 0.5) discard_fragment();
    _mtl_o._glesFragData_0 = half4(float4 (texel.rgb * _mtl_i.xlv_COLOR.rgb, 1.0));
  return _mtl_o;
}
"
                }
            }
        }
    }
}
