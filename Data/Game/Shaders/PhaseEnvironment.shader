// The environment sets' surfaces: the phase texture faded from _EnvFrom to
// _EnvTo by _EnvBlend, shaded by _EnvShade, tinted by _EnvTint (the
// lighting's colour) and lifted by the global _EnvGlobal; unlit.
Shader "Game/PhaseEnvironment" {
    Properties {
        _EnvFrom ("From", 2D) = "white" {}
        _EnvTo ("To", 2D) = "white" {}
        _EnvBlend ("Blend", Float) = 1
        _EnvShade ("Shade", Color) = (1, 1, 1, 1)
        _EnvTint ("Tint", Color) = (1, 1, 1, 1)
        _EnvValue ("Value", Float) = 0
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
uniform sampler2D _EnvFrom;
uniform sampler2D _EnvTo;
uniform highp float _EnvBlend;
uniform lowp vec4 _EnvShade;
uniform lowp vec4 _EnvTint;
uniform highp float _EnvGlobal;
varying mediump vec2 xlv_TEXCOORD0;
void main ()
{
    lowp vec4 surface = mix (texture2D (_EnvFrom, xlv_TEXCOORD0), texture2D (_EnvTo, xlv_TEXCOORD0), clamp (_EnvBlend, 0.0, 1.0));
    gl_FragColor = vec4 (surface.rgb * _EnvShade.rgb * _EnvTint.rgb * (0.75 + 0.25 * _EnvGlobal), 1.0);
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
uniform sampler2D _EnvFrom;
uniform sampler2D _EnvTo;
uniform highp float _EnvBlend;
uniform lowp vec4 _EnvShade;
uniform lowp vec4 _EnvTint;
uniform highp float _EnvGlobal;
in mediump vec2 xlv_TEXCOORD0;
out lowp vec4 _glesFragColor;
void main ()
{
    lowp vec4 surface = mix (texture (_EnvFrom, xlv_TEXCOORD0), texture (_EnvTo, xlv_TEXCOORD0), clamp (_EnvBlend, 0.0, 1.0));
    _glesFragColor = vec4 (surface.rgb * _EnvShade.rgb * _EnvTint.rgb * (0.75 + 0.25 * _EnvGlobal), 1.0);
}
#endif
"
                }
            }
        }
    }
}
