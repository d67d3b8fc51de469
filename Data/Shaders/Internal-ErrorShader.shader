// The error shader: every shader that cannot be used on the device draws with
// it, in plain magenta.
Shader "Hidden/InternalErrorShader" {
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
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
void main ()
{
    gl_FragColor = vec4 (1.0, 0.0, 1.0, 1.0);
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
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
out lowp vec4 _glesFragColor;
void main ()
{
    _glesFragColor = vec4 (1.0, 0.0, 1.0, 1.0);
}
#endif
"
                }
            }
        }
    }
    // Devices without these programs draw it fixed-function.
    SubShader {
        Tags { "RenderType" = "Opaque" }
        Pass {
            Fog { Mode Off }
            Color (1, 0, 1, 1)
        }
    }
    Fallback Off
}
