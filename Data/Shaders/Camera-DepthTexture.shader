// The camera's depth texture: opaque objects drawn with depth only (the
// colour holds the same depth, for devices that read it back).
Shader "Hidden/Camera-DepthTexture" {
    SubShader {
        Tags { "RenderType" = "Opaque" }
        Pass {
            Fog { Mode Off }
            Program "vp" {
                SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec2 xlv_Depth;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    gl_Position = position;
    xlv_Depth = position.zw;
}
#endif
#ifdef FRAGMENT
varying highp vec2 xlv_Depth;
void main ()
{
    highp float depth = xlv_Depth.x / xlv_Depth.y * 0.5 + 0.5;
    gl_FragColor = vec4 (depth);
}
#endif
"
                }
                SubProgram "gles3 " {
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
out highp vec2 xlv_Depth;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    gl_Position = position;
    xlv_Depth = position.zw;
}
#endif
#ifdef FRAGMENT
in highp vec2 xlv_Depth;
out lowp vec4 _glesFragColor;
void main ()
{
    highp float depth = xlv_Depth.x / xlv_Depth.y * 0.5 + 0.5;
    _glesFragColor = vec4 (depth);
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
