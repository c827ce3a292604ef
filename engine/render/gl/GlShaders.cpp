/*
 * Holds the GLSL bodies for meshes and batches and builds linked programs from such sources.
 * BuildProgram passes each stage through Compile, which puts the version header and the caller's
 * defines in front of the body, so the bodies carry no version line of their own. Both stages get
 * the same defines, which keeps a vertex shader's outputs and the fragment shader's inputs in step
 * when SHADOWED is switched. A failed compile or link is logged and yields 0. AllocateColorTexture
 * stands apart and prepares textures that can be rendered into and then sampled.
 */
#include "engine/render/gl/GlShaders.h"

#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace qv::gl {

// Lit per vertex: the shapes are smooth enough, and a software rasteriser pays for every pixel's work. With
// SHADOWED the sun's share is passed on apart, for the fragment to scale by what the shadow map lets through.
const char* const kMeshVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in mat3 iNormal;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iEmission;
#ifdef VERTEX_PALETTE
uniform sampler2D uTexture;  // a model's palette: one colour per part, looked up once per vertex
#endif
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uRimColor;
uniform vec3 uCameraPosition;
out vec4 vTint;
out vec3 vEmission;
out vec2 vUv;
#ifdef SHADOWED
uniform mat4 uLightViewProjection;
out vec3 vSun;
out vec3 vShadowCoord;
#endif
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vec3 light = vec3(1.0);
    vec3 sun = vec3(0.0);
    if (iEmission.a < 0.5) {
        vec3 normal = normalize(iNormal * aNormal);
        float diffuse = max(dot(normal, -uLightDirection), 0.0);
        // Sky above, ground below: undersides darker; edges facing away from the camera catch a rim.
        float sky = 0.8 + 0.3 * normal.y;
        float facing = max(dot(normal, normalize(uCameraPosition - world.xyz)), 0.0);
        float rim = pow(1.0 - facing, 3.0);
        light = uAmbient * sky + uRimColor * rim;
        sun = uLightColor * diffuse;
    }
    vec4 tint = iColor;
#ifdef VERTEX_PALETTE
    tint *= textureLod(uTexture, aUv, 0.0);
#endif
#ifdef SHADOWED
    vSun = tint.rgb * sun;
    vShadowCoord = (uLightViewProjection * world).xyz * 0.5 + 0.5;
#else
    light += sun;
#endif
    vTint = vec4(tint.rgb * light, tint.a);
    vEmission = iEmission.rgb;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

// Shadow scales vSun alone, so ambient, rim and emission stay at full strength in the dark. With
// uShadowStrength 0.6 and a lookup of 0.25, Sunlit gives 1 - 0.6 * 0.75 = 0.55. Points outside the
// shadow map count as sunlit, and the 0.0015 taken off the depth stops a surface from shadowing
// itself. Instances with iEmission.a of 0.5 or more arrive with vSun at zero, so shadows do not
// change them.
const char* const kMeshFragment = R"(in vec4 vTint;
in vec3 vEmission;
in vec2 vUv;
out vec4 oColor;
#ifdef TEXTURED
uniform sampler2D uTexture;
#endif
#ifdef SHADOWED
in vec3 vSun;
in vec3 vShadowCoord;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowStrength;
// 1 where the sun reaches, less in shadow; the filtered lookup blends four comparisons for a soft edge.
float Sunlit() {
    if (any(lessThan(vShadowCoord, vec3(0.0))) || any(greaterThan(vShadowCoord, vec3(1.0)))) return 1.0;
    float lit = texture(uShadowMap, vec3(vShadowCoord.xy, vShadowCoord.z - 0.0015));
    return 1.0 - uShadowStrength * (1.0 - lit);
}
#endif
void main() {
    vec3 lit = vTint.rgb;
#ifdef SHADOWED
    lit += vSun * Sunlit();
#endif
#ifdef TEXTURED
    vec4 t = texture(uTexture, vUv);
    oColor = vec4(lit * t.rgb + vEmission, vTint.a * t.a);
#else
    oColor = vec4(lit + vEmission, vTint.a);
#endif
}
)";

// There is no model matrix: positions must already be in the space uViewProjection expects. The
// three batch fragment shaders below all read vColor from here.
const char* const kBatchVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kBatchFragment = R"(in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
    oColor = vColor * texture(uTexture, vUv);
}
)";

// The texture's red channel is coverage and scales alpha alone: vertex alpha 0.8 over a texel of
// 0.5 gives 0.4, with the colour untouched.
const char* const kCoverageBatchFragment = R"(in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
    oColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
}
)";

// Leaves vUv unread, which GLSL allows, so it still links with kBatchVertex.
const char* const kPlainBatchFragment = R"(in vec4 vColor;
out vec4 oColor;
void main() {
    oColor = vColor;
}
)";

namespace {
// The sources read the same in GLSL 3.30 core (desktop) and GLSL ES 3.00 (WebGL2); only the version
// line and, on ES, the default precision differ.
const char* VersionHeader() {
    // Worked out once, on the first compile, and kept for the life of the process, so a context
    // must be current by then. A null version string counts as desktop.
    static const bool es = [] {
        const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        return version && std::string_view(version).starts_with("OpenGL ES");
    }();
    // The version line must come before any other code. ES gives fragment shaders no default float
    // precision, so without these lines they would not compile.
    return es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

GLuint Compile(GLenum stage, const char* source, const char* defines, const char* name) {
    const GLuint shader = glCreateShader(stage);
    // The parts are joined with nothing between them, so a define has to end in its own newline or
    // it would swallow the start of the source.
    const char* parts[] = {VersionHeader(), defines, source};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Zeroed so the text is still a valid string if GL writes nothing; longer logs are cut to
        // fit.
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error(std::string("Shader ") + name + " does not compile: " + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, const char* name, const char* defines) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, defines, name);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, defines, name);
    // Tested after both stages have compiled, so one build reports the errors of both.
    if (!vs || !fs) return 0;
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // While attached, the shaders are just marked for deletion; GL frees them along with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Log::Error(std::string("Shader ") + name + " does not link: " + log);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// Leaves the texture bound on the active unit. Calling it again on the same texture drops the old
// contents, and the new ones are undefined until something is drawn.
void AllocateColorTexture(GLuint texture, int w, int h) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, and with just level 0 the texture would be
    // incomplete. Linear filtering is also what lets one bloom tap average several texels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // With the default repeat, blur taps past one edge would pull in light from the opposite side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace qv::gl
