// A tree's picture in the imposter atlas: its vertex colours times
// "_Color", opaque, unbent; the atlas keeps alpha 0 around it.
Shader "Hidden/Nature/Terrain Tree Billboard Image" {
    Properties {
        _Color ("Main Color", Color) = (1, 1, 1, 1)
        _Cutoff ("Alpha cutoff", Range(0, 1)) = 0.3
        _HalfOverCutoff ("0.5 / cutoff", Float) = 1
    }
    SubShader {
        Tags { "Queue" = "Geometry" "RenderType" = "Opaque" }
        Pass {
            Cull Off
            Program "vp" {
                SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
uniform highp mat4 glstate_matrix_mvp;
uniform lowp vec4 _Color;
varying lowp vec4 xlv_COLOR;
void main ()
{
    xlv_COLOR = vec4 (_glesColor.rgb * _Color.rgb, 1.0);
    gl_Position = glstate_matrix_mvp * _glesVertex;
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
uniform lowp vec4 _Color;
out lowp vec4 xlv_COLOR;
void main ()
{
    xlv_COLOR = vec4 (_glesColor.rgb * _Color.rgb, 1.0);
    gl_Position = glstate_matrix_mvp * _glesVertex;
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
}
