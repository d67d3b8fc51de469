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
            }
        }
    }
    Dependency "BillboardShader" = "Hidden/Nature/Terrain Tree Billboard Image"
}
