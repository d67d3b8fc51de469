// The run's backdrop: unlit, from the tint at its foot to the tint lit by the
// glow at its top (the glow taken up to white: it darkens and colours the
// tint, never brightens it); the phase backdrop controller fades both colours.
Shader "Game/Backdrop" {
    Properties {
        _Tint ("Tint (foot)", Color) = (0.35, 0.45, 0.6, 1)
        _Glow ("Glow (top)", Color) = (1, 1, 1, 1)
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
uniform lowp vec4 _Tint;
uniform lowp vec4 _Glow;
varying mediump vec2 xlv_TEXCOORD0;
void main ()
{
    gl_FragColor = vec4 (mix (_Tint.rgb, _Tint.rgb * clamp (_Glow.rgb, 0.0, 1.0), clamp (xlv_TEXCOORD0.y, 0.0, 1.0)), 1.0);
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
uniform lowp vec4 _Tint;
uniform lowp vec4 _Glow;
in mediump vec2 xlv_TEXCOORD0;
out lowp vec4 _glesFragColor;
void main ()
{
    _glesFragColor = vec4 (mix (_Tint.rgb, _Tint.rgb * clamp (_Glow.rgb, 0.0, 1.0), clamp (xlv_TEXCOORD0.y, 0.0, 1.0)), 1.0);
}
#endif
"
                }
            }
        }
    }
}
