// A surface cross-faded between two phase textures: _BlendFrom to _BlendTo
// by _Blend (the phase texture blend sets all three), unlit.
Shader "Game/PhaseBlend" {
    Properties {
        _BlendFrom ("From", 2D) = "white" {}
        _BlendTo ("To", 2D) = "white" {}
        _Blend ("Blend", Float) = 1
    }
    SubShader {
        Tags { "Queue" = "Geometry" "RenderType" = "Opaque" }
        Lighting Off Fog { Mode Off }
        Pass {
            Program "vp" {
                SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
varying mediump vec2 xlv_TEXCOORD0;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _BlendFrom;
uniform sampler2D _BlendTo;
uniform highp float _Blend;
varying mediump vec2 xlv_TEXCOORD0;
void main ()
{
    gl_FragColor = mix (texture2D (_BlendFrom, xlv_TEXCOORD0), texture2D (_BlendTo, xlv_TEXCOORD0), clamp (_Blend, 0.0, 1.0));
}
#endif
"
                }
                SubProgram "gles3 " {
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
out mediump vec2 xlv_TEXCOORD0;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _BlendFrom;
uniform sampler2D _BlendTo;
uniform highp float _Blend;
in mediump vec2 xlv_TEXCOORD0;
out lowp vec4 _glesFragColor;
void main ()
{
    _glesFragColor = mix (texture (_BlendFrom, xlv_TEXCOORD0), texture (_BlendTo, xlv_TEXCOORD0), clamp (_Blend, 0.0, 1.0));
}
#endif
"
                }
            }
        }
    }
}
