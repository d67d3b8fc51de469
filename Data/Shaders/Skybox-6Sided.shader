// A six-sided sky: one pass a face of the sky cube, in the cube's face order
// (+z, -z, +x, -x, +y, -y), each drawing its face texture times twice the
// tint. A face texture's first column is the horizon and its last the top
// of the face (the texture is read across), so the builder's left-to-right
// gradients stand upright. Drawn behind everything: no depth writes, both
// sides, no fog.
Shader "Skybox/6 Sided" {
    Properties {
        _Tint ("Tint Color", Color) = (0.5, 0.5, 0.5, 0.5)
        _FrontTex ("Front", 2D) = "white" {}
        _BackTex ("Back", 2D) = "white" {}
        _LeftTex ("Left", 2D) = "white" {}
        _RightTex ("Right", 2D) = "white" {}
        _UpTex ("Up", 2D) = "white" {}
        _DownTex ("Down", 2D) = "white" {}
    }
    SubShader {
        Tags { "Queue" = "Background" "RenderType" = "Background" }
        Cull Off
        ZWrite Off
        Fog { Mode Off }
        Pass {
            Name "FRONT"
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
uniform sampler2D _FrontTex;
uniform lowp vec4 _Tint;
varying mediump vec2 xlv_TEXCOORD0;
void main ()
{
    gl_FragColor = texture2D (_FrontTex, xlv_TEXCOORD0.yx) * _Tint * 2.0;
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
uniform sampler2D _FrontTex;
uniform lowp vec4 _Tint;
in mediump vec2 xlv_TEXCOORD0;
out lowp vec4 _glesFragColor;
void main ()
{
    _glesFragColor = texture (_FrontTex, xlv_TEXCOORD0.yx) * _Tint * 2.0;
}
#endif
"
                }
            }
        }
        Pass {
            Name "BACK"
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
uniform sampler2D _BackTex;
uniform lowp vec4 _Tint;
varying mediump vec2 xlv_TEXCOORD0;
void main ()
{
    gl_FragColor = texture2D (_BackTex, xlv_TEXCOORD0.yx) * _Tint * 2.0;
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
uniform sampler2D _BackTex;
uniform lowp vec4 _Tint;
in mediump vec2 xlv_TEXCOORD0;
out lowp vec4 _glesFragColor;
void main ()
{
    _glesFragColor = texture (_BackTex, xlv_TEXCOORD0.yx) * _Tint * 2.0;
}
#endif
"
                }
            }
        }
        Pass {
            Name "LEFT"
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
uniform sampler2D _LeftTex;
uniform lowp vec4 _Tint;
varying mediump vec2 xlv_TEXCOORD0;
void main ()
{
    gl_FragColor = texture2D (_LeftTex, xlv_TEXCOORD0.yx) * _Tint * 2.0;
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
uniform sampler2D _LeftTex;
uniform lowp vec4 _Tint;
in mediump vec2 xlv_TEXCOORD0;
out lowp vec4 _glesFragColor;
void main ()
{
    _glesFragColor = texture (_LeftTex, xlv_TEXCOORD0.yx) * _Tint * 2.0;
}
#endif
"
                }
            }
        }
        Pass {
            Name "RIGHT"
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
uniform sampler2D _RightTex;
uniform lowp vec4 _Tint;
varying mediump vec2 xlv_TEXCOORD0;
void main ()
{
    gl_FragColor = texture2D (_RightTex, xlv_TEXCOORD0.yx) * _Tint * 2.0;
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
uniform sampler2D _RightTex;
uniform lowp vec4 _Tint;
in mediump vec2 xlv_TEXCOORD0;
out lowp vec4 _glesFragColor;
void main ()
{
    _glesFragColor = texture (_RightTex, xlv_TEXCOORD0.yx) * _Tint * 2.0;
}
#endif
"
                }
            }
        }
        Pass {
            Name "UP"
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
uniform sampler2D _UpTex;
uniform lowp vec4 _Tint;
varying mediump vec2 xlv_TEXCOORD0;
void main ()
{
    gl_FragColor = texture2D (_UpTex, xlv_TEXCOORD0.yx) * _Tint * 2.0;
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
uniform sampler2D _UpTex;
uniform lowp vec4 _Tint;
in mediump vec2 xlv_TEXCOORD0;
out lowp vec4 _glesFragColor;
void main ()
{
    _glesFragColor = texture (_UpTex, xlv_TEXCOORD0.yx) * _Tint * 2.0;
}
#endif
"
                }
            }
        }
        Pass {
            Name "DOWN"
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
uniform sampler2D _DownTex;
uniform lowp vec4 _Tint;
varying mediump vec2 xlv_TEXCOORD0;
void main ()
{
    gl_FragColor = texture2D (_DownTex, xlv_TEXCOORD0.yx) * _Tint * 2.0;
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
uniform sampler2D _DownTex;
uniform lowp vec4 _Tint;
in mediump vec2 xlv_TEXCOORD0;
out lowp vec4 _glesFragColor;
void main ()
{
    _glesFragColor = texture (_DownTex, xlv_TEXCOORD0.yx) * _Tint * 2.0;
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
