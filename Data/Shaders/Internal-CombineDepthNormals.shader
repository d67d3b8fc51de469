// The camera's depth-normals texture from the deferred normals buffer: the
// view-space normal in red and green (stereographic), the depth in blue and
// alpha (two bytes).
Shader "Hidden/Internal-CombineDepthNormals" {
    SubShader {
        Pass {
            ZTest Always Cull Off ZWrite Off Fog { Mode Off }
            Program "vp" {
                SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec2 xlv_UV;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_UV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 orvan_MatrixV;
varying highp vec2 xlv_UV;
void main ()
{
    highp vec4 stored = texture2D (_CameraNormalsTexture, xlv_UV);
    highp vec3 normal = (orvan_MatrixV * vec4 (normalize (stored.xyz * 2.0 - 1.0), 0.0)).xyz;
    highp vec2 encoded = normal.xy / (1.0 + max (normal.z, -0.999)) * 0.5 + 0.5;
    highp vec2 depth = fract (vec2 (1.0, 255.0) * stored.w);
    depth.x -= depth.y / 255.0;
    gl_FragColor = vec4 (encoded, depth);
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
out highp vec2 xlv_UV;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_UV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 orvan_MatrixV;
in highp vec2 xlv_UV;
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec4 stored = texture (_CameraNormalsTexture, xlv_UV);
    highp vec3 normal = (orvan_MatrixV * vec4 (normalize (stored.xyz * 2.0 - 1.0), 0.0)).xyz;
    highp vec2 encoded = normal.xy / (1.0 + max (normal.z, -0.999)) * 0.5 + 0.5;
    highp vec2 depth = fract (vec2 (1.0, 255.0) * stored.w);
    depth.x -= depth.y / 255.0;
    _glesFragColor = vec4 (encoded, depth);
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
