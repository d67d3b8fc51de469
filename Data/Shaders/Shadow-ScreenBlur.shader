// The blur of collected screen-space shadows: eight taps at the offsets the blur sets
// ("_BlurOffsets0" .. "_BlurOffsets7", in texture units), each weighted by
// how close its depth (green) is to the centre's, averaging the shadow
// (red). Depth and the rest pass through.
Shader "Hidden/Shadow-ScreenBlur" {
    Properties {
        _MainTex ("Base", 2D) = "white" {}
    }
    SubShader {
        ZTest Always
        Cull Off
        ZWrite Off
        Fog { Mode Off }
        Pass {
            Name "BLUR"
            Program "vp" {
                SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec2 xlv_TEXCOORD0;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp vec4 orvan_ShadowBlurParams;
uniform highp vec4 _BlurOffsets0;
uniform highp vec4 _BlurOffsets1;
uniform highp vec4 _BlurOffsets2;
uniform highp vec4 _BlurOffsets3;
uniform highp vec4 _BlurOffsets4;
uniform highp vec4 _BlurOffsets5;
uniform highp vec4 _BlurOffsets6;
uniform highp vec4 _BlurOffsets7;
varying highp vec2 xlv_TEXCOORD0;
void main ()
{
    highp vec4 centre = texture2D (_MainTex, xlv_TEXCOORD0);
    highp vec4 tap;
    highp float weight;
    highp float sum = centre.r;
    highp float total = 1.0;
    tap = texture2D (_MainTex, xlv_TEXCOORD0 + _BlurOffsets0.xy);
    weight = clamp (1.0 - abs (tap.g - centre.g) * orvan_ShadowBlurParams.y / orvan_ShadowBlurParams.x * 0.05, 0.0, 1.0);
    sum += tap.r * weight;
    total += weight;
    tap = texture2D (_MainTex, xlv_TEXCOORD0 + _BlurOffsets1.xy);
    weight = clamp (1.0 - abs (tap.g - centre.g) * orvan_ShadowBlurParams.y / orvan_ShadowBlurParams.x * 0.05, 0.0, 1.0);
    sum += tap.r * weight;
    total += weight;
    tap = texture2D (_MainTex, xlv_TEXCOORD0 + _BlurOffsets2.xy);
    weight = clamp (1.0 - abs (tap.g - centre.g) * orvan_ShadowBlurParams.y / orvan_ShadowBlurParams.x * 0.05, 0.0, 1.0);
    sum += tap.r * weight;
    total += weight;
    tap = texture2D (_MainTex, xlv_TEXCOORD0 + _BlurOffsets3.xy);
    weight = clamp (1.0 - abs (tap.g - centre.g) * orvan_ShadowBlurParams.y / orvan_ShadowBlurParams.x * 0.05, 0.0, 1.0);
    sum += tap.r * weight;
    total += weight;
    tap = texture2D (_MainTex, xlv_TEXCOORD0 + _BlurOffsets4.xy);
    weight = clamp (1.0 - abs (tap.g - centre.g) * orvan_ShadowBlurParams.y / orvan_ShadowBlurParams.x * 0.05, 0.0, 1.0);
    sum += tap.r * weight;
    total += weight;
    tap = texture2D (_MainTex, xlv_TEXCOORD0 + _BlurOffsets5.xy);
    weight = clamp (1.0 - abs (tap.g - centre.g) * orvan_ShadowBlurParams.y / orvan_ShadowBlurParams.x * 0.05, 0.0, 1.0);
    sum += tap.r * weight;
    total += weight;
    tap = texture2D (_MainTex, xlv_TEXCOORD0 + _BlurOffsets6.xy);
    weight = clamp (1.0 - abs (tap.g - centre.g) * orvan_ShadowBlurParams.y / orvan_ShadowBlurParams.x * 0.05, 0.0, 1.0);
    sum += tap.r * weight;
    total += weight;
    tap = texture2D (_MainTex, xlv_TEXCOORD0 + _BlurOffsets7.xy);
    weight = clamp (1.0 - abs (tap.g - centre.g) * orvan_ShadowBlurParams.y / orvan_ShadowBlurParams.x * 0.05, 0.0, 1.0);
    sum += tap.r * weight;
    total += weight;
    gl_FragColor = vec4 (sum / total, centre.g, centre.b, centre.a);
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
out highp vec2 xlv_TEXCOORD0;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp vec4 orvan_ShadowBlurParams;
uniform highp vec4 _BlurOffsets0;
uniform highp vec4 _BlurOffsets1;
uniform highp vec4 _BlurOffsets2;
uniform highp vec4 _BlurOffsets3;
uniform highp vec4 _BlurOffsets4;
uniform highp vec4 _BlurOffsets5;
uniform highp vec4 _BlurOffsets6;
uniform highp vec4 _BlurOffsets7;
in highp vec2 xlv_TEXCOORD0;
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec4 centre = texture (_MainTex, xlv_TEXCOORD0);
    highp vec4 tap;
    highp float weight;
    highp float sum = centre.r;
    highp float total = 1.0;
    tap = texture (_MainTex, xlv_TEXCOORD0 + _BlurOffsets0.xy);
    weight = clamp (1.0 - abs (tap.g - centre.g) * orvan_ShadowBlurParams.y / orvan_ShadowBlurParams.x * 0.05, 0.0, 1.0);
    sum += tap.r * weight;
    total += weight;
    tap = texture (_MainTex, xlv_TEXCOORD0 + _BlurOffsets1.xy);
    weight = clamp (1.0 - abs (tap.g - centre.g) * orvan_ShadowBlurParams.y / orvan_ShadowBlurParams.x * 0.05, 0.0, 1.0);
    sum += tap.r * weight;
    total += weight;
    tap = texture (_MainTex, xlv_TEXCOORD0 + _BlurOffsets2.xy);
    weight = clamp (1.0 - abs (tap.g - centre.g) * orvan_ShadowBlurParams.y / orvan_ShadowBlurParams.x * 0.05, 0.0, 1.0);
    sum += tap.r * weight;
    total += weight;
    tap = texture (_MainTex, xlv_TEXCOORD0 + _BlurOffsets3.xy);
    weight = clamp (1.0 - abs (tap.g - centre.g) * orvan_ShadowBlurParams.y / orvan_ShadowBlurParams.x * 0.05, 0.0, 1.0);
    sum += tap.r * weight;
    total += weight;
    tap = texture (_MainTex, xlv_TEXCOORD0 + _BlurOffsets4.xy);
    weight = clamp (1.0 - abs (tap.g - centre.g) * orvan_ShadowBlurParams.y / orvan_ShadowBlurParams.x * 0.05, 0.0, 1.0);
    sum += tap.r * weight;
    total += weight;
    tap = texture (_MainTex, xlv_TEXCOORD0 + _BlurOffsets5.xy);
    weight = clamp (1.0 - abs (tap.g - centre.g) * orvan_ShadowBlurParams.y / orvan_ShadowBlurParams.x * 0.05, 0.0, 1.0);
    sum += tap.r * weight;
    total += weight;
    tap = texture (_MainTex, xlv_TEXCOORD0 + _BlurOffsets6.xy);
    weight = clamp (1.0 - abs (tap.g - centre.g) * orvan_ShadowBlurParams.y / orvan_ShadowBlurParams.x * 0.05, 0.0, 1.0);
    sum += tap.r * weight;
    total += weight;
    tap = texture (_MainTex, xlv_TEXCOORD0 + _BlurOffsets7.xy);
    weight = clamp (1.0 - abs (tap.g - centre.g) * orvan_ShadowBlurParams.y / orvan_ShadowBlurParams.x * 0.05, 0.0, 1.0);
    sum += tap.r * weight;
    total += weight;
    _glesFragColor = vec4 (sum / total, centre.g, centre.b, centre.a);
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
