/*
 * Holds the GLSL text of each drawing pass as a vertex and fragment pair, ready to hand to a
 * shader compiler. The shadow pair writes depth as seen through uLightViewProj; the lit pair
 * projects each point through a uniform of that name and compares the result with uShadowMap, so
 * both passes need the same matrix. The lit, shadow and outline vertex stages read the model
 * matrix as four columns at locations 3 to 6, so one instance layout can feed all three. Within a
 * pair, each varying read by the fragment stage must match the vertex output in name and type, or
 * linking fails.
 */
#pragma once

// GLSL sources. They are written for desktop GL 3.3 but use only what GLSL ES 3.00 has
// (explicit precision, no texture arrays, no integer attributes), so a phone build only swaps
// the version line.

namespace gb::shaders {

// This is a macro because the compiler joins only adjacent string literals; a constexpr pointer
// could not be pasted in front of the raw strings. The version directive must come before any
// other GLSL statement, so the header leads each source. It is undefined again at the end to keep
// it out of including files.
#define GB_GLSL_HEADER "#version 330 core\nprecision highp float;\n"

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
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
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

inline constexpr const char* kLitFragment = GB_GLSL_HEADER R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec2 vTerrainUv;
in vec4 vColor;
in vec4 vEmission;
in vec4 vLightPos;
in float vKind;
uniform vec3 uLightDir;      // toward the light
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uSkyTop;
uniform vec3 uSkyBottom;
uniform vec3 uCameraPos;
uniform vec4 uFog;           // start, end, enabled, unused
uniform vec3 uFogColor;
uniform sampler2D uShadowMap;
uniform float uShadowTexel;
uniform int uShadows;
uniform sampler2D uSplat;    // terrain blend weights
uniform vec4 uGround0;
uniform vec4 uGround1;
uniform vec4 uGround2;
uniform vec4 uGround3;
out vec4 fragColor;

float Hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
float Noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), f.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), f.x), f.y);
}

vec3 Pattern(vec3 base) {
    int kind = int(vKind + 0.5);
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
    } else if (kind == 9) {  // terrain: blend of four ground colours
        vec4 w = texture(uSplat, vTerrainUv);
        w /= max(w.x + w.y + w.z + w.w, 0.0001);
        vec3 g = uGround0.rgb * w.x + uGround1.rgb * w.y + uGround2.rgb * w.z + uGround3.rgb * w.w;
        float grain = 0.88 + 0.12 * Noise(vWorld.xz * 1.7) + 0.06 * (Noise(vWorld.xz * 0.13) - 0.5);
        return g * grain;
    }
    return base;
}

float Shadow(vec3 n) {
    if (uShadows == 0 || vEmission.a < 0.5) return 1.0;
    vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = max(0.0025 * (1.0 - dot(n, uLightDir)), 0.0008);
    float lit = 0.0;
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
            float d = texture(uShadowMap, p.xy + vec2(float(x), float(y)) * uShadowTexel).r;
            lit += p.z - bias > d ? 0.0 : 1.0;
        }
    }
    return lit / 9.0;
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 base = Pattern(vColor.rgb);
    float diffuse = max(dot(n, uLightDir), 0.0);
    vec3 ambient = uAmbient * mix(uSkyBottom / max(max(uSkyBottom.r, uSkyBottom.g), 0.001) * 0.6 + 0.4,
                                  vec3(1.0), n.y * 0.5 + 0.5);
    vec3 viewDir = normalize(uCameraPos - vWorld);
    float rim = pow(1.0 - max(dot(n, viewDir), 0.0), 3.0) * 0.08;
    vec3 h = normalize(uLightDir + viewDir);
    float shadow = Shadow(n);
    float specular = pow(max(dot(n, h), 0.0), 32.0) * 0.15 * shadow;
    vec3 color = base * (ambient + uLightColor * diffuse * shadow) + uLightColor * specular + rim + vEmission.rgb;
    if (uFog.z > 0.5) {
        float f = clamp((length(uCameraPos - vWorld) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
        color = mix(color, uFogColor, f);
    }
    fragColor = vec4(color, vColor.a);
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

// The colour is a constant because the pass exists for its depth, which GL takes from gl_Position
// without any help from this stage. The lit shader later reads that depth from the red channel of
// uShadowMap. The output is still declared so that the program also works with a colour target
// bound.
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

// The colour passes through unchanged, since the outline's shape comes from the vertex stage.
// There the normal's screen direction is scaled by aMisc.y pixels: a width of 3 in a viewport 1200
// wide shifts a sideways-facing vertex by 3 * 2 / 1200 = 0.005 in device coordinates, which is 3
// pixels. Multiplying by clip.w cancels the later perspective divide, so the width does not shrink
// with distance. A normal pointing straight along the view has no screen direction, and its vertex
// stays in place rather than dividing by zero.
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

// Each pixel is unprojected at the near and far planes, and the difference of the two points,
// after dividing by w, is its view direction in the world. Exponents below 1 make the gradient
// change fastest near the horizon: at d.y = 0.5 the colour is already 0.5^0.6, about 0.66, of the
// way to uSkyTop. The sun adds a tight spot (power 400) and a faint wide glow (power 12). The dot
// products are held at zero or above because pow is undefined for a negative base. uSunDir must
// have unit length for these falloffs to hold.
inline constexpr const char* kSkyFragment = GB_GLSL_HEADER R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyBottom;
uniform vec3 uSunDir;
out vec4 fragColor;
void main() {
    vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 d = normalize(b.xyz / b.w - a.xyz / a.w);
    vec3 c = d.y > 0.0 ? mix(uSkyHorizon, uSkyTop, pow(d.y, 0.6)) : mix(uSkyHorizon, uSkyBottom, pow(-d.y, 0.4));
    float sun = pow(max(dot(d, uSunDir), 0.0), 400.0) + 0.15 * pow(max(dot(d, uSunDir), 0.0), 12.0);
    fragColor = vec4(c + vec3(1.0, 0.95, 0.8) * sun, 1.0);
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

// The interpolated vertex colour is written with its alpha, so any transparency depends on the
// blend state set by the caller. No model matrix is involved in this pair: positions must already
// be in world space when they are put in the vertex buffer.
inline constexpr const char* kColorFragment = GB_GLSL_HEADER R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

/// The user interface: rounded rectangles, soft shadows and text from the glyph atlas, all in
/// one batch.
inline constexpr const char* kUiVertex = GB_GLSL_HEADER R"(
layout(location = 0) in vec2 aPosition;   // window pixels, y down
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;      // pixels from the shape's centre
layout(location = 4) in vec4 aShape;      // half width, half height, corner radius, kind
layout(location = 5) in vec4 aClip;       // x0, y0, x1, y1 window pixels, y down
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec4 vShape;
out vec4 vClip;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    vClip = aClip;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// gl_FragCoord counts y upward, so it is flipped before the test against the clip rectangle.
// RoundBox gives the distance to the outline in pixels, negative inside. For half size (50, 20)
// and radius 8, the point (50, 0) gives q = (8, -12) and distance 0, hence half coverage; half a
// pixel inward gives full coverage and half a pixel outward none. The radius is limited to the
// smaller half side so corners cannot overlap. A shadow fades over twice its blur, centred on the
// edge. Kinds other than 0, 1 and 2 keep the vertex alpha.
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
void main() {
    vec2 pixel = vec2(gl_FragCoord.x, uScreen.y - gl_FragCoord.y);
    if (pixel.x < vClip.x || pixel.y < vClip.y || pixel.x > vClip.z || pixel.y > vClip.w) discard;
    float a = vColor.a;
    int kind = int(vShape.w + 0.5);
    if (kind == 1) {
        a *= texture(uAtlas, vUv).r;
    } else if (kind == 2) {  // soft shadow, radius = blur
        float d = RoundBox(vLocal, vShape.xy, vShape.z);
        a *= 1.0 - smoothstep(-vShape.z, vShape.z, d);
    } else if (kind == 0) {
        float d = RoundBox(vLocal, vShape.xy, min(vShape.z, min(vShape.x, vShape.y)));
        a *= clamp(0.5 - d, 0.0, 1.0);
    }
    if (a <= 0.0) discard;
    fragColor = vec4(vColor.rgb, a);
}
)";

#undef GB_GLSL_HEADER

}  // namespace gb::shaders
