// The renderer's GLSL sources, written for both GLSL 3.30 core and GLSL ES 3.00.
#pragma once
// GLSL sources of the scene renderer, in the subset GLSL 3.30 core and GLSL ES 3.00 share:
// explicit float literals, no implicit int-to-float conversions, texture() only.

namespace dc::shaders {

// Shared by the lit, depth and water programs: the instanced vertex layout of GpuMeshes.
#define DC_INSTANCED_INPUTS                   \
  "layout(location = 0) in vec3 aPosition;\n" \
  "layout(location = 1) in vec3 aNormal;\n"   \
  "layout(location = 2) in vec2 aUv;\n"       \
  "layout(location = 3) in vec4 iModel0;\n"   \
  "layout(location = 4) in vec4 iModel1;\n"   \
  "layout(location = 5) in vec4 iModel2;\n"   \
  "layout(location = 6) in vec4 iModel3;\n"   \
  "layout(location = 7) in vec4 iColor;\n"    \
  "layout(location = 8) in vec4 iUvScaleOffset;\n"

// Holds the GLSL text of five programs as vertex and fragment pairs: lit meshes, sun depth, water,
// sky and particles. No string has a #version line, so one must be put in front before compiling,
// as Build() does. The lit, depth and water vertex stages rebuild the model matrix from four
// per-instance columns and can share one vertex setup; the sky reads no attributes and particles
// have their own layout. Varyings link by name and type within a pair, so both halves change
// together. Lit and water use the same squared fog curve (halfway through the range gives 0.25),
// so they fade alike with distance.
inline const char* kLitVertex = DC_INSTANCED_INPUTS R"(
uniform mat4 uViewProj;
// The sun's orthographic view with the step into [0, 1] shadow-map space folded in: its w is 1,
// so the shadow coordinate is affine and interpolates exactly.
uniform mat4 uShadowMatrix;
uniform vec3 uEye;
out vec3 vToEye;
out vec3 vNormal;
out vec2 vUv;
// One colour per instance: not interpolated.
flat out vec4 vColor;
out vec3 vShadow;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // Normal matrix of a scale-rotate-translate matrix without a matrix inverse: R * S^-1.
  vec3 s2 = vec3(dot(iModel0.xyz, iModel0.xyz), dot(iModel1.xyz, iModel1.xyz),
                 dot(iModel2.xyz, iModel2.xyz));
  vNormal = mat3(model) * (aNormal / max(s2, vec3(1e-8)));
  // Affine in the triangle, so interpolating it is exact; the fragment needs only its length.
  vToEye = uEye - world.xyz;
  vUv = aUv * iUvScaleOffset.xy + iUvScaleOffset.zw;
  vColor = iColor;
  vShadow = (uShadowMatrix * world).xyz;
  gl_Position = uViewProj * world;
}
)";

// Built twice: with DC_TEXTURED for batches with a picture, without for the plain-coloured ones
// (most of the world), which then read no texture at all.
inline const char* kLitFragment = R"(
in vec3 vToEye;
in vec3 vNormal;
in vec2 vUv;
flat in vec4 vColor;
in vec3 vShadow;
#ifdef DC_TEXTURED
uniform sampler2D uTexture;
#endif
uniform sampler2DShadow uShadowMap;
uniform float uShadowOn;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColor;
uniform vec2 uFog;
layout(location = 0) out vec4 fragColor;

float Lit(float facing) {
  vec3 p = vShadow;
  if (uShadowOn < 0.5 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0 || p.z >= 1.0)
    return 1.0;
  // Slope-scaled bias against acne on surfaces that face away from the sun.
  float z = p.z - (0.0008 + 0.0025 * (1.0 - facing));
  // One tap, which the sampler filters over its four nearest texels: a soft edge of a texel,
  // and all a phone's frame can spend on it (every extra tap costs as much again).
  return texture(uShadowMap, vec3(p.xy, z));
}

void main() {
  vec3 n = normalize(vNormal);
#ifdef DC_TEXTURED
  vec4 base = texture(uTexture, vUv) * vColor;
#else
  vec4 base = vColor;
#endif
  // A face turned from the sun gets no sun whatever the shadow map says.
  float facing = min(max(dot(n, uToSun), 0.0), 1.0);
  float sun = facing > 0.0 ? facing * Lit(facing) : 0.0;
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  float d = length(vToEye);
  vec3 toEye = vToEye / max(d, 1e-4);
  // Whole powers by squaring: the same curves as pow() at a fraction of its cost.
  float h = max(dot(n, normalize(uToSun + toEye)), 0.0);
  float h2 = h * h, h4 = h2 * h2, h8 = h4 * h4, h16 = h8 * h8;
  float gloss = h16 * h16 * h8 * 0.18 * sun;
  // A soft rim keeps dark shapes readable against the ground.
  float e = 1.0 - max(dot(n, toEye), 0.0);
  float rim = e * e * e * 0.12;
  vec3 color = base.rgb * (ambient + uSunColor * sun) + uSunColor * gloss + vec3(rim);
  float fog = clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
  fragColor = vec4(mix(color, uFogColor, fog * fog), base.a);
}
)";

// Places vertices with the same model matrix product as kLitVertex, so the stored depths belong to
// the surfaces later shaded. uLightViewProj has to be the sun view behind uShadowMatrix without
// its step into [0, 1]: clip x of -1 here is shadow x of 0 there. If the two differ, shadows shift
// away from their casters.
inline const char* kDepthVertex = DC_INSTANCED_INPUTS R"(
uniform mat4 uLightViewProj;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  gl_Position = uLightViewProj * (model * vec4(aPosition, 1.0));
}
)";

// The depth that the shadow lookup compares comes from gl_Position, not from this output, so the
// colour is a constant. Nothing is discarded and no instance colour is read: a half-transparent
// instance drawn with this program would cast a full shadow.
inline const char* kDepthFragment = R"(
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// The waves are computed from world x and z, so water pieces that share an edge move together
// there. Heights stay within 0.15 of the surface (0.07 + 0.05 + 0.03). Each slope term is the
// derivative of its sine, a * k * cos(p) along d, so an amplitude or wave number must change in
// both sums. At the origin at time 0 the height is 0 and the slope about (0.019, 0.011). The
// mesh's own normal is ignored, which assumes level water. Only vertices move, and the shortest
// wave is about 3.7 units long, so coarse meshes lose it.
inline const char* kWaterVertex = DC_INSTANCED_INPUTS R"(
uniform mat4 uViewProj;
uniform float uTime;
out vec3 vWorld;
out vec3 vNormal;
flat out vec4 vColor;
// Three travelling waves; returns the height and, in dh, its slope along x and z.
float Waves(vec2 p, out vec2 dh) {
  vec2 d1 = vec2(0.8, 0.6), d2 = vec2(-0.5, 0.85), d3 = vec2(0.2, -0.98);
  float a1 = 0.07, a2 = 0.05, a3 = 0.03;
  float k1 = 0.55, k2 = 0.9, k3 = 1.7;
  float p1 = dot(d1, p) * k1 + uTime * 1.1;
  float p2 = dot(d2, p) * k2 + uTime * 1.6;
  float p3 = dot(d3, p) * k3 + uTime * 2.3;
  dh = d1 * (a1 * k1 * cos(p1)) + d2 * (a2 * k2 * cos(p2)) + d3 * (a3 * k3 * cos(p3));
  return a1 * sin(p1) + a2 * sin(p2) + a3 * sin(p3);
}
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vec2 dh;
  world.y += Waves(world.xz, dh);
  vNormal = normalize(vec3(-dh.x, 1.0, -dh.y));
  vWorld = world.xyz;
  vColor = iColor;
  gl_Position = uViewProj * world;
}
)";

// Reflection grows with the fourth power of the viewing angle's term: fresnel is 0.08 looking
// straight down the normal, 0.1375 at a facing of 0.5 and 1 at grazing. It also drives opacity,
// from about 0.80 to 0.97 before the instance's alpha. In the highlight, g4, g16 and g128 reach
// the power in their name only after their second squaring; the product is then the power 128 + 32
// + 16 + 4 = 180. Keep that order when changing the exponent.
inline const char* kWaterFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
flat in vec4 vColor;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uEye;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform float uTime;
layout(location = 0) out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  vec3 toEye = normalize(uEye - vWorld);
  float facing = max(dot(n, toEye), 0.0);
  // Whole powers by squaring, as in the lit shader.
  float f2 = (1.0 - facing) * (1.0 - facing);
  float fresnel = 0.08 + 0.92 * f2 * f2;
  vec3 deep = vec3(0.05, 0.28, 0.36), shallow = vec3(0.16, 0.55, 0.58);
  vec3 body = mix(deep, shallow, 0.5 + 0.5 * n.x) * (vColor.rgb * 1.2);
  vec3 r = reflect(-toEye, n);
  vec3 sky = mix(uSkyHorizon, uSkyTop, clamp(r.y, 0.0, 1.0));
  float g = max(dot(r, uToSun), 0.0);
  float g4 = g * g;
  g4 *= g4;
  float g16 = g4 * g4;
  g16 *= g16;
  float g32 = g16 * g16, g128 = g32 * g32;
  g128 *= g128;
  float spec = g128 * g32 * g16 * g4 * 1.4;
  // Faint moving glints so still water still reads as water.
  float glint = sin(vWorld.x * 3.1 + uTime * 1.7) * sin(vWorld.z * 2.7 - uTime * 1.3);
  vec3 color = mix(body, sky, fresnel) + uSunColor * spec + vec3(smoothstep(0.92, 1.0, glint) * 0.06);
  float d = length(uEye - vWorld);
  float fog = clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
  fragColor = vec4(mix(color, uFogColor, fog * fog), clamp(mix(0.78, 0.97, fresnel) * vColor.a, 0.0, 1.0));
}
)";

// Needs a draw of three vertices and no attributes: numbers 0, 1 and 2 give the corners (-1, -1),
// (3, -1) and (-1, 3), which cover the screen without a diagonal seam. With z equal to w the depth
// is exactly 1, so against a buffer cleared to 1 the depth test must let equal values pass.
// uInverseViewProj has to invert the view the solids were drawn with, or sky and scene drift
// apart.
inline const char* kSkyVertex = R"(
uniform mat4 uInverseViewProj;
// The far plane's point under the pixel, homogeneous: linear across the screen, so it
// interpolates exactly and the fragment only divides.
out vec4 vFar;
void main() {
  // One triangle covering the screen, from the vertex number alone.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vFar = uInverseViewProj * vec4(p, 1.0, 1.0);
  // On the far plane: drawn after the solids, it shows only where none was drawn.
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The ray runs from the eye through the far-plane point, so the division by w must come before
// uEye is subtracted. Both branches give uSkyHorizon at dir.y of 0, which leaves no seam; straight
// down it is darkened to 0.85. s128 starts as the 16th power and needs its three squarings (32,
// 64, 128) before s256 is taken from it. The disc is then 512 + 256 + 128 + 4 = 900.
inline const char* kSkyFragment = R"(
in vec4 vFar;
uniform vec3 uEye;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uToSun;
uniform vec3 uSunColor;
layout(location = 0) out vec4 fragColor;
void main() {
  vec3 dir = normalize(vFar.xyz / vFar.w - uEye);
  float up = clamp(dir.y, 0.0, 1.0);
  vec3 color = mix(uSkyHorizon, uSkyTop, pow(up, 0.6));
  if (dir.y < 0.0) color = uSkyHorizon * (1.0 + dir.y * 0.15);
  float sun = max(dot(dir, uToSun), 0.0);
  // sun^900 (the disc) and sun^12 (its glow) by squaring.
  float s4 = sun * sun;
  s4 *= s4;
  float s8 = s4 * s4, s128 = s8 * s8;
  s128 *= s128;
  s128 *= s128;
  s128 *= s128;
  float s256 = s128 * s128, s512 = s256 * s256;
  color += uSunColor * (s512 * s256 * s128 * s4 * 1.5 + s8 * s4 * 0.18);
  fragColor = vec4(color, 1.0);
}
)";

// Spreads the quad along the camera's right and up axes so it always faces the view; both must be
// unit vectors in world space or the size is off. The w of iPositionSize is a full width, hence
// the half: with w of 2, corner (1, 1) lands one unit right and one up.
inline const char* kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPositionSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vec3 world = iPositionSize.xyz +
               (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * (iPositionSize.w * 0.5);
  vCorner = aCorner;
  vColor = iColor;
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Pixels with almost no alpha are dropped, so they write neither colour nor depth. The colour is
// not multiplied by alpha here, so the blend function has to do that.
inline const char* kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
  float a = smoothstep(1.0, 0.35, length(vCorner)) * vColor.a;
  if (a < 0.01) discard;
  fragColor = vec4(vColor.rgb, a);
}
)";

#undef DC_INSTANCED_INPUTS

}  // namespace dc::shaders
