/*
 * Holds the GLSL text of the renderer's passes as compile-time strings: shadow depth, lit shapes,
 * sky, outlines, coloured triangles, user interface and edge filter. Most strings carry the
 * version header themselves, while the sky and lit fragment sources are joined to kHeader and
 * kSkyFunctions before compiling, so both use the same Haze and ToneMap. The lit, shadow and
 * outline vertex shaders agree on attribute locations (position 0, model matrix 3 to 6), which
 * lets them read the same buffers. The shadow map has to be drawn before the lit pass samples it,
 * and the edge filter runs on a finished copy of the frame.
 */
#pragma once

// GLSL sources. They are written for desktop GL 3.3 but use only what GLSL ES 3.00 has
// (explicit precision, no texture arrays, no integer attributes), so a phone build only swaps
// the version line.

namespace gb::shaders {

#ifdef __EMSCRIPTEN__
// GLSL ES gives fragment shaders no default precision for float or sampler2DShadow, so sources
// that declare them would fail to compile without these lines; sampler2D would otherwise fall back
// to lowp and int to mediump. The version directive must be the very first line of an ES shader,
// so nothing, not even a blank line or a comment, may be put in front of this header. It is a
// macro rather than only a constant because the preprocessor's neighbouring string literals join
// at compile time, which a const char* cannot do.
#define GB_GLSL_HEADER "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\nprecision highp sampler2DShadow;\n"
#else
// Version 3.30 is what allows layout(location = n) on vertex inputs without an extension. Desktop
// GLSL accepts the precision statement but gives it no effect, so the shader bodies can stay the
// same on both platforms. The newline at the end matters: a directive has to start on its own
// line, so a line such as the GROUND and WATER defines can follow kHeader directly only because
// the header closes its last line.
#define GB_GLSL_HEADER "#version 330 core\nprecision highp float;\n"
#endif

/// The version line of every shader.
inline constexpr const char* kHeader = GB_GLSL_HEADER;

/// Noise, the sky seen along a direction (gradient, sun, clouds, the far land with its hills),
/// distance haze and the tone curve: put after the header of the sky and the lit shapes (the
/// water mirrors the sky), so that haze and sky meet at the horizon.
inline constexpr const char* kSkyFunctions = R"(
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyBottom;
uniform vec3 uSunDir;        // toward the sun
uniform vec3 uSunColor;
uniform vec3 uCameraPos;
uniform vec4 uFog;           // start, end (world units), far land height, time (s)
uniform vec3 uFarGround;     // colour of the land past the site

float Hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
float Noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), f.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), f.x), f.y);
}
// A cheaper hash and value noise (no sine) for the sky and the ground surfaces.
float Hash2(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}
float Noise2(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash2(i), Hash2(i + vec2(1.0, 0.0)), f.x), mix(Hash2(i + vec2(0.0, 1.0)), Hash2(i + vec2(1.0, 1.0)), f.x), f.y);
}
float Fbm(vec2 p) { return 0.55 * Noise2(p) + 0.3 * Noise2(p * 2.13 + 7.1) + 0.15 * Noise2(p * 4.37 + 3.3); }

// 0 near the eye, 1 at the end of the haze; the curve eases in so the site stays clear.
float Haze(float distance) {
    float f = clamp((distance - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    return f * (2.0 - f);
}

// Keeps tones below the knee as they are and rolls brighter ones off toward white, so sunlit
// sand and concrete keep their grain instead of clipping.
vec3 ToneMap(vec3 c) {
    const float knee = 0.62;
    vec3 over = max(c - knee, 0.0);
    return min(c, vec3(knee)) + over / (1.0 + over / (1.0 - knee));
}

vec3 SkyAbove(vec3 d) {
    vec3 c = mix(uSkyHorizon, uSkyTop, pow(max(d.y, 0.0), 0.55));
    float s = max(dot(d, uSunDir), 0.0);
    c += uSunColor * (pow(s, 900.0) * 4.0 + pow(s, 60.0) * 0.25 + pow(s, 6.0) * 0.08);
    if (d.y > 0.01) {
        // A few flat clouds on a layer high above, drifting slowly.
        vec2 q = d.xz / (d.y + 0.06) * 1.6 + vec2(uFog.w * 0.004, uFog.w * 0.0015);
        float cover = smoothstep(0.5, 0.72, Fbm(q * 0.9));
        float lit = 0.86 + 0.14 * Noise2(q * 3.0 + 1.7);
        cover *= smoothstep(0.01, 0.12, d.y);
        c = mix(c, mix(uSkyHorizon, vec3(1.0), 0.75) * lit + uSunColor * 0.06 * s, cover * 0.85);
    }
    return c;
}

// Everything seen along d that is not the site: sky, a far ridge of hills and the plain to the
// horizon at the height uFog.z.
vec3 SkyAlong(vec3 d) {
    if (d.y > 0.06) return SkyAbove(d);
    vec3 land = uFarGround;
    if (d.y > -0.004) {
        float azimuth = atan(d.z, d.x);
        float ridgeFar = 0.022 + 0.03 * Fbm(vec2(azimuth * 3.0, 1.0));
        if (d.y > ridgeFar) return SkyAbove(d);
        float ridgeNear = 0.008 + 0.028 * Fbm(vec2(azimuth * 5.0 + 11.0, 4.0)) - 0.012;
        if (d.y > ridgeNear) {
            float shade = 0.75 + 0.25 * Noise2(vec2(azimuth * 40.0, d.y * 300.0));
            return mix(land * vec3(0.75, 0.85, 1.0) * shade, uSkyHorizon, 0.68);
        }
        if (d.y > -0.0005) return mix(land * 0.85, uSkyHorizon, 0.55);
    }
    float t = (uFog.z - uCameraPos.y) / d.y;
    if (t <= 0.0) return mix(land, uSkyHorizon, 0.55);
    vec2 p = uCameraPos.xz + d.xz * t;
    // Fields and copses: big patches of greens and straw colours with some grain.
    float tone = Hash2(floor(p / 70.0));
    vec3 c = land * mix(vec3(0.82, 0.92, 0.78), vec3(1.18, 1.08, 0.78), tone);
    c *= 0.85 + 0.3 * Noise2(p * 0.05);
    return mix(c, uSkyHorizon, Haze(t));
}
)";

/// Lit, instanced primitives and the terrain.
inline constexpr const char* kLitVertex = GB_GLSL_HEADER R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aEmission;
layout(location = 9) in vec4 aTexture;
layout(location = 10) in vec4 aMisc;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec2 vTerrainUv;
out vec4 vColor;
out vec4 vEmission;
out vec4 vLightPos;
out float vKind;
out vec2 vSize;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vSize = vec2(length(aModel0.xyz), length(aModel2.xyz)) * aTexture.xy;
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = normalize(transpose(inverse(mat3(model))) * aNormal);
    vUv = aUv * aTexture.xy + aTexture.zw;
    vTerrainUv = aUv;
    vColor = aColor;
    vEmission = aEmission;
    vKind = aMisc.x;
    vLightPos = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)";

/// After kHeader, a line defining GROUND and WATER (each 0 or 1) and kSkyFunctions: the
/// plain variant draws the shapes with texture-coordinate patterns and none, GROUND the ground
/// surfaces and the terrain, WATER the water. Software GL runs every branch of a shader, so
/// each variant carries only its own.
inline constexpr const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec2 vTerrainUv;
in vec4 vColor;
in vec4 vEmission;
in vec4 vLightPos;
in float vKind;
in vec2 vSize;               // metres per unit of texture coordinate across x and z
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform int uShadows;        // filtered taps: 0 none, 1, or 9 for a soft edge
uniform sampler2D uSplat;    // terrain blend weights
uniform vec4 uGround0;
uniform vec4 uGround1;
uniform vec4 uGround2;
uniform vec4 uGround3;
uniform vec4 uGroundKind;    // the surface of each terrain layer (kinds as in Surface)
out vec4 fragColor;

// Coordinates on a shape's surface in metres: the ground plane for faces that look up, the
// wall plane for the others.
vec2 SurfaceCoords(vec3 n) {
    vec3 a = abs(n);
    if (a.y >= a.x && a.y >= a.z) return vWorld.xz;
    return a.x > a.z ? vWorld.zy : vWorld.xy;
}

#if GROUND
// The ground surfaces, in world metres, by kind (5 sand, 6 soil, 7 grass, 8 gravel, 10
// asphalt; 9, the terrain, has none of its own): one shared set of noise at three scales, each
// surface mixing it its own way. Rows: bias, fine, fine squared, middle, large, ripples, straw.
const float kSurfaces[42] = float[42](
    0.88, 0.08, 0.00, 0.04, -0.16, 0.035, 0.0,   // sand: grain, soft wind ripples
    0.80, 0.00, 0.30, 0.10, 0.16, 0.0, 0.0,      // soil: clods, damp patches
    0.80, 0.22, 0.00, 0.08, 0.10, 0.0, 0.9,      // grass: tufts, straw-coloured patches
    0.80, 0.00, 0.26, 0.05, 0.10, 0.0, 0.0,      // gravel: stones of their own shade
    1.00, 0.00, 0.00, 0.00, 0.00, 0.0, 0.0,
    0.92, 0.10, 0.00, 0.00, 0.08, 0.0, 0.0);     // asphalt: speckle, worn patches
struct GroundNoise { float fine, middle, large, ripple; };
GroundNoise GroundAt(vec2 p) {
    GroundNoise g;
    g.fine = Noise2(p * 6.3);
    g.middle = Noise2(p * 1.3);
    g.large = Noise2(p * 0.11);
    g.ripple = sin(p.x * 2.4 + p.y * 0.9 + g.middle * 5.0);
    return g;
}
vec3 Surface(int kind, vec3 base, GroundNoise g) {
    int i = clamp(kind - 5, 0, 5) * 7;
    float shade = kSurfaces[i] + kSurfaces[i + 1] * g.fine + kSurfaces[i + 2] * g.fine * g.fine +
                  kSurfaces[i + 3] * g.middle + kSurfaces[i + 4] * (g.large - 0.5) + kSurfaces[i + 5] * g.ripple;
    vec3 c = mix(base, base * vec3(1.22, 1.12, 0.62), kSurfaces[i + 6] * smoothstep(0.55, 0.9, g.large));
    return c * shade;
}
#endif

vec3 Pattern(vec3 base, vec3 n) {
    int kind = int(vKind + 0.5);
#if GROUND
    if (kind == 9) {  // terrain: blend of four ground surfaces
        vec4 w = texture(uSplat, vTerrainUv);
        w /= max(w.x + w.y + w.z + w.w, 0.0001);
        GroundNoise g = GroundAt(vWorld.xz);
        return w.x * Surface(int(uGroundKind.x + 0.5), uGround0.rgb, g) + w.y * Surface(int(uGroundKind.y + 0.5), uGround1.rgb, g) +
               w.z * Surface(int(uGroundKind.z + 0.5), uGround2.rgb, g) + w.w * Surface(int(uGroundKind.w + 0.5), uGround3.rgb, g);
    }
    return Surface(kind, base, GroundAt(SurfaceCoords(n)));
#else
    if (kind == 1) {         // checker
        vec2 c = floor(vUv * 2.0);
        return base * (mod(c.x + c.y, 2.0) < 0.5 ? 1.0 : 0.7);
    } else if (kind == 2) {  // stripes
        return base * (fract(vUv.x * 4.0) < 0.5 ? 1.0 : 0.25);
    } else if (kind == 3) {  // road: dark asphalt with a dashed centre line
        vec3 asphalt = base * (0.9 + 0.1 * Noise(vUv * 40.0));
        float line = step(abs(vUv.x - 0.5), 0.015) * step(0.5, fract(vUv.y * 4.0));
        return mix(asphalt, vec3(0.95, 0.9, 0.7), line);
    } else if (kind == 4) {  // concrete
        return base * (0.85 + 0.15 * Noise(vUv * 30.0)) * (0.95 + 0.05 * Noise(vUv * 3.0));
    } else if (kind == 12) {  // a facade: a window in each cell of the grid on the walls
        if (abs(n.y) > 0.5) return base;
        vec2 cell = fract(vUv);
        vec2 f = abs(cell - vec2(0.5, 0.58));
        float glass = step(f.x, 0.3) * step(f.y, 0.26);
        float frame = step(f.x, 0.34) * step(f.y, 0.3) - glass;
        vec3 pane = mix(vec3(0.16, 0.24, 0.32), vec3(0.45, 0.58, 0.7), cell.y) * (0.85 + 0.3 * Hash(floor(vUv)));
        return mix(mix(base, base * 0.55, frame), pane, glass);
    }
    return base;
#endif
}

const vec2 kShadowTaps[9] = vec2[9](vec2(0.0, 0.0), vec2(-1.0, -1.0), vec2(0.0, -1.0), vec2(1.0, -1.0), vec2(-1.0, 0.0),
                                      vec2(1.0, 0.0), vec2(-1.0, 1.0), vec2(0.0, 1.0), vec2(1.0, 1.0));
float Shadow(vec3 n) {
    if (uShadows == 0 || vEmission.a < 0.5) return 1.0;
    vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = max(0.0025 * (1.0 - dot(n, uSunDir)), 0.0008);
    // Filtered taps 1.5 texels apart: a soft edge a few centimetres wide on the ground. The
    // count is uniform, so a cheaper preset runs fewer of them.
    float lit = 0.0;
    for (int i = 0; i < uShadows; ++i) lit += texture(uShadowMap, vec3(p.xy + kShadowTaps[i] * (1.5 * uShadowTexel), p.z - bias));
    return lit / float(uShadows);
}

#if WATER
// Water: a moving surface whose ripples mirror the sky, clear and green over the shallows at
// its edges, dark blue where deep, with a line of foam at the shore.
vec3 Water(vec3 base, vec3 viewDir, float shadow) {
    float t = uFog.w;
    vec2 p = vWorld.xz;
    float e = 0.35;
    float h0 = Noise2(p * 0.45 + vec2(t * 0.35, t * 0.2)) + 0.5 * Noise2(p * 1.3 - vec2(t * 0.5, -t * 0.3));
    float hx = Noise2((p + vec2(e, 0.0)) * 0.45 + vec2(t * 0.35, t * 0.2)) + 0.5 * Noise2((p + vec2(e, 0.0)) * 1.3 - vec2(t * 0.5, -t * 0.3));
    float hz = Noise2((p + vec2(0.0, e)) * 0.45 + vec2(t * 0.35, t * 0.2)) + 0.5 * Noise2((p + vec2(0.0, e)) * 1.3 - vec2(t * 0.5, -t * 0.3));
    vec3 n = normalize(vec3((h0 - hx) * 0.6, 1.0, (h0 - hz) * 0.6));
    // Metres to the nearest edge of the face: the shore.
    vec2 edge = min(fract(vUv), 1.0 - fract(vUv)) * vSize;
    float shore = min(edge.x, edge.y);
    float depth = smoothstep(0.0, 9.0, shore);
    vec3 shallow = mix(base, vec3(0.25, 0.52, 0.48), 0.5);
    vec3 deep = base * vec3(0.28, 0.42, 0.55);
    vec3 body = mix(shallow, deep, smoothstep(0.0, 1.0, depth)) * (uAmbient + uLightColor * 0.45 * shadow);
    float facing = max(dot(n, viewDir), 0.0);
    float fresnel = 0.06 + 0.94 * pow(1.0 - facing, 5.0);
    vec3 r = reflect(-viewDir, n);
    r.y = abs(r.y);
    vec3 sky = SkyAbove(r);
    vec3 c = mix(body, sky, clamp(fresnel * 0.9 + 0.12, 0.0, 1.0));
    c += uSunColor * pow(max(dot(r, uSunDir), 0.0), 220.0) * 1.6 * shadow;
    float foam = 1.0 - smoothstep(0.25, 0.8, shore + 0.35 * Noise2(p * 1.5 + t * 0.4));
    return mix(c, vec3(0.92, 0.95, 0.95), foam * 0.8);
}

#endif

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 viewDir = normalize(uCameraPos - vWorld);
    float shadow = Shadow(n);
    vec3 color;
#if WATER
    color = Water(vColor.rgb, viewDir, shadow) + vEmission.rgb;
#else
    {
        vec3 base = Pattern(vColor.rgb, n);
        float diffuse = max(dot(n, uSunDir), 0.0);
        vec3 ambient = uAmbient * mix(uSkyBottom / max(max(uSkyBottom.r, uSkyBottom.g), 0.001) * 0.6 + 0.4,
                                      vec3(1.0), n.y * 0.5 + 0.5);
        float rim = pow(1.0 - max(dot(n, viewDir), 0.0), 3.0) * 0.08;
        vec3 h = normalize(uSunDir + viewDir);
        float specular = pow(max(dot(n, h), 0.0), 32.0) * 0.15 * shadow;
        color = base * (ambient + uLightColor * diffuse * shadow) + uLightColor * specular + rim + vEmission.rgb;
    }
#endif
    if (uFog.y > uFog.x) color = mix(color, uSkyHorizon, Haze(length(uCameraPos - vWorld)));
    fragColor = vec4(ToneMap(color), vColor.a);
}
)";

/// Depth only, for the shadow map.
inline constexpr const char* kShadowVertex = GB_GLSL_HEADER R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uLightViewProj;
void main() {
    gl_Position = uLightViewProj * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kShadowFragment = GB_GLSL_HEADER R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

/// The outline highlight: the back faces pushed out along their normals by a width in pixels.
inline constexpr const char* kOutlineVertex = GB_GLSL_HEADER R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 10) in vec4 aMisc;
uniform mat4 uViewProj;
uniform vec2 uViewport;      // pixels
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec3 n = normalize(transpose(inverse(mat3(model))) * aNormal);
    vec4 clip = uViewProj * (model * vec4(aPosition, 1.0));
    vec4 clipN = uViewProj * vec4(n, 0.0);
    vec2 dir = clipN.xy;
    float len = length(dir);
    dir = len > 0.00001 ? dir / len : vec2(0.0);
    clip.xy += dir * aMisc.y * 2.0 / uViewport * clip.w;
    vColor = aColor;
    gl_Position = clip;
}
)";

// The instance colour goes out as it is, without light, haze or tone curve, so an outline keeps
// its colour at any distance. Its width is constant on screen too: the vertex shader turns pixels
// into clip units and multiplies by clip.w, which the perspective divide cancels again. For a
// width of 3 in a viewport 1200 pixels wide, a sideways push is 3 * 2 / 1200 = 0.005, and as the
// -1..1 range spans 1200 pixels that is 3 pixels. A normal pointing straight along the view has no
// screen direction, and the length test then leaves the vertex in place instead of dividing by
// zero.
inline constexpr const char* kOutlineFragment = GB_GLSL_HEADER R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

/// The sky gradient behind everything, from the view direction of each pixel.
inline constexpr const char* kSkyVertex = GB_GLSL_HEADER R"(
layout(location = 0) in vec2 aPosition;
out vec2 vNdc;
void main() {
    vNdc = aPosition;
    gl_Position = vec4(aPosition, 0.9999, 1.0);
}
)";

/// After kHeader and kSkyFunctions.
inline constexpr const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
out vec4 fragColor;
void main() {
    vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 d = normalize(b.xyz / b.w - a.xyz / a.w);
    fragColor = vec4(ToneMap(SkyAlong(d)), 1.0);
}
)";

/// Lines, trails and particles: world-space triangles with a colour each.
inline constexpr const char* kColorVertex = GB_GLSL_HEADER R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// The colour is interpolated between the three corners, alpha included, so a triangle whose
// corners have alpha 1, 1 and 0 fades out toward the third; the fade shows only with blending on.
// No haze or tone curve is applied, so the colours reach the target as given, unlike those of the
// lit shapes beside them. The vertex shader takes colour at location 1, where the lit shapes have
// their normal, and has no model matrix, so these vertices need their own attribute layout and
// positions already in world space.
inline constexpr const char* kColorFragment = GB_GLSL_HEADER R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

/// The user interface: rounded rectangles, soft shadows and text from the glyph atlas, all in
/// one batch. Each instance is one shape; its six vertices (two triangles) are made from the
/// vertex number.
inline constexpr const char* kUiVertex = GB_GLSL_HEADER R"(
layout(location = 0) in vec4 aRect;       // x, y, width, height, window pixels, y down
layout(location = 1) in vec4 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;      // half width, half height, corner radius, kind
layout(location = 4) in vec4 aClip;       // x0, y0, x1, y1 window pixels, y down
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec4 vShape;
out vec4 vClip;
void main() {
    // Corners a, b, d, a, d, e: top-left, top-right, bottom-right twice, bottom-left.
    int corner = gl_VertexID == 3 ? 0 : gl_VertexID == 4 ? 2 : gl_VertexID == 5 ? 3 : gl_VertexID;
    bvec2 far = bvec2(corner == 1 || corner == 2, corner >= 2);
    vec2 position;
    if (int(aShape.w + 0.5) == 5) {
        // Two triangles of a fan: centre, rim 1, rim 2, then centre, rim 2, rim 3.
        vec2 points[4] = vec2[4](aRect.xy, aRect.zw, aUv.xy, aUv.zw);
        int fan[6] = int[6](0, 1, 2, 0, 2, 3);
        position = points[fan[gl_VertexID]];
        vUv = vec2(0.0);
        vLocal = position - aRect.xy;
    } else {
        position = mix(aRect.xy, aRect.xy + aRect.zw, far);
        vUv = mix(aUv.xy, aUv.zw, far);
        vLocal = position - (aRect.xy + aRect.zw * 0.5);
    }
    vColor = aColor;
    vShape = aShape;
    vClip = aClip;
    gl_Position = vec4(position.x / uScreen.x * 2.0 - 1.0, 1.0 - position.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Turns each shape into an alpha coverage chosen by its kind, measured in pixels from the centre
// of the rectangle. RoundBox is negative inside and positive outside, and 0.5 - d spreads the edge
// over one pixel: d = -0.5 gives full cover, 0 gives half and 0.5 none. With half size (50, 20)
// and radius 8, the point (50, 0) gives q = (8, -12) and d = 8 + 0 - 8 = 0, on the edge. A shadow
// needs a blur above 0, since smoothstep is undefined for equal limits. Kind 5 matches no branch
// and keeps its alpha. Colour is not premultiplied, so blending must use source alpha.
inline constexpr const char* kUiFragment = GB_GLSL_HEADER R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec4 vShape;
in vec4 vClip;
uniform sampler2D uAtlas;
uniform vec2 uScreen;
out vec4 fragColor;
float RoundBox(vec2 p, vec2 halfSize, float r) {
    vec2 q = abs(p) - halfSize + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
// Signed distance to a five-pointed star of outer radius r; rf sets how deep its inner corners are.
float Star5(vec2 p, float r, float rf) {
    const vec2 k1 = vec2(0.809016994375, -0.587785252292);
    const vec2 k2 = vec2(-k1.x, k1.y);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
void main() {
    vec2 pixel = vec2(gl_FragCoord.x, uScreen.y - gl_FragCoord.y);
    if (pixel.x < vClip.x || pixel.y < vClip.y || pixel.x > vClip.z || pixel.y > vClip.w) discard;
    float a = vColor.a;
    int kind = int(vShape.w + 0.5);
    if (kind == 1) {
        a *= texture(uAtlas, vUv).r;
    } else if (kind == 2) {  // soft shadow: corner radius, blur in the texture coordinate
        float d = RoundBox(vLocal, vShape.xy, vShape.z);
        a *= 1.0 - smoothstep(-vUv.x, vUv.x, d);
    } else if (kind == 4) {  // five-pointed star, point up
        a *= clamp(0.5 - Star5(vec2(vLocal.x, -vLocal.y), min(vShape.x, vShape.y), 0.45), 0.0, 1.0);
    } else if (kind == 0) {
        float d = RoundBox(vLocal, vShape.xy, min(vShape.z, min(vShape.x, vShape.y)));
        a *= clamp(0.5 - d, 0.0, 1.0);
    }
    if (a <= 0.0) discard;
    fragColor = vec4(vColor.rgb, a);
}
)";

/// The edge filter: one triangle over the window, its corners made from the vertex number.
inline constexpr const char* kEdgeFilterVertex = GB_GLSL_HEADER R"(
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

/// The edge filter on a copy of the frame, cheap enough for a software rasteriser (five texel
/// reads a pixel, no filtered samples): where the brightness of a pixel's four neighbours spans
/// more than the local contrast threshold, the pixel is blended with its two neighbours along
/// the edge (the pair whose brightness curves least through it), which evens out the steps of a
/// slanted edge and leaves straight ones as they are.
inline constexpr const char* kEdgeFilterFragment = GB_GLSL_HEADER R"(
uniform sampler2D uFrame;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    ivec2 last = textureSize(uFrame, 0) - 1;
    vec3 c = texelFetch(uFrame, p, 0).rgb;
    vec3 n = texelFetch(uFrame, min(p + ivec2(0, 1), last), 0).rgb;
    vec3 s = texelFetch(uFrame, max(p - ivec2(0, 1), ivec2(0)), 0).rgb;
    vec3 e = texelFetch(uFrame, min(p + ivec2(1, 0), last), 0).rgb;
    vec3 w = texelFetch(uFrame, max(p - ivec2(1, 0), ivec2(0)), 0).rgb;
    float lM = Luma(c), lN = Luma(n), lS = Luma(s), lE = Luma(e), lW = Luma(w);
    float lMin = min(lM, min(min(lN, lS), min(lE, lW)));
    float lMax = max(lM, max(max(lN, lS), max(lE, lW)));
    float edge = smoothstep(max(0.04, lMax * 0.1), max(0.12, lMax * 0.3), lMax - lMin);
    bool horizontal = abs(lN + lS - 2.0 * lM) >= abs(lE + lW - 2.0 * lM);
    vec3 along = horizontal ? e + w : n + s;
    fragColor = vec4(mix(c, 0.5 * c + 0.25 * along, edge), 1.0);
}
)";

#undef GB_GLSL_HEADER

}  // namespace gb::shaders
