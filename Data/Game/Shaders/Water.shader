// The game's water: a base colour that turns to the horizon colour at
// grazing angles, rippled by two scrolling wave layers (_WaveScale4 and
// _WaveOffset, which the water components set every frame). The variant
// follows the global keywords: WATER_SIMPLE draws the colours alone,
// WATER_REFLECTIVE mixes in the reflection texture and WATER_REFRACTIVE
// also the refraction texture, both read at the screen position moved by
// the ripple. WATER_EDGEBLEND_ON fades the water out where the scene's
// depth comes close to its own (WATER_EDGEBLEND_OFF, the variants without
// it); WATER_DISPLACEMENT_ON lifts the vertices by the waves
// (WATER_DISPLACEMENT_OFF, the variants without it). The subshader at LOD
// 501 is tagged refractive and has the edge blending and displacement
// variants; the one at 301 is tagged reflective; the one at 201 draws the
// simple water only. Generated once: each variant is the same text under
// its own defines.
Shader "Game/Water" {
    Properties {
        _BaseColor ("Base colour", Color) = (0.1, 0.3, 0.45, 1)
        _HorizonColor ("Horizon colour", Color) = (0.55, 0.75, 0.85, 1)
        _ReflDistort ("Reflection distortion", Float) = 0.02
        WaveSpeed ("Wave speed (layer 1 x, y; layer 2 x, y)", Vector) = (9, 4.5, -8, -3.5)
        _WaveScale ("Wave scale", Float) = 0.06
        _ReflectionTex ("Reflection", 2D) = "black" {}
        _RefractionTex ("Refraction", 2D) = "black" {}
    }
    SubShader {
        Tags { "RenderType" = "Opaque" "WaterMode" = "Refractive" }
        LOD 501
        Pass {
            Blend SrcAlpha OneMinusSrcAlpha
            Program "vp" {
                SubProgram "gles " {
Keywords { "WATER_SIMPLE" }
"!!GLES
#define WATER_SIMPLE
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WaveScale4;
uniform highp vec4 _WaveOffset;
uniform highp vec4 _WorldSpaceCameraPos;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_WAVES;
varying highp vec3 xlv_VIEW;
void main ()
{
    highp vec4 vertex = _glesVertex;
    highp vec4 world = _Object2World * vertex;
#ifdef WATER_DISPLACEMENT_ON
    highp float lift = sin (world.x * 0.9 + _WaveOffset.x * 6.2832) + sin (world.z * 0.7 + _WaveOffset.w * 6.2832);
    vertex.y += 0.04 * lift;
    world = _Object2World * vertex;
#endif
    highp vec4 position = glstate_matrix_mvp * vertex;
    gl_Position = position;
    xlv_SCREEN = vec4 ((position.xy + position.w) * 0.5, position.z, position.w);
    xlv_WAVES = vec4 (world.xz * _WaveScale4.xy + _WaveOffset.xy, world.xz * _WaveScale4.zw + _WaveOffset.zw);
    xlv_VIEW = _WorldSpaceCameraPos.xyz - world.xyz;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _ReflectionTex;
uniform sampler2D _RefractionTex;
uniform sampler2D _CameraDepthTexture;
uniform lowp vec4 _BaseColor;
uniform lowp vec4 _HorizonColor;
uniform highp float _ReflDistort;
uniform highp vec4 _ZBufferParams;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_WAVES;
varying highp vec3 xlv_VIEW;
void main ()
{
    highp vec2 ripple = vec2 (sin (xlv_WAVES.x * 6.2832) + sin (xlv_WAVES.z * 6.2832),
                              cos (xlv_WAVES.y * 6.2832) + cos (xlv_WAVES.w * 6.2832)) * 0.5;
    highp vec3 view = normalize (xlv_VIEW);
    highp float fresnel = clamp (1.0 - view.y + 0.1 * ripple.x, 0.0, 1.0);
    highp vec2 screen = xlv_SCREEN.xy / xlv_SCREEN.w;
    highp vec2 distort = ripple * _ReflDistort;
    lowp vec4 water = mix (_BaseColor, _HorizonColor, fresnel);
#if defined (WATER_REFLECTIVE) || defined (WATER_REFRACTIVE)
    lowp vec4 reflection = texture2D (_ReflectionTex, screen + distort);
    water = mix (water, reflection, 0.25 + 0.5 * fresnel);
#endif
#ifdef WATER_REFRACTIVE
    lowp vec4 refraction = texture2D (_RefractionTex, screen - distort);
    water = mix (refraction * _BaseColor * 2.0, water, 0.35 + 0.65 * fresnel);
#endif
    lowp float alpha = 1.0;
#ifdef WATER_EDGEBLEND_ON
    highp float scene = 1.0 / (_ZBufferParams.z * texture2D (_CameraDepthTexture, screen).x + _ZBufferParams.w);
    highp float own = 1.0 / (_ZBufferParams.z * (xlv_SCREEN.z / xlv_SCREEN.w * 0.5 + 0.5) + _ZBufferParams.w);
    alpha = clamp ((scene - own) * 0.5, 0.0, 1.0);
#endif
    gl_FragColor = vec4 (water.rgb, alpha);
}
#endif
"
                }
                SubProgram "gles " {
Keywords { "WATER_REFLECTIVE" }
"!!GLES
#define WATER_REFLECTIVE
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WaveScale4;
uniform highp vec4 _WaveOffset;
uniform highp vec4 _WorldSpaceCameraPos;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_WAVES;
varying highp vec3 xlv_VIEW;
void main ()
{
    highp vec4 vertex = _glesVertex;
    highp vec4 world = _Object2World * vertex;
#ifdef WATER_DISPLACEMENT_ON
    highp float lift = sin (world.x * 0.9 + _WaveOffset.x * 6.2832) + sin (world.z * 0.7 + _WaveOffset.w * 6.2832);
    vertex.y += 0.04 * lift;
    world = _Object2World * vertex;
#endif
    highp vec4 position = glstate_matrix_mvp * vertex;
    gl_Position = position;
    xlv_SCREEN = vec4 ((position.xy + position.w) * 0.5, position.z, position.w);
    xlv_WAVES = vec4 (world.xz * _WaveScale4.xy + _WaveOffset.xy, world.xz * _WaveScale4.zw + _WaveOffset.zw);
    xlv_VIEW = _WorldSpaceCameraPos.xyz - world.xyz;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _ReflectionTex;
uniform sampler2D _RefractionTex;
uniform sampler2D _CameraDepthTexture;
uniform lowp vec4 _BaseColor;
uniform lowp vec4 _HorizonColor;
uniform highp float _ReflDistort;
uniform highp vec4 _ZBufferParams;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_WAVES;
varying highp vec3 xlv_VIEW;
void main ()
{
    highp vec2 ripple = vec2 (sin (xlv_WAVES.x * 6.2832) + sin (xlv_WAVES.z * 6.2832),
                              cos (xlv_WAVES.y * 6.2832) + cos (xlv_WAVES.w * 6.2832)) * 0.5;
    highp vec3 view = normalize (xlv_VIEW);
    highp float fresnel = clamp (1.0 - view.y + 0.1 * ripple.x, 0.0, 1.0);
    highp vec2 screen = xlv_SCREEN.xy / xlv_SCREEN.w;
    highp vec2 distort = ripple * _ReflDistort;
    lowp vec4 water = mix (_BaseColor, _HorizonColor, fresnel);
#if defined (WATER_REFLECTIVE) || defined (WATER_REFRACTIVE)
    lowp vec4 reflection = texture2D (_ReflectionTex, screen + distort);
    water = mix (water, reflection, 0.25 + 0.5 * fresnel);
#endif
#ifdef WATER_REFRACTIVE
    lowp vec4 refraction = texture2D (_RefractionTex, screen - distort);
    water = mix (refraction * _BaseColor * 2.0, water, 0.35 + 0.65 * fresnel);
#endif
    lowp float alpha = 1.0;
#ifdef WATER_EDGEBLEND_ON
    highp float scene = 1.0 / (_ZBufferParams.z * texture2D (_CameraDepthTexture, screen).x + _ZBufferParams.w);
    highp float own = 1.0 / (_ZBufferParams.z * (xlv_SCREEN.z / xlv_SCREEN.w * 0.5 + 0.5) + _ZBufferParams.w);
    alpha = clamp ((scene - own) * 0.5, 0.0, 1.0);
#endif
    gl_FragColor = vec4 (water.rgb, alpha);
}
#endif
"
                }
                SubProgram "gles " {
Keywords { "WATER_REFRACTIVE" }
"!!GLES
#define WATER_REFRACTIVE
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WaveScale4;
uniform highp vec4 _WaveOffset;
uniform highp vec4 _WorldSpaceCameraPos;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_WAVES;
varying highp vec3 xlv_VIEW;
void main ()
{
    highp vec4 vertex = _glesVertex;
    highp vec4 world = _Object2World * vertex;
#ifdef WATER_DISPLACEMENT_ON
    highp float lift = sin (world.x * 0.9 + _WaveOffset.x * 6.2832) + sin (world.z * 0.7 + _WaveOffset.w * 6.2832);
    vertex.y += 0.04 * lift;
    world = _Object2World * vertex;
#endif
    highp vec4 position = glstate_matrix_mvp * vertex;
    gl_Position = position;
    xlv_SCREEN = vec4 ((position.xy + position.w) * 0.5, position.z, position.w);
    xlv_WAVES = vec4 (world.xz * _WaveScale4.xy + _WaveOffset.xy, world.xz * _WaveScale4.zw + _WaveOffset.zw);
    xlv_VIEW = _WorldSpaceCameraPos.xyz - world.xyz;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _ReflectionTex;
uniform sampler2D _RefractionTex;
uniform sampler2D _CameraDepthTexture;
uniform lowp vec4 _BaseColor;
uniform lowp vec4 _HorizonColor;
uniform highp float _ReflDistort;
uniform highp vec4 _ZBufferParams;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_WAVES;
varying highp vec3 xlv_VIEW;
void main ()
{
    highp vec2 ripple = vec2 (sin (xlv_WAVES.x * 6.2832) + sin (xlv_WAVES.z * 6.2832),
                              cos (xlv_WAVES.y * 6.2832) + cos (xlv_WAVES.w * 6.2832)) * 0.5;
    highp vec3 view = normalize (xlv_VIEW);
    highp float fresnel = clamp (1.0 - view.y + 0.1 * ripple.x, 0.0, 1.0);
    highp vec2 screen = xlv_SCREEN.xy / xlv_SCREEN.w;
    highp vec2 distort = ripple * _ReflDistort;
    lowp vec4 water = mix (_BaseColor, _HorizonColor, fresnel);
#if defined (WATER_REFLECTIVE) || defined (WATER_REFRACTIVE)
    lowp vec4 reflection = texture2D (_ReflectionTex, screen + distort);
    water = mix (water, reflection, 0.25 + 0.5 * fresnel);
#endif
#ifdef WATER_REFRACTIVE
    lowp vec4 refraction = texture2D (_RefractionTex, screen - distort);
    water = mix (refraction * _BaseColor * 2.0, water, 0.35 + 0.65 * fresnel);
#endif
    lowp float alpha = 1.0;
#ifdef WATER_EDGEBLEND_ON
    highp float scene = 1.0 / (_ZBufferParams.z * texture2D (_CameraDepthTexture, screen).x + _ZBufferParams.w);
    highp float own = 1.0 / (_ZBufferParams.z * (xlv_SCREEN.z / xlv_SCREEN.w * 0.5 + 0.5) + _ZBufferParams.w);
    alpha = clamp ((scene - own) * 0.5, 0.0, 1.0);
#endif
    gl_FragColor = vec4 (water.rgb, alpha);
}
#endif
"
                }
                SubProgram "gles " {
Keywords { "WATER_SIMPLE" "WATER_EDGEBLEND_ON" }
"!!GLES
#define WATER_SIMPLE
#define WATER_EDGEBLEND_ON
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WaveScale4;
uniform highp vec4 _WaveOffset;
uniform highp vec4 _WorldSpaceCameraPos;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_WAVES;
varying highp vec3 xlv_VIEW;
void main ()
{
    highp vec4 vertex = _glesVertex;
    highp vec4 world = _Object2World * vertex;
#ifdef WATER_DISPLACEMENT_ON
    highp float lift = sin (world.x * 0.9 + _WaveOffset.x * 6.2832) + sin (world.z * 0.7 + _WaveOffset.w * 6.2832);
    vertex.y += 0.04 * lift;
    world = _Object2World * vertex;
#endif
    highp vec4 position = glstate_matrix_mvp * vertex;
    gl_Position = position;
    xlv_SCREEN = vec4 ((position.xy + position.w) * 0.5, position.z, position.w);
    xlv_WAVES = vec4 (world.xz * _WaveScale4.xy + _WaveOffset.xy, world.xz * _WaveScale4.zw + _WaveOffset.zw);
    xlv_VIEW = _WorldSpaceCameraPos.xyz - world.xyz;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _ReflectionTex;
uniform sampler2D _RefractionTex;
uniform sampler2D _CameraDepthTexture;
uniform lowp vec4 _BaseColor;
uniform lowp vec4 _HorizonColor;
uniform highp float _ReflDistort;
uniform highp vec4 _ZBufferParams;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_WAVES;
varying highp vec3 xlv_VIEW;
void main ()
{
    highp vec2 ripple = vec2 (sin (xlv_WAVES.x * 6.2832) + sin (xlv_WAVES.z * 6.2832),
                              cos (xlv_WAVES.y * 6.2832) + cos (xlv_WAVES.w * 6.2832)) * 0.5;
    highp vec3 view = normalize (xlv_VIEW);
    highp float fresnel = clamp (1.0 - view.y + 0.1 * ripple.x, 0.0, 1.0);
    highp vec2 screen = xlv_SCREEN.xy / xlv_SCREEN.w;
    highp vec2 distort = ripple * _ReflDistort;
    lowp vec4 water = mix (_BaseColor, _HorizonColor, fresnel);
#if defined (WATER_REFLECTIVE) || defined (WATER_REFRACTIVE)
    lowp vec4 reflection = texture2D (_ReflectionTex, screen + distort);
    water = mix (water, reflection, 0.25 + 0.5 * fresnel);
#endif
#ifdef WATER_REFRACTIVE
    lowp vec4 refraction = texture2D (_RefractionTex, screen - distort);
    water = mix (refraction * _BaseColor * 2.0, water, 0.35 + 0.65 * fresnel);
#endif
    lowp float alpha = 1.0;
#ifdef WATER_EDGEBLEND_ON
    highp float scene = 1.0 / (_ZBufferParams.z * texture2D (_CameraDepthTexture, screen).x + _ZBufferParams.w);
    highp float own = 1.0 / (_ZBufferParams.z * (xlv_SCREEN.z / xlv_SCREEN.w * 0.5 + 0.5) + _ZBufferParams.w);
    alpha = clamp ((scene - own) * 0.5, 0.0, 1.0);
#endif
    gl_FragColor = vec4 (water.rgb, alpha);
}
#endif
"
                }
                SubProgram "gles " {
Keywords { "WATER_REFLECTIVE" "WATER_EDGEBLEND_ON" }
"!!GLES
#define WATER_REFLECTIVE
#define WATER_EDGEBLEND_ON
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WaveScale4;
uniform highp vec4 _WaveOffset;
uniform highp vec4 _WorldSpaceCameraPos;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_WAVES;
varying highp vec3 xlv_VIEW;
void main ()
{
    highp vec4 vertex = _glesVertex;
    highp vec4 world = _Object2World * vertex;
#ifdef WATER_DISPLACEMENT_ON
    highp float lift = sin (world.x * 0.9 + _WaveOffset.x * 6.2832) + sin (world.z * 0.7 + _WaveOffset.w * 6.2832);
    vertex.y += 0.04 * lift;
    world = _Object2World * vertex;
#endif
    highp vec4 position = glstate_matrix_mvp * vertex;
    gl_Position = position;
    xlv_SCREEN = vec4 ((position.xy + position.w) * 0.5, position.z, position.w);
    xlv_WAVES = vec4 (world.xz * _WaveScale4.xy + _WaveOffset.xy, world.xz * _WaveScale4.zw + _WaveOffset.zw);
    xlv_VIEW = _WorldSpaceCameraPos.xyz - world.xyz;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _ReflectionTex;
uniform sampler2D _RefractionTex;
uniform sampler2D _CameraDepthTexture;
uniform lowp vec4 _BaseColor;
uniform lowp vec4 _HorizonColor;
uniform highp float _ReflDistort;
uniform highp vec4 _ZBufferParams;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_WAVES;
varying highp vec3 xlv_VIEW;
void main ()
{
    highp vec2 ripple = vec2 (sin (xlv_WAVES.x * 6.2832) + sin (xlv_WAVES.z * 6.2832),
                              cos (xlv_WAVES.y * 6.2832) + cos (xlv_WAVES.w * 6.2832)) * 0.5;
    highp vec3 view = normalize (xlv_VIEW);
    highp float fresnel = clamp (1.0 - view.y + 0.1 * ripple.x, 0.0, 1.0);
    highp vec2 screen = xlv_SCREEN.xy / xlv_SCREEN.w;
    highp vec2 distort = ripple * _ReflDistort;
    lowp vec4 water = mix (_BaseColor, _HorizonColor, fresnel);
#if defined (WATER_REFLECTIVE) || defined (WATER_REFRACTIVE)
    lowp vec4 reflection = texture2D (_ReflectionTex, screen + distort);
    water = mix (water, reflection, 0.25 + 0.5 * fresnel);
#endif
#ifdef WATER_REFRACTIVE
    lowp vec4 refraction = texture2D (_RefractionTex, screen - distort);
    water = mix (refraction * _BaseColor * 2.0, water, 0.35 + 0.65 * fresnel);
#endif
    lowp float alpha = 1.0;
#ifdef WATER_EDGEBLEND_ON
    highp float scene = 1.0 / (_ZBufferParams.z * texture2D (_CameraDepthTexture, screen).x + _ZBufferParams.w);
    highp float own = 1.0 / (_ZBufferParams.z * (xlv_SCREEN.z / xlv_SCREEN.w * 0.5 + 0.5) + _ZBufferParams.w);
    alpha = clamp ((scene - own) * 0.5, 0.0, 1.0);
#endif
    gl_FragColor = vec4 (water.rgb, alpha);
}
#endif
"
                }
                SubProgram "gles " {
Keywords { "WATER_REFRACTIVE" "WATER_EDGEBLEND_ON" }
"!!GLES
#define WATER_REFRACTIVE
#define WATER_EDGEBLEND_ON
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WaveScale4;
uniform highp vec4 _WaveOffset;
uniform highp vec4 _WorldSpaceCameraPos;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_WAVES;
varying highp vec3 xlv_VIEW;
void main ()
{
    highp vec4 vertex = _glesVertex;
    highp vec4 world = _Object2World * vertex;
#ifdef WATER_DISPLACEMENT_ON
    highp float lift = sin (world.x * 0.9 + _WaveOffset.x * 6.2832) + sin (world.z * 0.7 + _WaveOffset.w * 6.2832);
    vertex.y += 0.04 * lift;
    world = _Object2World * vertex;
#endif
    highp vec4 position = glstate_matrix_mvp * vertex;
    gl_Position = position;
    xlv_SCREEN = vec4 ((position.xy + position.w) * 0.5, position.z, position.w);
    xlv_WAVES = vec4 (world.xz * _WaveScale4.xy + _WaveOffset.xy, world.xz * _WaveScale4.zw + _WaveOffset.zw);
    xlv_VIEW = _WorldSpaceCameraPos.xyz - world.xyz;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _ReflectionTex;
uniform sampler2D _RefractionTex;
uniform sampler2D _CameraDepthTexture;
uniform lowp vec4 _BaseColor;
uniform lowp vec4 _HorizonColor;
uniform highp float _ReflDistort;
uniform highp vec4 _ZBufferParams;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_WAVES;
varying highp vec3 xlv_VIEW;
void main ()
{
    highp vec2 ripple = vec2 (sin (xlv_WAVES.x * 6.2832) + sin (xlv_WAVES.z * 6.2832),
                              cos (xlv_WAVES.y * 6.2832) + cos (xlv_WAVES.w * 6.2832)) * 0.5;
    highp vec3 view = normalize (xlv_VIEW);
    highp float fresnel = clamp (1.0 - view.y + 0.1 * ripple.x, 0.0, 1.0);
    highp vec2 screen = xlv_SCREEN.xy / xlv_SCREEN.w;
    highp vec2 distort = ripple * _ReflDistort;
    lowp vec4 water = mix (_BaseColor, _HorizonColor, fresnel);
#if defined (WATER_REFLECTIVE) || defined (WATER_REFRACTIVE)
    lowp vec4 reflection = texture2D (_ReflectionTex, screen + distort);
    water = mix (water, reflection, 0.25 + 0.5 * fresnel);
#endif
#ifdef WATER_REFRACTIVE
    lowp vec4 refraction = texture2D (_RefractionTex, screen - distort);
    water = mix (refraction * _BaseColor * 2.0, water, 0.35 + 0.65 * fresnel);
#endif
    lowp float alpha = 1.0;
#ifdef WATER_EDGEBLEND_ON
    highp float scene = 1.0 / (_ZBufferParams.z * texture2D (_CameraDepthTexture, screen).x + _ZBufferParams.w);
    highp float own = 1.0 / (_ZBufferParams.z * (xlv_SCREEN.z / xlv_SCREEN.w * 0.5 + 0.5) + _ZBufferParams.w);
    alpha = clamp ((scene - own) * 0.5, 0.0, 1.0);
#endif
    gl_FragColor = vec4 (water.rgb, alpha);
}
#endif
"
                }
                SubProgram "gles " {
Keywords { "WATER_REFRACTIVE" "WATER_DISPLACEMENT_ON" }
"!!GLES
#define WATER_REFRACTIVE
#define WATER_DISPLACEMENT_ON
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WaveScale4;
uniform highp vec4 _WaveOffset;
uniform highp vec4 _WorldSpaceCameraPos;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_WAVES;
varying highp vec3 xlv_VIEW;
void main ()
{
    highp vec4 vertex = _glesVertex;
    highp vec4 world = _Object2World * vertex;
#ifdef WATER_DISPLACEMENT_ON
    highp float lift = sin (world.x * 0.9 + _WaveOffset.x * 6.2832) + sin (world.z * 0.7 + _WaveOffset.w * 6.2832);
    vertex.y += 0.04 * lift;
    world = _Object2World * vertex;
#endif
    highp vec4 position = glstate_matrix_mvp * vertex;
    gl_Position = position;
    xlv_SCREEN = vec4 ((position.xy + position.w) * 0.5, position.z, position.w);
    xlv_WAVES = vec4 (world.xz * _WaveScale4.xy + _WaveOffset.xy, world.xz * _WaveScale4.zw + _WaveOffset.zw);
    xlv_VIEW = _WorldSpaceCameraPos.xyz - world.xyz;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _ReflectionTex;
uniform sampler2D _RefractionTex;
uniform sampler2D _CameraDepthTexture;
uniform lowp vec4 _BaseColor;
uniform lowp vec4 _HorizonColor;
uniform highp float _ReflDistort;
uniform highp vec4 _ZBufferParams;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_WAVES;
varying highp vec3 xlv_VIEW;
void main ()
{
    highp vec2 ripple = vec2 (sin (xlv_WAVES.x * 6.2832) + sin (xlv_WAVES.z * 6.2832),
                              cos (xlv_WAVES.y * 6.2832) + cos (xlv_WAVES.w * 6.2832)) * 0.5;
    highp vec3 view = normalize (xlv_VIEW);
    highp float fresnel = clamp (1.0 - view.y + 0.1 * ripple.x, 0.0, 1.0);
    highp vec2 screen = xlv_SCREEN.xy / xlv_SCREEN.w;
    highp vec2 distort = ripple * _ReflDistort;
    lowp vec4 water = mix (_BaseColor, _HorizonColor, fresnel);
#if defined (WATER_REFLECTIVE) || defined (WATER_REFRACTIVE)
    lowp vec4 reflection = texture2D (_ReflectionTex, screen + distort);
    water = mix (water, reflection, 0.25 + 0.5 * fresnel);
#endif
#ifdef WATER_REFRACTIVE
    lowp vec4 refraction = texture2D (_RefractionTex, screen - distort);
    water = mix (refraction * _BaseColor * 2.0, water, 0.35 + 0.65 * fresnel);
#endif
    lowp float alpha = 1.0;
#ifdef WATER_EDGEBLEND_ON
    highp float scene = 1.0 / (_ZBufferParams.z * texture2D (_CameraDepthTexture, screen).x + _ZBufferParams.w);
    highp float own = 1.0 / (_ZBufferParams.z * (xlv_SCREEN.z / xlv_SCREEN.w * 0.5 + 0.5) + _ZBufferParams.w);
    alpha = clamp ((scene - own) * 0.5, 0.0, 1.0);
#endif
    gl_FragColor = vec4 (water.rgb, alpha);
}
#endif
"
                }
                SubProgram "gles " {
Keywords { "WATER_REFRACTIVE" "WATER_EDGEBLEND_ON" "WATER_DISPLACEMENT_ON" }
"!!GLES
#define WATER_REFRACTIVE
#define WATER_EDGEBLEND_ON
#define WATER_DISPLACEMENT_ON
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WaveScale4;
uniform highp vec4 _WaveOffset;
uniform highp vec4 _WorldSpaceCameraPos;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_WAVES;
varying highp vec3 xlv_VIEW;
void main ()
{
    highp vec4 vertex = _glesVertex;
    highp vec4 world = _Object2World * vertex;
#ifdef WATER_DISPLACEMENT_ON
    highp float lift = sin (world.x * 0.9 + _WaveOffset.x * 6.2832) + sin (world.z * 0.7 + _WaveOffset.w * 6.2832);
    vertex.y += 0.04 * lift;
    world = _Object2World * vertex;
#endif
    highp vec4 position = glstate_matrix_mvp * vertex;
    gl_Position = position;
    xlv_SCREEN = vec4 ((position.xy + position.w) * 0.5, position.z, position.w);
    xlv_WAVES = vec4 (world.xz * _WaveScale4.xy + _WaveOffset.xy, world.xz * _WaveScale4.zw + _WaveOffset.zw);
    xlv_VIEW = _WorldSpaceCameraPos.xyz - world.xyz;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _ReflectionTex;
uniform sampler2D _RefractionTex;
uniform sampler2D _CameraDepthTexture;
uniform lowp vec4 _BaseColor;
uniform lowp vec4 _HorizonColor;
uniform highp float _ReflDistort;
uniform highp vec4 _ZBufferParams;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_WAVES;
varying highp vec3 xlv_VIEW;
void main ()
{
    highp vec2 ripple = vec2 (sin (xlv_WAVES.x * 6.2832) + sin (xlv_WAVES.z * 6.2832),
                              cos (xlv_WAVES.y * 6.2832) + cos (xlv_WAVES.w * 6.2832)) * 0.5;
    highp vec3 view = normalize (xlv_VIEW);
    highp float fresnel = clamp (1.0 - view.y + 0.1 * ripple.x, 0.0, 1.0);
    highp vec2 screen = xlv_SCREEN.xy / xlv_SCREEN.w;
    highp vec2 distort = ripple * _ReflDistort;
    lowp vec4 water = mix (_BaseColor, _HorizonColor, fresnel);
#if defined (WATER_REFLECTIVE) || defined (WATER_REFRACTIVE)
    lowp vec4 reflection = texture2D (_ReflectionTex, screen + distort);
    water = mix (water, reflection, 0.25 + 0.5 * fresnel);
#endif
#ifdef WATER_REFRACTIVE
    lowp vec4 refraction = texture2D (_RefractionTex, screen - distort);
    water = mix (refraction * _BaseColor * 2.0, water, 0.35 + 0.65 * fresnel);
#endif
    lowp float alpha = 1.0;
#ifdef WATER_EDGEBLEND_ON
    highp float scene = 1.0 / (_ZBufferParams.z * texture2D (_CameraDepthTexture, screen).x + _ZBufferParams.w);
    highp float own = 1.0 / (_ZBufferParams.z * (xlv_SCREEN.z / xlv_SCREEN.w * 0.5 + 0.5) + _ZBufferParams.w);
    alpha = clamp ((scene - own) * 0.5, 0.0, 1.0);
#endif
    gl_FragColor = vec4 (water.rgb, alpha);
}
#endif
"
                }
                SubProgram "gles3 " {
Keywords { "WATER_SIMPLE" }
"!!GLES3
#version 300 es
#define WATER_SIMPLE
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WaveScale4;
uniform highp vec4 _WaveOffset;
uniform highp vec4 _WorldSpaceCameraPos;
out highp vec4 xlv_SCREEN;
out highp vec4 xlv_WAVES;
out highp vec3 xlv_VIEW;
void main ()
{
    highp vec4 vertex = _glesVertex;
    highp vec4 world = _Object2World * vertex;
#ifdef WATER_DISPLACEMENT_ON
    highp float lift = sin (world.x * 0.9 + _WaveOffset.x * 6.2832) + sin (world.z * 0.7 + _WaveOffset.w * 6.2832);
    vertex.y += 0.04 * lift;
    world = _Object2World * vertex;
#endif
    highp vec4 position = glstate_matrix_mvp * vertex;
    gl_Position = position;
    xlv_SCREEN = vec4 ((position.xy + position.w) * 0.5, position.z, position.w);
    xlv_WAVES = vec4 (world.xz * _WaveScale4.xy + _WaveOffset.xy, world.xz * _WaveScale4.zw + _WaveOffset.zw);
    xlv_VIEW = _WorldSpaceCameraPos.xyz - world.xyz;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _ReflectionTex;
uniform sampler2D _RefractionTex;
uniform sampler2D _CameraDepthTexture;
uniform lowp vec4 _BaseColor;
uniform lowp vec4 _HorizonColor;
uniform highp float _ReflDistort;
uniform highp vec4 _ZBufferParams;
in highp vec4 xlv_SCREEN;
in highp vec4 xlv_WAVES;
in highp vec3 xlv_VIEW;
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec2 ripple = vec2 (sin (xlv_WAVES.x * 6.2832) + sin (xlv_WAVES.z * 6.2832),
                              cos (xlv_WAVES.y * 6.2832) + cos (xlv_WAVES.w * 6.2832)) * 0.5;
    highp vec3 view = normalize (xlv_VIEW);
    highp float fresnel = clamp (1.0 - view.y + 0.1 * ripple.x, 0.0, 1.0);
    highp vec2 screen = xlv_SCREEN.xy / xlv_SCREEN.w;
    highp vec2 distort = ripple * _ReflDistort;
    lowp vec4 water = mix (_BaseColor, _HorizonColor, fresnel);
#if defined (WATER_REFLECTIVE) || defined (WATER_REFRACTIVE)
    lowp vec4 reflection = texture (_ReflectionTex, screen + distort);
    water = mix (water, reflection, 0.25 + 0.5 * fresnel);
#endif
#ifdef WATER_REFRACTIVE
    lowp vec4 refraction = texture (_RefractionTex, screen - distort);
    water = mix (refraction * _BaseColor * 2.0, water, 0.35 + 0.65 * fresnel);
#endif
    lowp float alpha = 1.0;
#ifdef WATER_EDGEBLEND_ON
    highp float scene = 1.0 / (_ZBufferParams.z * texture (_CameraDepthTexture, screen).x + _ZBufferParams.w);
    highp float own = 1.0 / (_ZBufferParams.z * (xlv_SCREEN.z / xlv_SCREEN.w * 0.5 + 0.5) + _ZBufferParams.w);
    alpha = clamp ((scene - own) * 0.5, 0.0, 1.0);
#endif
    _glesFragColor = vec4 (water.rgb, alpha);
}
#endif
"
                }
                SubProgram "gles3 " {
Keywords { "WATER_REFLECTIVE" }
"!!GLES3
#version 300 es
#define WATER_REFLECTIVE
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WaveScale4;
uniform highp vec4 _WaveOffset;
uniform highp vec4 _WorldSpaceCameraPos;
out highp vec4 xlv_SCREEN;
out highp vec4 xlv_WAVES;
out highp vec3 xlv_VIEW;
void main ()
{
    highp vec4 vertex = _glesVertex;
    highp vec4 world = _Object2World * vertex;
#ifdef WATER_DISPLACEMENT_ON
    highp float lift = sin (world.x * 0.9 + _WaveOffset.x * 6.2832) + sin (world.z * 0.7 + _WaveOffset.w * 6.2832);
    vertex.y += 0.04 * lift;
    world = _Object2World * vertex;
#endif
    highp vec4 position = glstate_matrix_mvp * vertex;
    gl_Position = position;
    xlv_SCREEN = vec4 ((position.xy + position.w) * 0.5, position.z, position.w);
    xlv_WAVES = vec4 (world.xz * _WaveScale4.xy + _WaveOffset.xy, world.xz * _WaveScale4.zw + _WaveOffset.zw);
    xlv_VIEW = _WorldSpaceCameraPos.xyz - world.xyz;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _ReflectionTex;
uniform sampler2D _RefractionTex;
uniform sampler2D _CameraDepthTexture;
uniform lowp vec4 _BaseColor;
uniform lowp vec4 _HorizonColor;
uniform highp float _ReflDistort;
uniform highp vec4 _ZBufferParams;
in highp vec4 xlv_SCREEN;
in highp vec4 xlv_WAVES;
in highp vec3 xlv_VIEW;
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec2 ripple = vec2 (sin (xlv_WAVES.x * 6.2832) + sin (xlv_WAVES.z * 6.2832),
                              cos (xlv_WAVES.y * 6.2832) + cos (xlv_WAVES.w * 6.2832)) * 0.5;
    highp vec3 view = normalize (xlv_VIEW);
    highp float fresnel = clamp (1.0 - view.y + 0.1 * ripple.x, 0.0, 1.0);
    highp vec2 screen = xlv_SCREEN.xy / xlv_SCREEN.w;
    highp vec2 distort = ripple * _ReflDistort;
    lowp vec4 water = mix (_BaseColor, _HorizonColor, fresnel);
#if defined (WATER_REFLECTIVE) || defined (WATER_REFRACTIVE)
    lowp vec4 reflection = texture (_ReflectionTex, screen + distort);
    water = mix (water, reflection, 0.25 + 0.5 * fresnel);
#endif
#ifdef WATER_REFRACTIVE
    lowp vec4 refraction = texture (_RefractionTex, screen - distort);
    water = mix (refraction * _BaseColor * 2.0, water, 0.35 + 0.65 * fresnel);
#endif
    lowp float alpha = 1.0;
#ifdef WATER_EDGEBLEND_ON
    highp float scene = 1.0 / (_ZBufferParams.z * texture (_CameraDepthTexture, screen).x + _ZBufferParams.w);
    highp float own = 1.0 / (_ZBufferParams.z * (xlv_SCREEN.z / xlv_SCREEN.w * 0.5 + 0.5) + _ZBufferParams.w);
    alpha = clamp ((scene - own) * 0.5, 0.0, 1.0);
#endif
    _glesFragColor = vec4 (water.rgb, alpha);
}
#endif
"
                }
                SubProgram "gles3 " {
Keywords { "WATER_REFRACTIVE" }
"!!GLES3
#version 300 es
#define WATER_REFRACTIVE
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WaveScale4;
uniform highp vec4 _WaveOffset;
uniform highp vec4 _WorldSpaceCameraPos;
out highp vec4 xlv_SCREEN;
out highp vec4 xlv_WAVES;
out highp vec3 xlv_VIEW;
void main ()
{
    highp vec4 vertex = _glesVertex;
    highp vec4 world = _Object2World * vertex;
#ifdef WATER_DISPLACEMENT_ON
    highp float lift = sin (world.x * 0.9 + _WaveOffset.x * 6.2832) + sin (world.z * 0.7 + _WaveOffset.w * 6.2832);
    vertex.y += 0.04 * lift;
    world = _Object2World * vertex;
#endif
    highp vec4 position = glstate_matrix_mvp * vertex;
    gl_Position = position;
    xlv_SCREEN = vec4 ((position.xy + position.w) * 0.5, position.z, position.w);
    xlv_WAVES = vec4 (world.xz * _WaveScale4.xy + _WaveOffset.xy, world.xz * _WaveScale4.zw + _WaveOffset.zw);
    xlv_VIEW = _WorldSpaceCameraPos.xyz - world.xyz;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _ReflectionTex;
uniform sampler2D _RefractionTex;
uniform sampler2D _CameraDepthTexture;
uniform lowp vec4 _BaseColor;
uniform lowp vec4 _HorizonColor;
uniform highp float _ReflDistort;
uniform highp vec4 _ZBufferParams;
in highp vec4 xlv_SCREEN;
in highp vec4 xlv_WAVES;
in highp vec3 xlv_VIEW;
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec2 ripple = vec2 (sin (xlv_WAVES.x * 6.2832) + sin (xlv_WAVES.z * 6.2832),
                              cos (xlv_WAVES.y * 6.2832) + cos (xlv_WAVES.w * 6.2832)) * 0.5;
    highp vec3 view = normalize (xlv_VIEW);
    highp float fresnel = clamp (1.0 - view.y + 0.1 * ripple.x, 0.0, 1.0);
    highp vec2 screen = xlv_SCREEN.xy / xlv_SCREEN.w;
    highp vec2 distort = ripple * _ReflDistort;
    lowp vec4 water = mix (_BaseColor, _HorizonColor, fresnel);
#if defined (WATER_REFLECTIVE) || defined (WATER_REFRACTIVE)
    lowp vec4 reflection = texture (_ReflectionTex, screen + distort);
    water = mix (water, reflection, 0.25 + 0.5 * fresnel);
#endif
#ifdef WATER_REFRACTIVE
    lowp vec4 refraction = texture (_RefractionTex, screen - distort);
    water = mix (refraction * _BaseColor * 2.0, water, 0.35 + 0.65 * fresnel);
#endif
    lowp float alpha = 1.0;
#ifdef WATER_EDGEBLEND_ON
    highp float scene = 1.0 / (_ZBufferParams.z * texture (_CameraDepthTexture, screen).x + _ZBufferParams.w);
    highp float own = 1.0 / (_ZBufferParams.z * (xlv_SCREEN.z / xlv_SCREEN.w * 0.5 + 0.5) + _ZBufferParams.w);
    alpha = clamp ((scene - own) * 0.5, 0.0, 1.0);
#endif
    _glesFragColor = vec4 (water.rgb, alpha);
}
#endif
"
                }
                SubProgram "gles3 " {
Keywords { "WATER_SIMPLE" "WATER_EDGEBLEND_ON" }
"!!GLES3
#version 300 es
#define WATER_SIMPLE
#define WATER_EDGEBLEND_ON
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WaveScale4;
uniform highp vec4 _WaveOffset;
uniform highp vec4 _WorldSpaceCameraPos;
out highp vec4 xlv_SCREEN;
out highp vec4 xlv_WAVES;
out highp vec3 xlv_VIEW;
void main ()
{
    highp vec4 vertex = _glesVertex;
    highp vec4 world = _Object2World * vertex;
#ifdef WATER_DISPLACEMENT_ON
    highp float lift = sin (world.x * 0.9 + _WaveOffset.x * 6.2832) + sin (world.z * 0.7 + _WaveOffset.w * 6.2832);
    vertex.y += 0.04 * lift;
    world = _Object2World * vertex;
#endif
    highp vec4 position = glstate_matrix_mvp * vertex;
    gl_Position = position;
    xlv_SCREEN = vec4 ((position.xy + position.w) * 0.5, position.z, position.w);
    xlv_WAVES = vec4 (world.xz * _WaveScale4.xy + _WaveOffset.xy, world.xz * _WaveScale4.zw + _WaveOffset.zw);
    xlv_VIEW = _WorldSpaceCameraPos.xyz - world.xyz;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _ReflectionTex;
uniform sampler2D _RefractionTex;
uniform sampler2D _CameraDepthTexture;
uniform lowp vec4 _BaseColor;
uniform lowp vec4 _HorizonColor;
uniform highp float _ReflDistort;
uniform highp vec4 _ZBufferParams;
in highp vec4 xlv_SCREEN;
in highp vec4 xlv_WAVES;
in highp vec3 xlv_VIEW;
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec2 ripple = vec2 (sin (xlv_WAVES.x * 6.2832) + sin (xlv_WAVES.z * 6.2832),
                              cos (xlv_WAVES.y * 6.2832) + cos (xlv_WAVES.w * 6.2832)) * 0.5;
    highp vec3 view = normalize (xlv_VIEW);
    highp float fresnel = clamp (1.0 - view.y + 0.1 * ripple.x, 0.0, 1.0);
    highp vec2 screen = xlv_SCREEN.xy / xlv_SCREEN.w;
    highp vec2 distort = ripple * _ReflDistort;
    lowp vec4 water = mix (_BaseColor, _HorizonColor, fresnel);
#if defined (WATER_REFLECTIVE) || defined (WATER_REFRACTIVE)
    lowp vec4 reflection = texture (_ReflectionTex, screen + distort);
    water = mix (water, reflection, 0.25 + 0.5 * fresnel);
#endif
#ifdef WATER_REFRACTIVE
    lowp vec4 refraction = texture (_RefractionTex, screen - distort);
    water = mix (refraction * _BaseColor * 2.0, water, 0.35 + 0.65 * fresnel);
#endif
    lowp float alpha = 1.0;
#ifdef WATER_EDGEBLEND_ON
    highp float scene = 1.0 / (_ZBufferParams.z * texture (_CameraDepthTexture, screen).x + _ZBufferParams.w);
    highp float own = 1.0 / (_ZBufferParams.z * (xlv_SCREEN.z / xlv_SCREEN.w * 0.5 + 0.5) + _ZBufferParams.w);
    alpha = clamp ((scene - own) * 0.5, 0.0, 1.0);
#endif
    _glesFragColor = vec4 (water.rgb, alpha);
}
#endif
"
                }
                SubProgram "gles3 " {
Keywords { "WATER_REFLECTIVE" "WATER_EDGEBLEND_ON" }
"!!GLES3
#version 300 es
#define WATER_REFLECTIVE
#define WATER_EDGEBLEND_ON
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WaveScale4;
uniform highp vec4 _WaveOffset;
uniform highp vec4 _WorldSpaceCameraPos;
out highp vec4 xlv_SCREEN;
out highp vec4 xlv_WAVES;
out highp vec3 xlv_VIEW;
void main ()
{
    highp vec4 vertex = _glesVertex;
    highp vec4 world = _Object2World * vertex;
#ifdef WATER_DISPLACEMENT_ON
    highp float lift = sin (world.x * 0.9 + _WaveOffset.x * 6.2832) + sin (world.z * 0.7 + _WaveOffset.w * 6.2832);
    vertex.y += 0.04 * lift;
    world = _Object2World * vertex;
#endif
    highp vec4 position = glstate_matrix_mvp * vertex;
    gl_Position = position;
    xlv_SCREEN = vec4 ((position.xy + position.w) * 0.5, position.z, position.w);
    xlv_WAVES = vec4 (world.xz * _WaveScale4.xy + _WaveOffset.xy, world.xz * _WaveScale4.zw + _WaveOffset.zw);
    xlv_VIEW = _WorldSpaceCameraPos.xyz - world.xyz;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _ReflectionTex;
uniform sampler2D _RefractionTex;
uniform sampler2D _CameraDepthTexture;
uniform lowp vec4 _BaseColor;
uniform lowp vec4 _HorizonColor;
uniform highp float _ReflDistort;
uniform highp vec4 _ZBufferParams;
in highp vec4 xlv_SCREEN;
in highp vec4 xlv_WAVES;
in highp vec3 xlv_VIEW;
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec2 ripple = vec2 (sin (xlv_WAVES.x * 6.2832) + sin (xlv_WAVES.z * 6.2832),
                              cos (xlv_WAVES.y * 6.2832) + cos (xlv_WAVES.w * 6.2832)) * 0.5;
    highp vec3 view = normalize (xlv_VIEW);
    highp float fresnel = clamp (1.0 - view.y + 0.1 * ripple.x, 0.0, 1.0);
    highp vec2 screen = xlv_SCREEN.xy / xlv_SCREEN.w;
    highp vec2 distort = ripple * _ReflDistort;
    lowp vec4 water = mix (_BaseColor, _HorizonColor, fresnel);
#if defined (WATER_REFLECTIVE) || defined (WATER_REFRACTIVE)
    lowp vec4 reflection = texture (_ReflectionTex, screen + distort);
    water = mix (water, reflection, 0.25 + 0.5 * fresnel);
#endif
#ifdef WATER_REFRACTIVE
    lowp vec4 refraction = texture (_RefractionTex, screen - distort);
    water = mix (refraction * _BaseColor * 2.0, water, 0.35 + 0.65 * fresnel);
#endif
    lowp float alpha = 1.0;
#ifdef WATER_EDGEBLEND_ON
    highp float scene = 1.0 / (_ZBufferParams.z * texture (_CameraDepthTexture, screen).x + _ZBufferParams.w);
    highp float own = 1.0 / (_ZBufferParams.z * (xlv_SCREEN.z / xlv_SCREEN.w * 0.5 + 0.5) + _ZBufferParams.w);
    alpha = clamp ((scene - own) * 0.5, 0.0, 1.0);
#endif
    _glesFragColor = vec4 (water.rgb, alpha);
}
#endif
"
                }
                SubProgram "gles3 " {
Keywords { "WATER_REFRACTIVE" "WATER_EDGEBLEND_ON" }
"!!GLES3
#version 300 es
#define WATER_REFRACTIVE
#define WATER_EDGEBLEND_ON
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WaveScale4;
uniform highp vec4 _WaveOffset;
uniform highp vec4 _WorldSpaceCameraPos;
out highp vec4 xlv_SCREEN;
out highp vec4 xlv_WAVES;
out highp vec3 xlv_VIEW;
void main ()
{
    highp vec4 vertex = _glesVertex;
    highp vec4 world = _Object2World * vertex;
#ifdef WATER_DISPLACEMENT_ON
    highp float lift = sin (world.x * 0.9 + _WaveOffset.x * 6.2832) + sin (world.z * 0.7 + _WaveOffset.w * 6.2832);
    vertex.y += 0.04 * lift;
    world = _Object2World * vertex;
#endif
    highp vec4 position = glstate_matrix_mvp * vertex;
    gl_Position = position;
    xlv_SCREEN = vec4 ((position.xy + position.w) * 0.5, position.z, position.w);
    xlv_WAVES = vec4 (world.xz * _WaveScale4.xy + _WaveOffset.xy, world.xz * _WaveScale4.zw + _WaveOffset.zw);
    xlv_VIEW = _WorldSpaceCameraPos.xyz - world.xyz;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _ReflectionTex;
uniform sampler2D _RefractionTex;
uniform sampler2D _CameraDepthTexture;
uniform lowp vec4 _BaseColor;
uniform lowp vec4 _HorizonColor;
uniform highp float _ReflDistort;
uniform highp vec4 _ZBufferParams;
in highp vec4 xlv_SCREEN;
in highp vec4 xlv_WAVES;
in highp vec3 xlv_VIEW;
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec2 ripple = vec2 (sin (xlv_WAVES.x * 6.2832) + sin (xlv_WAVES.z * 6.2832),
                              cos (xlv_WAVES.y * 6.2832) + cos (xlv_WAVES.w * 6.2832)) * 0.5;
    highp vec3 view = normalize (xlv_VIEW);
    highp float fresnel = clamp (1.0 - view.y + 0.1 * ripple.x, 0.0, 1.0);
    highp vec2 screen = xlv_SCREEN.xy / xlv_SCREEN.w;
    highp vec2 distort = ripple * _ReflDistort;
    lowp vec4 water = mix (_BaseColor, _HorizonColor, fresnel);
#if defined (WATER_REFLECTIVE) || defined (WATER_REFRACTIVE)
    lowp vec4 reflection = texture (_ReflectionTex, screen + distort);
    water = mix (water, reflection, 0.25 + 0.5 * fresnel);
#endif
#ifdef WATER_REFRACTIVE
    lowp vec4 refraction = texture (_RefractionTex, screen - distort);
    water = mix (refraction * _BaseColor * 2.0, water, 0.35 + 0.65 * fresnel);
#endif
    lowp float alpha = 1.0;
#ifdef WATER_EDGEBLEND_ON
    highp float scene = 1.0 / (_ZBufferParams.z * texture (_CameraDepthTexture, screen).x + _ZBufferParams.w);
    highp float own = 1.0 / (_ZBufferParams.z * (xlv_SCREEN.z / xlv_SCREEN.w * 0.5 + 0.5) + _ZBufferParams.w);
    alpha = clamp ((scene - own) * 0.5, 0.0, 1.0);
#endif
    _glesFragColor = vec4 (water.rgb, alpha);
}
#endif
"
                }
                SubProgram "gles3 " {
Keywords { "WATER_REFRACTIVE" "WATER_DISPLACEMENT_ON" }
"!!GLES3
#version 300 es
#define WATER_REFRACTIVE
#define WATER_DISPLACEMENT_ON
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WaveScale4;
uniform highp vec4 _WaveOffset;
uniform highp vec4 _WorldSpaceCameraPos;
out highp vec4 xlv_SCREEN;
out highp vec4 xlv_WAVES;
out highp vec3 xlv_VIEW;
void main ()
{
    highp vec4 vertex = _glesVertex;
    highp vec4 world = _Object2World * vertex;
#ifdef WATER_DISPLACEMENT_ON
    highp float lift = sin (world.x * 0.9 + _WaveOffset.x * 6.2832) + sin (world.z * 0.7 + _WaveOffset.w * 6.2832);
    vertex.y += 0.04 * lift;
    world = _Object2World * vertex;
#endif
    highp vec4 position = glstate_matrix_mvp * vertex;
    gl_Position = position;
    xlv_SCREEN = vec4 ((position.xy + position.w) * 0.5, position.z, position.w);
    xlv_WAVES = vec4 (world.xz * _WaveScale4.xy + _WaveOffset.xy, world.xz * _WaveScale4.zw + _WaveOffset.zw);
    xlv_VIEW = _WorldSpaceCameraPos.xyz - world.xyz;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _ReflectionTex;
uniform sampler2D _RefractionTex;
uniform sampler2D _CameraDepthTexture;
uniform lowp vec4 _BaseColor;
uniform lowp vec4 _HorizonColor;
uniform highp float _ReflDistort;
uniform highp vec4 _ZBufferParams;
in highp vec4 xlv_SCREEN;
in highp vec4 xlv_WAVES;
in highp vec3 xlv_VIEW;
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec2 ripple = vec2 (sin (xlv_WAVES.x * 6.2832) + sin (xlv_WAVES.z * 6.2832),
                              cos (xlv_WAVES.y * 6.2832) + cos (xlv_WAVES.w * 6.2832)) * 0.5;
    highp vec3 view = normalize (xlv_VIEW);
    highp float fresnel = clamp (1.0 - view.y + 0.1 * ripple.x, 0.0, 1.0);
    highp vec2 screen = xlv_SCREEN.xy / xlv_SCREEN.w;
    highp vec2 distort = ripple * _ReflDistort;
    lowp vec4 water = mix (_BaseColor, _HorizonColor, fresnel);
#if defined (WATER_REFLECTIVE) || defined (WATER_REFRACTIVE)
    lowp vec4 reflection = texture (_ReflectionTex, screen + distort);
    water = mix (water, reflection, 0.25 + 0.5 * fresnel);
#endif
#ifdef WATER_REFRACTIVE
    lowp vec4 refraction = texture (_RefractionTex, screen - distort);
    water = mix (refraction * _BaseColor * 2.0, water, 0.35 + 0.65 * fresnel);
#endif
    lowp float alpha = 1.0;
#ifdef WATER_EDGEBLEND_ON
    highp float scene = 1.0 / (_ZBufferParams.z * texture (_CameraDepthTexture, screen).x + _ZBufferParams.w);
    highp float own = 1.0 / (_ZBufferParams.z * (xlv_SCREEN.z / xlv_SCREEN.w * 0.5 + 0.5) + _ZBufferParams.w);
    alpha = clamp ((scene - own) * 0.5, 0.0, 1.0);
#endif
    _glesFragColor = vec4 (water.rgb, alpha);
}
#endif
"
                }
                SubProgram "gles3 " {
Keywords { "WATER_REFRACTIVE" "WATER_EDGEBLEND_ON" "WATER_DISPLACEMENT_ON" }
"!!GLES3
#version 300 es
#define WATER_REFRACTIVE
#define WATER_EDGEBLEND_ON
#define WATER_DISPLACEMENT_ON
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WaveScale4;
uniform highp vec4 _WaveOffset;
uniform highp vec4 _WorldSpaceCameraPos;
out highp vec4 xlv_SCREEN;
out highp vec4 xlv_WAVES;
out highp vec3 xlv_VIEW;
void main ()
{
    highp vec4 vertex = _glesVertex;
    highp vec4 world = _Object2World * vertex;
#ifdef WATER_DISPLACEMENT_ON
    highp float lift = sin (world.x * 0.9 + _WaveOffset.x * 6.2832) + sin (world.z * 0.7 + _WaveOffset.w * 6.2832);
    vertex.y += 0.04 * lift;
    world = _Object2World * vertex;
#endif
    highp vec4 position = glstate_matrix_mvp * vertex;
    gl_Position = position;
    xlv_SCREEN = vec4 ((position.xy + position.w) * 0.5, position.z, position.w);
    xlv_WAVES = vec4 (world.xz * _WaveScale4.xy + _WaveOffset.xy, world.xz * _WaveScale4.zw + _WaveOffset.zw);
    xlv_VIEW = _WorldSpaceCameraPos.xyz - world.xyz;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _ReflectionTex;
uniform sampler2D _RefractionTex;
uniform sampler2D _CameraDepthTexture;
uniform lowp vec4 _BaseColor;
uniform lowp vec4 _HorizonColor;
uniform highp float _ReflDistort;
uniform highp vec4 _ZBufferParams;
in highp vec4 xlv_SCREEN;
in highp vec4 xlv_WAVES;
in highp vec3 xlv_VIEW;
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec2 ripple = vec2 (sin (xlv_WAVES.x * 6.2832) + sin (xlv_WAVES.z * 6.2832),
                              cos (xlv_WAVES.y * 6.2832) + cos (xlv_WAVES.w * 6.2832)) * 0.5;
    highp vec3 view = normalize (xlv_VIEW);
    highp float fresnel = clamp (1.0 - view.y + 0.1 * ripple.x, 0.0, 1.0);
    highp vec2 screen = xlv_SCREEN.xy / xlv_SCREEN.w;
    highp vec2 distort = ripple * _ReflDistort;
    lowp vec4 water = mix (_BaseColor, _HorizonColor, fresnel);
#if defined (WATER_REFLECTIVE) || defined (WATER_REFRACTIVE)
    lowp vec4 reflection = texture (_ReflectionTex, screen + distort);
    water = mix (water, reflection, 0.25 + 0.5 * fresnel);
#endif
#ifdef WATER_REFRACTIVE
    lowp vec4 refraction = texture (_RefractionTex, screen - distort);
    water = mix (refraction * _BaseColor * 2.0, water, 0.35 + 0.65 * fresnel);
#endif
    lowp float alpha = 1.0;
#ifdef WATER_EDGEBLEND_ON
    highp float scene = 1.0 / (_ZBufferParams.z * texture (_CameraDepthTexture, screen).x + _ZBufferParams.w);
    highp float own = 1.0 / (_ZBufferParams.z * (xlv_SCREEN.z / xlv_SCREEN.w * 0.5 + 0.5) + _ZBufferParams.w);
    alpha = clamp ((scene - own) * 0.5, 0.0, 1.0);
#endif
    _glesFragColor = vec4 (water.rgb, alpha);
}
#endif
"
                }
            }
        }
    }
    SubShader {
        Tags { "RenderType" = "Opaque" "WaterMode" = "Reflective" }
        LOD 301
        Pass {
            Program "vp" {
                SubProgram "gles " {
Keywords { "WATER_SIMPLE" }
"!!GLES
#define WATER_SIMPLE
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WaveScale4;
uniform highp vec4 _WaveOffset;
uniform highp vec4 _WorldSpaceCameraPos;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_WAVES;
varying highp vec3 xlv_VIEW;
void main ()
{
    highp vec4 vertex = _glesVertex;
    highp vec4 world = _Object2World * vertex;
#ifdef WATER_DISPLACEMENT_ON
    highp float lift = sin (world.x * 0.9 + _WaveOffset.x * 6.2832) + sin (world.z * 0.7 + _WaveOffset.w * 6.2832);
    vertex.y += 0.04 * lift;
    world = _Object2World * vertex;
#endif
    highp vec4 position = glstate_matrix_mvp * vertex;
    gl_Position = position;
    xlv_SCREEN = vec4 ((position.xy + position.w) * 0.5, position.z, position.w);
    xlv_WAVES = vec4 (world.xz * _WaveScale4.xy + _WaveOffset.xy, world.xz * _WaveScale4.zw + _WaveOffset.zw);
    xlv_VIEW = _WorldSpaceCameraPos.xyz - world.xyz;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _ReflectionTex;
uniform sampler2D _RefractionTex;
uniform sampler2D _CameraDepthTexture;
uniform lowp vec4 _BaseColor;
uniform lowp vec4 _HorizonColor;
uniform highp float _ReflDistort;
uniform highp vec4 _ZBufferParams;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_WAVES;
varying highp vec3 xlv_VIEW;
void main ()
{
    highp vec2 ripple = vec2 (sin (xlv_WAVES.x * 6.2832) + sin (xlv_WAVES.z * 6.2832),
                              cos (xlv_WAVES.y * 6.2832) + cos (xlv_WAVES.w * 6.2832)) * 0.5;
    highp vec3 view = normalize (xlv_VIEW);
    highp float fresnel = clamp (1.0 - view.y + 0.1 * ripple.x, 0.0, 1.0);
    highp vec2 screen = xlv_SCREEN.xy / xlv_SCREEN.w;
    highp vec2 distort = ripple * _ReflDistort;
    lowp vec4 water = mix (_BaseColor, _HorizonColor, fresnel);
#if defined (WATER_REFLECTIVE) || defined (WATER_REFRACTIVE)
    lowp vec4 reflection = texture2D (_ReflectionTex, screen + distort);
    water = mix (water, reflection, 0.25 + 0.5 * fresnel);
#endif
#ifdef WATER_REFRACTIVE
    lowp vec4 refraction = texture2D (_RefractionTex, screen - distort);
    water = mix (refraction * _BaseColor * 2.0, water, 0.35 + 0.65 * fresnel);
#endif
    lowp float alpha = 1.0;
#ifdef WATER_EDGEBLEND_ON
    highp float scene = 1.0 / (_ZBufferParams.z * texture2D (_CameraDepthTexture, screen).x + _ZBufferParams.w);
    highp float own = 1.0 / (_ZBufferParams.z * (xlv_SCREEN.z / xlv_SCREEN.w * 0.5 + 0.5) + _ZBufferParams.w);
    alpha = clamp ((scene - own) * 0.5, 0.0, 1.0);
#endif
    gl_FragColor = vec4 (water.rgb, alpha);
}
#endif
"
                }
                SubProgram "gles " {
Keywords { "WATER_REFLECTIVE" }
"!!GLES
#define WATER_REFLECTIVE
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WaveScale4;
uniform highp vec4 _WaveOffset;
uniform highp vec4 _WorldSpaceCameraPos;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_WAVES;
varying highp vec3 xlv_VIEW;
void main ()
{
    highp vec4 vertex = _glesVertex;
    highp vec4 world = _Object2World * vertex;
#ifdef WATER_DISPLACEMENT_ON
    highp float lift = sin (world.x * 0.9 + _WaveOffset.x * 6.2832) + sin (world.z * 0.7 + _WaveOffset.w * 6.2832);
    vertex.y += 0.04 * lift;
    world = _Object2World * vertex;
#endif
    highp vec4 position = glstate_matrix_mvp * vertex;
    gl_Position = position;
    xlv_SCREEN = vec4 ((position.xy + position.w) * 0.5, position.z, position.w);
    xlv_WAVES = vec4 (world.xz * _WaveScale4.xy + _WaveOffset.xy, world.xz * _WaveScale4.zw + _WaveOffset.zw);
    xlv_VIEW = _WorldSpaceCameraPos.xyz - world.xyz;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _ReflectionTex;
uniform sampler2D _RefractionTex;
uniform sampler2D _CameraDepthTexture;
uniform lowp vec4 _BaseColor;
uniform lowp vec4 _HorizonColor;
uniform highp float _ReflDistort;
uniform highp vec4 _ZBufferParams;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_WAVES;
varying highp vec3 xlv_VIEW;
void main ()
{
    highp vec2 ripple = vec2 (sin (xlv_WAVES.x * 6.2832) + sin (xlv_WAVES.z * 6.2832),
                              cos (xlv_WAVES.y * 6.2832) + cos (xlv_WAVES.w * 6.2832)) * 0.5;
    highp vec3 view = normalize (xlv_VIEW);
    highp float fresnel = clamp (1.0 - view.y + 0.1 * ripple.x, 0.0, 1.0);
    highp vec2 screen = xlv_SCREEN.xy / xlv_SCREEN.w;
    highp vec2 distort = ripple * _ReflDistort;
    lowp vec4 water = mix (_BaseColor, _HorizonColor, fresnel);
#if defined (WATER_REFLECTIVE) || defined (WATER_REFRACTIVE)
    lowp vec4 reflection = texture2D (_ReflectionTex, screen + distort);
    water = mix (water, reflection, 0.25 + 0.5 * fresnel);
#endif
#ifdef WATER_REFRACTIVE
    lowp vec4 refraction = texture2D (_RefractionTex, screen - distort);
    water = mix (refraction * _BaseColor * 2.0, water, 0.35 + 0.65 * fresnel);
#endif
    lowp float alpha = 1.0;
#ifdef WATER_EDGEBLEND_ON
    highp float scene = 1.0 / (_ZBufferParams.z * texture2D (_CameraDepthTexture, screen).x + _ZBufferParams.w);
    highp float own = 1.0 / (_ZBufferParams.z * (xlv_SCREEN.z / xlv_SCREEN.w * 0.5 + 0.5) + _ZBufferParams.w);
    alpha = clamp ((scene - own) * 0.5, 0.0, 1.0);
#endif
    gl_FragColor = vec4 (water.rgb, alpha);
}
#endif
"
                }
                SubProgram "gles3 " {
Keywords { "WATER_SIMPLE" }
"!!GLES3
#version 300 es
#define WATER_SIMPLE
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WaveScale4;
uniform highp vec4 _WaveOffset;
uniform highp vec4 _WorldSpaceCameraPos;
out highp vec4 xlv_SCREEN;
out highp vec4 xlv_WAVES;
out highp vec3 xlv_VIEW;
void main ()
{
    highp vec4 vertex = _glesVertex;
    highp vec4 world = _Object2World * vertex;
#ifdef WATER_DISPLACEMENT_ON
    highp float lift = sin (world.x * 0.9 + _WaveOffset.x * 6.2832) + sin (world.z * 0.7 + _WaveOffset.w * 6.2832);
    vertex.y += 0.04 * lift;
    world = _Object2World * vertex;
#endif
    highp vec4 position = glstate_matrix_mvp * vertex;
    gl_Position = position;
    xlv_SCREEN = vec4 ((position.xy + position.w) * 0.5, position.z, position.w);
    xlv_WAVES = vec4 (world.xz * _WaveScale4.xy + _WaveOffset.xy, world.xz * _WaveScale4.zw + _WaveOffset.zw);
    xlv_VIEW = _WorldSpaceCameraPos.xyz - world.xyz;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _ReflectionTex;
uniform sampler2D _RefractionTex;
uniform sampler2D _CameraDepthTexture;
uniform lowp vec4 _BaseColor;
uniform lowp vec4 _HorizonColor;
uniform highp float _ReflDistort;
uniform highp vec4 _ZBufferParams;
in highp vec4 xlv_SCREEN;
in highp vec4 xlv_WAVES;
in highp vec3 xlv_VIEW;
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec2 ripple = vec2 (sin (xlv_WAVES.x * 6.2832) + sin (xlv_WAVES.z * 6.2832),
                              cos (xlv_WAVES.y * 6.2832) + cos (xlv_WAVES.w * 6.2832)) * 0.5;
    highp vec3 view = normalize (xlv_VIEW);
    highp float fresnel = clamp (1.0 - view.y + 0.1 * ripple.x, 0.0, 1.0);
    highp vec2 screen = xlv_SCREEN.xy / xlv_SCREEN.w;
    highp vec2 distort = ripple * _ReflDistort;
    lowp vec4 water = mix (_BaseColor, _HorizonColor, fresnel);
#if defined (WATER_REFLECTIVE) || defined (WATER_REFRACTIVE)
    lowp vec4 reflection = texture (_ReflectionTex, screen + distort);
    water = mix (water, reflection, 0.25 + 0.5 * fresnel);
#endif
#ifdef WATER_REFRACTIVE
    lowp vec4 refraction = texture (_RefractionTex, screen - distort);
    water = mix (refraction * _BaseColor * 2.0, water, 0.35 + 0.65 * fresnel);
#endif
    lowp float alpha = 1.0;
#ifdef WATER_EDGEBLEND_ON
    highp float scene = 1.0 / (_ZBufferParams.z * texture (_CameraDepthTexture, screen).x + _ZBufferParams.w);
    highp float own = 1.0 / (_ZBufferParams.z * (xlv_SCREEN.z / xlv_SCREEN.w * 0.5 + 0.5) + _ZBufferParams.w);
    alpha = clamp ((scene - own) * 0.5, 0.0, 1.0);
#endif
    _glesFragColor = vec4 (water.rgb, alpha);
}
#endif
"
                }
                SubProgram "gles3 " {
Keywords { "WATER_REFLECTIVE" }
"!!GLES3
#version 300 es
#define WATER_REFLECTIVE
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WaveScale4;
uniform highp vec4 _WaveOffset;
uniform highp vec4 _WorldSpaceCameraPos;
out highp vec4 xlv_SCREEN;
out highp vec4 xlv_WAVES;
out highp vec3 xlv_VIEW;
void main ()
{
    highp vec4 vertex = _glesVertex;
    highp vec4 world = _Object2World * vertex;
#ifdef WATER_DISPLACEMENT_ON
    highp float lift = sin (world.x * 0.9 + _WaveOffset.x * 6.2832) + sin (world.z * 0.7 + _WaveOffset.w * 6.2832);
    vertex.y += 0.04 * lift;
    world = _Object2World * vertex;
#endif
    highp vec4 position = glstate_matrix_mvp * vertex;
    gl_Position = position;
    xlv_SCREEN = vec4 ((position.xy + position.w) * 0.5, position.z, position.w);
    xlv_WAVES = vec4 (world.xz * _WaveScale4.xy + _WaveOffset.xy, world.xz * _WaveScale4.zw + _WaveOffset.zw);
    xlv_VIEW = _WorldSpaceCameraPos.xyz - world.xyz;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _ReflectionTex;
uniform sampler2D _RefractionTex;
uniform sampler2D _CameraDepthTexture;
uniform lowp vec4 _BaseColor;
uniform lowp vec4 _HorizonColor;
uniform highp float _ReflDistort;
uniform highp vec4 _ZBufferParams;
in highp vec4 xlv_SCREEN;
in highp vec4 xlv_WAVES;
in highp vec3 xlv_VIEW;
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec2 ripple = vec2 (sin (xlv_WAVES.x * 6.2832) + sin (xlv_WAVES.z * 6.2832),
                              cos (xlv_WAVES.y * 6.2832) + cos (xlv_WAVES.w * 6.2832)) * 0.5;
    highp vec3 view = normalize (xlv_VIEW);
    highp float fresnel = clamp (1.0 - view.y + 0.1 * ripple.x, 0.0, 1.0);
    highp vec2 screen = xlv_SCREEN.xy / xlv_SCREEN.w;
    highp vec2 distort = ripple * _ReflDistort;
    lowp vec4 water = mix (_BaseColor, _HorizonColor, fresnel);
#if defined (WATER_REFLECTIVE) || defined (WATER_REFRACTIVE)
    lowp vec4 reflection = texture (_ReflectionTex, screen + distort);
    water = mix (water, reflection, 0.25 + 0.5 * fresnel);
#endif
#ifdef WATER_REFRACTIVE
    lowp vec4 refraction = texture (_RefractionTex, screen - distort);
    water = mix (refraction * _BaseColor * 2.0, water, 0.35 + 0.65 * fresnel);
#endif
    lowp float alpha = 1.0;
#ifdef WATER_EDGEBLEND_ON
    highp float scene = 1.0 / (_ZBufferParams.z * texture (_CameraDepthTexture, screen).x + _ZBufferParams.w);
    highp float own = 1.0 / (_ZBufferParams.z * (xlv_SCREEN.z / xlv_SCREEN.w * 0.5 + 0.5) + _ZBufferParams.w);
    alpha = clamp ((scene - own) * 0.5, 0.0, 1.0);
#endif
    _glesFragColor = vec4 (water.rgb, alpha);
}
#endif
"
                }
            }
        }
    }
    SubShader {
        Tags { "RenderType" = "Opaque" }
        LOD 201
        Pass {
            Program "vp" {
                SubProgram "gles " {
Keywords { "WATER_SIMPLE" }
"!!GLES
#define WATER_SIMPLE
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WaveScale4;
uniform highp vec4 _WaveOffset;
uniform highp vec4 _WorldSpaceCameraPos;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_WAVES;
varying highp vec3 xlv_VIEW;
void main ()
{
    highp vec4 vertex = _glesVertex;
    highp vec4 world = _Object2World * vertex;
#ifdef WATER_DISPLACEMENT_ON
    highp float lift = sin (world.x * 0.9 + _WaveOffset.x * 6.2832) + sin (world.z * 0.7 + _WaveOffset.w * 6.2832);
    vertex.y += 0.04 * lift;
    world = _Object2World * vertex;
#endif
    highp vec4 position = glstate_matrix_mvp * vertex;
    gl_Position = position;
    xlv_SCREEN = vec4 ((position.xy + position.w) * 0.5, position.z, position.w);
    xlv_WAVES = vec4 (world.xz * _WaveScale4.xy + _WaveOffset.xy, world.xz * _WaveScale4.zw + _WaveOffset.zw);
    xlv_VIEW = _WorldSpaceCameraPos.xyz - world.xyz;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _ReflectionTex;
uniform sampler2D _RefractionTex;
uniform sampler2D _CameraDepthTexture;
uniform lowp vec4 _BaseColor;
uniform lowp vec4 _HorizonColor;
uniform highp float _ReflDistort;
uniform highp vec4 _ZBufferParams;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_WAVES;
varying highp vec3 xlv_VIEW;
void main ()
{
    highp vec2 ripple = vec2 (sin (xlv_WAVES.x * 6.2832) + sin (xlv_WAVES.z * 6.2832),
                              cos (xlv_WAVES.y * 6.2832) + cos (xlv_WAVES.w * 6.2832)) * 0.5;
    highp vec3 view = normalize (xlv_VIEW);
    highp float fresnel = clamp (1.0 - view.y + 0.1 * ripple.x, 0.0, 1.0);
    highp vec2 screen = xlv_SCREEN.xy / xlv_SCREEN.w;
    highp vec2 distort = ripple * _ReflDistort;
    lowp vec4 water = mix (_BaseColor, _HorizonColor, fresnel);
#if defined (WATER_REFLECTIVE) || defined (WATER_REFRACTIVE)
    lowp vec4 reflection = texture2D (_ReflectionTex, screen + distort);
    water = mix (water, reflection, 0.25 + 0.5 * fresnel);
#endif
#ifdef WATER_REFRACTIVE
    lowp vec4 refraction = texture2D (_RefractionTex, screen - distort);
    water = mix (refraction * _BaseColor * 2.0, water, 0.35 + 0.65 * fresnel);
#endif
    lowp float alpha = 1.0;
#ifdef WATER_EDGEBLEND_ON
    highp float scene = 1.0 / (_ZBufferParams.z * texture2D (_CameraDepthTexture, screen).x + _ZBufferParams.w);
    highp float own = 1.0 / (_ZBufferParams.z * (xlv_SCREEN.z / xlv_SCREEN.w * 0.5 + 0.5) + _ZBufferParams.w);
    alpha = clamp ((scene - own) * 0.5, 0.0, 1.0);
#endif
    gl_FragColor = vec4 (water.rgb, alpha);
}
#endif
"
                }
                SubProgram "gles3 " {
Keywords { "WATER_SIMPLE" }
"!!GLES3
#version 300 es
#define WATER_SIMPLE
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WaveScale4;
uniform highp vec4 _WaveOffset;
uniform highp vec4 _WorldSpaceCameraPos;
out highp vec4 xlv_SCREEN;
out highp vec4 xlv_WAVES;
out highp vec3 xlv_VIEW;
void main ()
{
    highp vec4 vertex = _glesVertex;
    highp vec4 world = _Object2World * vertex;
#ifdef WATER_DISPLACEMENT_ON
    highp float lift = sin (world.x * 0.9 + _WaveOffset.x * 6.2832) + sin (world.z * 0.7 + _WaveOffset.w * 6.2832);
    vertex.y += 0.04 * lift;
    world = _Object2World * vertex;
#endif
    highp vec4 position = glstate_matrix_mvp * vertex;
    gl_Position = position;
    xlv_SCREEN = vec4 ((position.xy + position.w) * 0.5, position.z, position.w);
    xlv_WAVES = vec4 (world.xz * _WaveScale4.xy + _WaveOffset.xy, world.xz * _WaveScale4.zw + _WaveOffset.zw);
    xlv_VIEW = _WorldSpaceCameraPos.xyz - world.xyz;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _ReflectionTex;
uniform sampler2D _RefractionTex;
uniform sampler2D _CameraDepthTexture;
uniform lowp vec4 _BaseColor;
uniform lowp vec4 _HorizonColor;
uniform highp float _ReflDistort;
uniform highp vec4 _ZBufferParams;
in highp vec4 xlv_SCREEN;
in highp vec4 xlv_WAVES;
in highp vec3 xlv_VIEW;
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec2 ripple = vec2 (sin (xlv_WAVES.x * 6.2832) + sin (xlv_WAVES.z * 6.2832),
                              cos (xlv_WAVES.y * 6.2832) + cos (xlv_WAVES.w * 6.2832)) * 0.5;
    highp vec3 view = normalize (xlv_VIEW);
    highp float fresnel = clamp (1.0 - view.y + 0.1 * ripple.x, 0.0, 1.0);
    highp vec2 screen = xlv_SCREEN.xy / xlv_SCREEN.w;
    highp vec2 distort = ripple * _ReflDistort;
    lowp vec4 water = mix (_BaseColor, _HorizonColor, fresnel);
#if defined (WATER_REFLECTIVE) || defined (WATER_REFRACTIVE)
    lowp vec4 reflection = texture (_ReflectionTex, screen + distort);
    water = mix (water, reflection, 0.25 + 0.5 * fresnel);
#endif
#ifdef WATER_REFRACTIVE
    lowp vec4 refraction = texture (_RefractionTex, screen - distort);
    water = mix (refraction * _BaseColor * 2.0, water, 0.35 + 0.65 * fresnel);
#endif
    lowp float alpha = 1.0;
#ifdef WATER_EDGEBLEND_ON
    highp float scene = 1.0 / (_ZBufferParams.z * texture (_CameraDepthTexture, screen).x + _ZBufferParams.w);
    highp float own = 1.0 / (_ZBufferParams.z * (xlv_SCREEN.z / xlv_SCREEN.w * 0.5 + 0.5) + _ZBufferParams.w);
    alpha = clamp ((scene - own) * 0.5, 0.0, 1.0);
#endif
    _glesFragColor = vec4 (water.rgb, alpha);
}
#endif
"
                }
            }
        }
    }
}
