// Terrain trees drawn in full: the vertex colour times "_Color" (which
// carries the tree's tint), scaled by "_Scale", bent by
// "_TerrainEngineBendTree" in proportion to the height, flattened towards
// "_SquashPlaneNormal" by "_SquashAmount" as the tree nears the billboard
// range; unlit, so that near trees and their billboard pictures (from
// its "BillboardShader") agree.
Shader "Nature/Terrain Tree" {
    Properties {
        _Color ("Main Color", Color) = (1, 1, 1, 1)
        _Cutoff ("Alpha cutoff", Range(0, 1)) = 0.3
    }
    SubShader {
        Tags { "Queue" = "Geometry" "RenderType" = "TreeOpaque" }
        Pass {
            Cull Off
            Program "vp" {
                SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _TerrainEngineBendTree;
uniform highp vec4 _Scale;
uniform highp vec4 _SquashPlaneNormal;
uniform highp float _SquashAmount;
uniform lowp vec4 _Color;
varying lowp vec4 xlv_COLOR;
void main ()
{
    highp vec4 vertex = vec4 (_glesVertex.xyz * _Scale.xyz, 1.0);
    highp vec3 bent = (_TerrainEngineBendTree * vec4 (vertex.xyz, 0.0)).xyz;
    vertex.xyz = mix (vertex.xyz, bent, clamp (vertex.y * 0.1, 0.0, 1.0));
    highp float plane = dot (_SquashPlaneNormal.xyz, vertex.xyz) + _SquashPlaneNormal.w;
    vertex.xyz -= _SquashPlaneNormal.xyz * plane * (1.0 - _SquashAmount);
    xlv_COLOR = vec4 (_glesColor.rgb * _Color.rgb, 1.0);
    gl_Position = glstate_matrix_mvp * vertex;
}
#endif
#ifdef FRAGMENT
varying lowp vec4 xlv_COLOR;
void main ()
{
    gl_FragColor = xlv_COLOR;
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
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _TerrainEngineBendTree;
uniform highp vec4 _Scale;
uniform highp vec4 _SquashPlaneNormal;
uniform highp float _SquashAmount;
uniform lowp vec4 _Color;
out lowp vec4 xlv_COLOR;
void main ()
{
    highp vec4 vertex = vec4 (_glesVertex.xyz * _Scale.xyz, 1.0);
    highp vec3 bent = (_TerrainEngineBendTree * vec4 (vertex.xyz, 0.0)).xyz;
    vertex.xyz = mix (vertex.xyz, bent, clamp (vertex.y * 0.1, 0.0, 1.0));
    highp float plane = dot (_SquashPlaneNormal.xyz, vertex.xyz) + _SquashPlaneNormal.w;
    vertex.xyz -= _SquashPlaneNormal.xyz * plane * (1.0 - _SquashAmount);
    xlv_COLOR = vec4 (_glesColor.rgb * _Color.rgb, 1.0);
    gl_Position = glstate_matrix_mvp * vertex;
}
#endif
#ifdef FRAGMENT
in lowp vec4 xlv_COLOR;
out lowp vec4 _glesFragColor;
void main ()
{
    _glesFragColor = xlv_COLOR;
}
#endif
"
                }
                SubProgram "metal " {
                    Bind "vertex" Vertex
                    Bind "color" Color
                    ConstBuffer "$Globals" 192
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [_TerrainEngineBendTree]
                    Vector 128 [_Scale]
                    Vector 144 [_SquashPlaneNormal]
                    Vector 160 [_Color]
                    Float 176 [_SquashAmount]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float4 _glesColor [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float4 xlv_COLOR;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 _TerrainEngineBendTree;
  float4 _Scale;
  float4 _SquashPlaneNormal;
  float4 _Color;
  float _SquashAmount;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    float4 vertex = float4 (_mtl_i._glesVertex.xyz * _mtl_u._Scale.xyz, 1.0);
    float3 bent = (_mtl_u._TerrainEngineBendTree * float4 (vertex.xyz, 0.0)).xyz;
    vertex.xyz = mix (vertex.xyz, bent, clamp (vertex.y * 0.1, 0.0, 1.0));
    float plane = dot (_mtl_u._SquashPlaneNormal.xyz, vertex.xyz) + _mtl_u._SquashPlaneNormal.w;
    vertex.xyz -= _mtl_u._SquashPlaneNormal.xyz * plane * (1.0 - _mtl_u._SquashAmount);
    _mtl_o.xlv_COLOR = float4 (_mtl_i._glesColor.rgb * _mtl_u._Color.rgb, 1.0);
    _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * vertex;
  return _mtl_o;
}
"
                }
            }
            Program "fp" {
                SubProgram "metal " {
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 xlv_COLOR;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    _mtl_o._glesFragData_0 = half4(_mtl_i.xlv_COLOR);
  return _mtl_o;
}
"
                }
            }
        }
    }
    Dependency "BillboardShader" = "Hidden/Nature/Terrain Tree Billboard Image"
}
