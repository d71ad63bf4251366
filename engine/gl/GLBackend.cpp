/*
 * Draws the engine's frames through OpenGL: cameras, projectors, full-screen blits, immediate
 * geometry and UI all go through Impl, which builds GPU copies of meshes, textures and programs on
 * first use and keeps them. For a draw, ProgramOf supplies the compiled pass and Use fills its
 * uniforms from engine state or the material. Geometry comes either from a cached mesh or from the
 * shared scratch arrays by way of DrawStream. BeginFrame must open a frame, since it resets the
 * draw count, viewport and clear state the later calls build on. A GL context must be current from
 * construction to destruction.
 */
#include "engine/gl/GLBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/platform/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/gl/GLParticles.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Lighting.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/ui/Assets.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

// Twelve tightly packed floats, 48 bytes, uploaded as they are. SetLayout describes this layout to
// GL, so a field added or moved here needs a matching change there and in the brace lists that
// build vertices by position.
struct Vertex {
    float x, y, z;
    float nx, ny, nz;
    float u, v;
    float r, g, b, a;
};

// GPU copy of one mesh. The shared token outlives the mesh and tells Collect when it has died, and
// `version` is compared with the mesh's own to decide on a new upload. A count of 0 means there is
// nothing to draw.
struct GpuMesh {
    std::shared_ptr<LifeToken> token;
    unsigned version = 0;
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei count = 0;
};

// GPU copy of one texture, kept by the same token and version scheme as GpuMesh. For a plain
// picture `fbo` and `depth` stay 0, and DeleteTexture relies on that.
struct GpuTexture {
    std::shared_ptr<LifeToken> token;
    unsigned version = 0;
    GLuint tex = 0;
    GLuint fbo = 0, depth = 0;  // render textures
    int width = 0, height = 0;
};

// What sets a uniform: one of the engine's own values, or the material's value of its name.
enum class Source { MVP, Model, LightDir, LightColor, Ambient, FogColor, FogParams, CameraPos, Time, ScreenParams,
                    Sampler, Matrix, TexelSize, ST, Value };

// One active uniform as the linked program reports it. The source is worked out once at link time,
// so a draw switches on an enum instead of comparing names.
struct Uniform {
    std::string name;
    std::string texture;  // for _ST and _TexelSize: the texture they describe
    GLint location = -1;
    GLenum type = 0;
    Source source = Source::Value;
};

// The engine's own names are tested before the types, otherwise u_MVP and u_Model, both matrices,
// would be taken for material matrices. The suffix tests want a longer name than the suffix
// itself, so a texture name always remains: "_MainTex_ST" has 11 characters, and cutting 3 leaves
// "_MainTex".
Source SourceOf(const std::string& n, GLenum type) {
    static const std::pair<const char*, Source> kOwn[] = {
        {"u_MVP", Source::MVP},           {"u_Model", Source::Model},         {"u_LightDir", Source::LightDir},
        {"u_LightColor", Source::LightColor}, {"u_Ambient", Source::Ambient}, {"u_FogColor", Source::FogColor},
        {"u_FogParams", Source::FogParams}, {"u_CameraPos", Source::CameraPos}, {"_Time", Source::Time},
        {"_ScreenParams", Source::ScreenParams}};
    for (const auto& [name, s] : kOwn)
        if (n == name) return s;
    if (type == GL_SAMPLER_2D) return Source::Sampler;
    if (type == GL_FLOAT_MAT4) return Source::Matrix;
    if (n.size() > 10 && n.compare(n.size() - 10, 10, "_TexelSize") == 0) return Source::TexelSize;
    if (n.size() > 3 && n.compare(n.size() - 3, 3, "_ST") == 0) return Source::ST;
    return Source::Value;
}

// Has three states: id 0 with no uniforms means never tried, `ok` means usable, and anything else
// is a failed attempt that ProgramOf does not repeat.
struct Program {
    GLuint id = 0;
    bool ok = false;
    std::vector<Uniform> uniforms;
};

// A failed read is logged here and yields an empty string, so the caller goes on to compile an
// empty source instead of handling an error.
std::string ReadFile(const std::string& path) {
    std::string error;
    auto text = ReadWholeFile(path, &error, {FileCap::kAsset});
    if (!text && !error.empty()) Debug::LogError("Can't read the shader source: " + error);
    return text.value_or("");
}

GLuint Compile(GLenum kind, const std::string& source, const std::string& file) {
    const std::string text = "#version 330 core\n" + source;
    const char* p = text.c_str();
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Debug::LogError("Shader '" + file + "' does not compile: " + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Maps the unit square to the whole viewport, which makes the corners of Quad01 the corners of the
// target.
Matrix4x4 Ortho01() { return Matrix4x4::Ortho(0, 1, 0, 1, -1, 100); }

}  // namespace

struct GLBackend::Impl {
    // Entries are created by MeshOf and TextureOf, which set the token at once; Collect
    // dereferences it without a check.
    std::unordered_map<int, GpuMesh> meshes;      // by instance id
    std::unordered_map<int, GpuTexture> textures;  // by instance id
    // Keyed by the vertex and fragment file, so passes of different shaders that name the same two
    // files share one program. References into a std::map survive later insertions, which lets
    // ProgramOf hand out pointers.
    std::map<std::pair<std::string, std::string>, Program> programs;
    GLuint streamVao = 0, streamVbo = 0, streamEbo = 0;
    int drawCalls = 0, lastDrawCalls = 0;
    int frame = 0;
    // The current camera's values, for the lit shader.
    Vector3 cameraPos;
    // The rectangle for draws that go to the screen. BeginFrame sets it to the full screen and
    // DrawCamera narrows it to each screen camera's viewport, so a blit after a camera stays
    // inside that camera's part.
    Rect screenViewport;
    // Shared by all draws of generated geometry, which refill both arrays before DrawStream
    // uploads them. Indices left over from an earlier draw would switch DrawStream to indexed
    // drawing, so both must be reset together.
    std::vector<Vertex> scratch;
    std::vector<unsigned> scratchIdx;
    Ref<Shader> unlit, transparent, blit, ui, lit;

    // The vertex array object records the attribute layout and the element buffer bound while it
    // is bound, so it is bound first and released last. Later draws need only bind `streamVao` to
    // get both back.
    Impl() {
        glGenVertexArrays(1, &streamVao);
        glGenBuffers(1, &streamVbo);
        glGenBuffers(1, &streamEbo);
        glBindVertexArray(streamVao);
        glBindBuffer(GL_ARRAY_BUFFER, streamVbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamEbo);
        SetLayout();
        glBindVertexArray(0);
    }

    ~Impl() {
        for (auto& [id, m] : meshes) DeleteMesh(m);
        for (auto& [id, t] : textures) DeleteTexture(t);
        for (auto& [key, p] : programs)
            if (p.id) glDeleteProgram(p.id);
        glDeleteBuffers(1, &streamVbo);
        glDeleteBuffers(1, &streamEbo);
        glDeleteVertexArrays(1, &streamVao);
    }

    // Records the Vertex layout in the bound vertex array, reading from the buffer then bound to
    // GL_ARRAY_BUFFER, so both must be bound before the call. Locations 0 to 3 are the ones
    // ProgramOf ties to a_Position, a_Normal, a_UV and a_Color; their byte offsets are 0, 12, 24
    // and 32.
    static void SetLayout() {
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, nx)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
    }

    // GL ignores a name of 0, so an entry that was never uploaded can be passed too. The reset
    // also clears the token and version, so an entry that is kept needs its token set again.
    static void DeleteMesh(GpuMesh& m) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
        glDeleteVertexArrays(1, &m.vao);
        m = GpuMesh{};
    }
    static void DeleteTexture(GpuTexture& t) {
        if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
        if (t.depth) glDeleteRenderbuffers(1, &t.depth);
        if (t.tex) glDeleteTextures(1, &t.tex);
        t = GpuTexture{};
    }

    // Drops the GPU copies of destroyed meshes and textures now and then.
    void Collect() {
        // erase returns the next iterator, so the loop steps forward itself only when the entry
        // stays. Until this runs, a destroyed mesh keeps its buffers on the GPU.
        for (auto it = meshes.begin(); it != meshes.end();)
            if (!it->second.token->alive) DeleteMesh(it->second), it = meshes.erase(it);
            else ++it;
        for (auto it = textures.begin(); it != textures.end();)
            if (!it->second.token->alive) DeleteTexture(it->second), it = textures.erase(it);
            else ++it;
    }

    // Looks the shader up by name while the slot is empty. A failed search leaves it empty and is
    // tried again at the next call, so callers must be ready for null.
    Shader* Builtin(Ref<Shader>& slot, const char* name) {
        if (!slot) slot = Shader::Find(name);
        return slot.get();
    }

    // Returns the program for one pass, compiling and linking it the first time, or null when the
    // shader is null, the pass is out of range or the build failed.
    Program* ProgramOf(Shader* shader, int pass) {
        if (!shader || pass < 0 || pass >= shader->passCount()) return nullptr;
        const ShaderPass& p = shader->passes()[pass];
        Program& prog = programs[{p.vertexFile, p.fragmentFile}];
        // An earlier attempt settles the answer. A broken shader therefore logs its error once
        // rather than at every draw, and is not compiled again while this backend lives.
        if (prog.id || !prog.uniforms.empty()) return prog.ok ? &prog : nullptr;
        prog.uniforms.push_back({});  // marks the attempt, compiled or not
        GLuint vs = Compile(GL_VERTEX_SHADER, ReadFile(p.vertexFile), p.vertexFile);
        GLuint fs = Compile(GL_FRAGMENT_SHADER, ReadFile(p.fragmentFile), p.fragmentFile);
        if (!vs || !fs) return nullptr;
        prog.id = glCreateProgram();
        glAttachShader(prog.id, vs);
        glAttachShader(prog.id, fs);
        // Locations take effect only at link time, so they have to be bound before glLinkProgram.
        // They must agree with SetLayout, or a shader would read normals as positions.
        glBindAttribLocation(prog.id, 0, "a_Position");
        glBindAttribLocation(prog.id, 1, "a_Normal");
        glBindAttribLocation(prog.id, 2, "a_UV");
        glBindAttribLocation(prog.id, 3, "a_Color");
        glLinkProgram(prog.id);
        // The linked program keeps what it needs; GL frees the attached shader objects once the
        // program itself goes.
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint ok = 0;
        glGetProgramiv(prog.id, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048];
            glGetProgramInfoLog(prog.id, sizeof log, nullptr, log);
            Debug::LogError("Shader '" + shader->name() + "' does not link: " + log);
            return nullptr;
        }
        // Drops the placeholder that marked the attempt, so Use walks real uniforms only. A
        // program without any uniforms is still recognised as built by its id.
        prog.uniforms.clear();
        GLint n = 0;
        glGetProgramiv(prog.id, GL_ACTIVE_UNIFORMS, &n);
        for (GLint i = 0; i < n; ++i) {
            char name[256];
            GLint size = 0;
            GLenum type = 0;
            glGetActiveUniform(prog.id, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
            Uniform u;
            u.name = name;
            u.location = glGetUniformLocation(prog.id, name);
            u.type = type;
            u.source = SourceOf(u.name, type);
            // Ten characters are the length of "_TexelSize", three that of "_ST" below; what is
            // left is the name under which the material knows the texture.
            if (u.source == Source::TexelSize) u.texture = u.name.substr(0, u.name.size() - 10);
            if (u.source == Source::ST) u.texture = u.name.substr(0, u.name.size() - 3);
            prog.uniforms.push_back(u);
        }
        prog.ok = true;
        return &prog;
    }

    // Returns the up-to-date GPU copy of a texture, creating or refreshing it as needed, or null
    // for a null texture or one without pixels. A render texture gets storage and a framebuffer; a
    // Texture2D gets its pixels uploaded.
    GpuTexture* TextureOf(Texture* t) {
        if (!t) return nullptr;
        GpuTexture& g = textures[t->GetInstanceID()];
        if (!g.token) g.token = t->lifeToken();
        if (auto* rt = dynamic_cast<RenderTexture*>(t)) {
            // A changed size means new storage for colour and depth alike, so the copy is thrown
            // away and rebuilt below. DeleteTexture empties the whole entry, hence the token is
            // put back at once for Collect. The stored version falls to 0 as well, so a texture
            // with a non-zero version has its filter mode applied again.
            if (g.tex && (g.width != rt->width || g.height != rt->height)) DeleteTexture(g), g.token = t->lifeToken();
            if (!g.tex) {
                g.width = rt->width, g.height = rt->height;
                glGenTextures(1, &g.tex);
                glBindTexture(GL_TEXTURE_2D, g.tex);
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, g.width, g.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
                glGenFramebuffers(1, &g.fbo);
                glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
                glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.tex, 0);
                glGenRenderbuffers(1, &g.depth);
                glBindRenderbuffer(GL_RENDERBUFFER, g.depth);
                glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, g.width, g.height);
                glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.depth);
                if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
                    Debug::LogError("Render texture '" + rt->name() + "' is not a complete target");
                // Creating a target leaves framebuffer 0 bound, whatever was bound before.
                glBindFramebuffer(GL_FRAMEBUFFER, 0);
            }
            // Sampling may change (an effect that reads its source without filtering): Touch says so.
            if (g.version != rt->version()) {
                g.version = rt->version();
                const GLint filter = rt->filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
                glBindTexture(GL_TEXTURE_2D, g.tex);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            }
            return &g;
        }
        auto* t2 = dynamic_cast<Texture2D*>(t);
        if (!t2 || !t2->hasPixels()) return nullptr;
        if (!g.tex) glGenTextures(1, &g.tex);
        // Pixels, filter and wrap mode are all applied under this one check, so a change to any of
        // them reaches the GPU only once the texture's version has changed.
        if (g.version != t2->version()) {
            g.version = t2->version();
            g.width = t2->width, g.height = t2->height;
            glBindTexture(GL_TEXTURE_2D, g.tex);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t2->width, t2->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         t2->pixels().data());
            const bool point = t2->filterMode == FilterMode::Point;
            // Only filtered pictures larger than 4 pixels in both directions get mipmaps: 256 by
            // 128 does, 256 by 4 does not. The filter chosen below has to follow this flag,
            // because a mipmap filter on a texture without its mip levels makes it incomplete and
            // it would not sample properly.
            const bool mips = !point && t2->width > 4 && t2->height > 4;
            if (mips) glGenerateMipmap(GL_TEXTURE_2D);
            // Bilinear within the nearest mip level: trilinear costs a software renderer twice the reads.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : mips ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
            const GLint wrap = t2->wrapMode == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        }
        return &g;
    }

    // Returns the mesh's GPU copy, uploading it when the version differs, or null when it has no
    // triangles. The version is stored even for an empty mesh, so that one is not converted again
    // at every draw.
    GpuMesh* MeshOf(const Mesh& m) {
        GpuMesh& g = meshes[m.GetInstanceID()];
        if (!g.token) g.token = m.lifeToken();
        if (g.version == m.version()) return g.count > 0 ? &g : nullptr;
        g.version = m.version();
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ebo);
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
            SetLayout();
        } else {
            glBindVertexArray(g.vao);
        }
        const auto& v = m.vertices();
        const auto& n = m.normals();
        const auto& uv = m.uv();
        const auto& c = m.colors();
        std::vector<Vertex> data(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            // Attribute arrays may be shorter than the vertex array or absent; the gaps are filled
            // with an upward normal, UV 0,0 and white. White leaves the material's colour
            // unchanged in a shader that multiplies by vertex colour.
            const Vector3 nn = i < n.size() ? n[i] : Vector3(0, 1, 0);
            const Vector2 tt = i < uv.size() ? uv[i] : Vector2(0, 0);
            const Color cc = i < c.size() ? c[i] : Color(1, 1, 1, 1);
            data[i] = {v[i].x, v[i].y, v[i].z, nn.x, nn.y, nn.z, tt.x, tt.y, cc.r, cc.g, cc.b, cc.a};
        }
        std::vector<unsigned> idx(m.triangles().begin(), m.triangles().end());
        const GLenum usage = m.isDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
        // The array buffer binding is not part of the vertex array's state, so it is bound again
        // here. The element buffer is, and came back with glBindVertexArray above.
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(Vertex)), data.data(), usage);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(unsigned)), idx.data(), usage);
        g.count = static_cast<GLsizei>(idx.size());
        // Unbound so that a later bind of an element buffer cannot replace the one recorded in
        // this mesh's vertex array.
        glBindVertexArray(0);
        return g.count > 0 ? &g : nullptr;
    }

    void BindTarget(RenderTexture* target) {
        if (!target) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return;
        }
        // The copy has to be fetched before the bind, because building a new render texture ends
        // with framebuffer 0 bound.
        GpuTexture* g = TextureOf(target);
        glBindFramebuffer(GL_FRAMEBUFFER, g ? g->fbo : 0);
    }

    // The viewport of a draw into `target`; the screen's is the current camera's rectangle.
    void SetViewport(RenderTexture* target) {
        Rect r = target ? Rect(0, 0, static_cast<float>(target->width), static_cast<float>(target->height))
                        : screenViewport;
        glViewport(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.width),
                   static_cast<GLsizei>(r.height));
    }

    // Sets blend, cull, depth test and depth write for the pass in full, so nothing carries over
    // from the previous draw. The depth mask may be left off afterwards, which is why code that
    // clears depth turns it on first.
    static void ApplyState(const ShaderPass& p) {
        switch (p.blend) {
            case BlendMode::Off: glDisable(GL_BLEND); break;
            case BlendMode::Alpha:
                glEnable(GL_BLEND);
                // Alpha gets its own factors so that a transparent target collects coverage. A
                // source of alpha 0.5 over 0 leaves 0.5 this way; with GL_SRC_ALPHA for alpha too
                // it would leave 0.25.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case BlendMode::Additive: glEnable(GL_BLEND), glBlendFunc(GL_SRC_ALPHA, GL_ONE); break;
            case BlendMode::Multiply: glEnable(GL_BLEND), glBlendFunc(GL_DST_COLOR, GL_ZERO); break;
            case BlendMode::Premultiplied: glEnable(GL_BLEND), glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
        }
        if (p.cull == CullMode::Off) glDisable(GL_CULL_FACE);
        else glEnable(GL_CULL_FACE), glCullFace(p.cull == CullMode::Back ? GL_BACK : GL_FRONT);
        // Clockwise triangles count as front faces, which the generated quads follow.
        // `invertCulling` swaps this for views that mirror the scene.
        glFrontFace(GL::invertCulling ? GL_CCW : GL_CW);
        if (p.ztest) glEnable(GL_DEPTH_TEST), glDepthFunc(GL_LEQUAL);
        else glDisable(GL_DEPTH_TEST);
        glDepthMask(p.zwrite ? GL_TRUE : GL_FALSE);
    }

    // What differs from draw to draw and does not come from the material. Callers whose vertices
    // are already in the space `mvp` expects leave `model` as identity.
    struct DrawContext {
        Matrix4x4 mvp = Matrix4x4::identity();
        Matrix4x4 model = Matrix4x4::identity();
        bool lit = true;  // apply the scene's light and fog
    };

    // Binds `shader`'s pass and sets every uniform it declares. False when it cannot draw.
    bool Use(Shader* shader, int pass, const Material* mat, const DrawContext& ctx) {
        Program* prog = ProgramOf(shader, pass);
        if (!prog) return false;
        glUseProgram(prog->id);
        ApplyState(shader->passes()[pass]);
        int unit = 0;
        const Light* sun = nullptr;
        bool sunLooked = false;
        // Searches for the sun only if a uniform asks for it, and at most once per call. The flag
        // is separate from the pointer so that finding none is remembered too.
        const auto Sun = [&] {
            if (!sunLooked) sun = Light::Sun(), sunLooked = true;
            return sun;
        };
        for (const Uniform& u : prog->uniforms) {
            const std::string& n = u.name;
            // Cases that set their uniform end in `continue` and go on to the next one. The last
            // three break out of the switch instead, to share the code below that builds a Vector4
            // and writes it in the declared type.
            switch (u.source) {
                case Source::MVP: glUniformMatrix4fv(u.location, 1, GL_FALSE, &ctx.mvp.m00); continue;
                case Source::Model: glUniformMatrix4fv(u.location, 1, GL_FALSE, &ctx.model.m00); continue;
                case Source::LightDir: {
                    // A scene without a sun is lit by a fixed white light slanting downwards.
                    const Vector3 d = Sun() ? Sun()->transform()->forward() : Vector3(0.3f, -1, 0.4f).normalized();
                    glUniform3f(u.location, d.x, d.y, d.z);
                    continue;
                }
                case Source::LightColor: {
                    const Color c = Sun() ? Sun()->color * Sun()->intensity : Color(1, 1, 1, 1);
                    glUniform4f(u.location, c.r, c.g, c.b, c.a);
                    continue;
                }
                case Source::Ambient: {
                    const Color c = RenderSettings::ambientLight;
                    glUniform4f(u.location, c.r, c.g, c.b, c.a);
                    continue;
                }
                case Source::FogColor: {
                    const Color c = RenderSettings::fogColor;
                    glUniform4f(u.location, c.r, c.g, c.b, c.a);
                    continue;
                }
                case Source::FogParams: {
                    // Mode 0 switches fog off. That holds when the scene has none and for draws
                    // whose context is not `lit`, such as blits and UI.
                    const float mode = ctx.lit && RenderSettings::fog ? static_cast<float>(RenderSettings::fogMode) : 0.0f;
                    glUniform4f(u.location, mode, RenderSettings::fogDensity, RenderSettings::fogStartDistance,
                                RenderSettings::fogEndDistance);
                    continue;
                }
                case Source::CameraPos: glUniform3f(u.location, cameraPos.x, cameraPos.y, cameraPos.z); continue;
                case Source::Time: {
                    const float t = Time::timeSinceLevelLoad();
                    // Four speeds of the same clock: 10 seconds after the level load the shader
                    // sees 0.5, 10, 20 and 30.
                    glUniform4f(u.location, t / 20, t, t * 2, t * 3);
                    continue;
                }
                case Source::ScreenParams: {
                    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
                    glUniform4f(u.location, w, h, 1.0f + 1.0f / w, 1.0f + 1.0f / h);
                    continue;
                }
                case Source::Sampler: {
                    // Without a material the shader's global values are used. A missing texture
                    // falls back to black if the shader's property names that as its default,
                    // otherwise to white.
                    Texture* t = mat ? mat->GetTexture(n) : Shader::GetGlobalTexture(n);
                    if (!t) {
                        const ShaderProperty* p = shader->FindProperty(n);
                        t = p && p->texture == "black" ? Texture2D::blackTexture() : Texture2D::whiteTexture();
                    }
                    GpuTexture* g = TextureOf(t);
                    // A texture may exist and yet have no pixels to upload, in which case white
                    // stands in so that `g` can be dereferenced.
                    if (!g) g = TextureOf(Texture2D::whiteTexture());
                    glActiveTexture(GL_TEXTURE0 + unit);
                    glBindTexture(GL_TEXTURE_2D, g->tex);
                    // Each sampler takes the next texture unit, counted from 0 in every call.
                    glUniform1i(u.location, unit++);
                    continue;
                }
                case Source::Matrix: {
                    const Matrix4x4 m = mat ? mat->GetMatrix(n) : Shader::GetGlobalMatrix(n);
                    glUniformMatrix4fv(u.location, 1, GL_FALSE, &m.m00);
                    continue;
                }
                case Source::TexelSize:
                case Source::ST:
                case Source::Value: break;
            }
            Vector4 v;
            if (u.source == Source::TexelSize) {
                Texture* t = mat ? mat->GetTexture(u.texture) : nullptr;
                // A missing texture or a size of 0 counts as 1, which avoids a division by zero.
                // For 256 by 128 the shader gets 1/256, 1/128, 256 and 128.
                const float w = t && t->width ? static_cast<float>(t->width) : 1, h = t && t->height ? static_cast<float>(t->height) : 1;
                v = {1 / w, 1 / h, w, h};
            } else if (u.source == Source::ST) {
                const Vector2 s = mat ? mat->GetTextureScale(u.texture) : Vector2(1, 1);
                const Vector2 o = mat ? mat->GetTextureOffset(u.texture) : Vector2(0, 0);
                v = {s.x, s.y, o.x, o.y};
            } else {
                v = mat ? mat->GetVector(n) : Shader::GetGlobalVector(n);
            }
            // Materials hold such values as a Vector4, and the uniform's declared type decides how
            // many components are written. An int is cut towards zero; types not listed here are
            // not set.
            switch (u.type) {
                case GL_FLOAT: glUniform1f(u.location, v.x); break;
                case GL_FLOAT_VEC2: glUniform2f(u.location, v.x, v.y); break;
                case GL_FLOAT_VEC3: glUniform3f(u.location, v.x, v.y, v.z); break;
                case GL_FLOAT_VEC4: glUniform4f(u.location, v.x, v.y, v.z, v.w); break;
                case GL_INT: glUniform1i(u.location, static_cast<int>(v.x)); break;
                default: break;
            }
        }
        return true;
    }

    // Uploads the scratch arrays and draws them with whatever Use has bound, so Use must have
    // succeeded first. An empty index array means the vertices are drawn in the order they are
    // stored.
    void DrawStream(GLenum mode) {
        glBindVertexArray(streamVao);
        glBindBuffer(GL_ARRAY_BUFFER, streamVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.size() * sizeof(Vertex)), scratch.data(), GL_STREAM_DRAW);
        if (!scratchIdx.empty()) {
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamEbo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratchIdx.size() * sizeof(unsigned)),
                         scratchIdx.data(), GL_STREAM_DRAW);
            glDrawElements(mode, static_cast<GLsizei>(scratchIdx.size()), GL_UNSIGNED_INT, nullptr);
        } else {
            glDrawArrays(mode, 0, static_cast<GLsizei>(scratch.size()));
        }
        ++drawCalls;
        glBindVertexArray(0);
    }

    // A camera-facing strip through `points` with the widths and colours along it.
    void Ribbon(const std::vector<Vector3>& points, const std::function<float(float)>& width,
                const std::function<Color(float)>& color) {
        // Cleared before the length check, so a strip of fewer than two points leaves the array
        // empty and DrawRenderer then draws nothing.
        scratch.clear();
        scratchIdx.clear();
        const size_t n = points.size();
        if (n < 2) return;
        for (size_t i = 0; i < n; ++i) {
            // Runs from 0 to 1 by point number, not by distance, so widths and colours change
            // faster along closely spaced points. The division needs the two points checked above.
            const float t = static_cast<float>(i) / static_cast<float>(n - 1);
            // The direction comes from the neighbours on both sides, which smooths the bends; at
            // either end the missing neighbour is replaced by the point itself.
            const Vector3 along = (points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0]).normalized();
            const Vector3 toEye = (cameraPos - points[i]).normalized();
            Vector3 side = Vector3::Cross(along, toEye).normalized() * (width(t) * 0.5f);
            const Color c = color(t);
            const Vector3 a = points[i] - side, b = points[i] + side;
            scratch.push_back({a.x, a.y, a.z, 0, 1, 0, t, 0, c.r, c.g, c.b, c.a});
            scratch.push_back({b.x, b.y, b.z, 0, 1, 0, t, 1, c.r, c.g, c.b, c.a});
            if (i + 1 < n) {
                const auto k = static_cast<unsigned>(2 * i);
                // Two triangles join this pair of vertices to the next. Point 1 of three has k = 2
                // and adds 2, 3, 4 and 3, 5, 4, so three points make 6 vertices and 12 indices.
                scratchIdx.insert(scratchIdx.end(), {k, k + 1, k + 2, k + 1, k + 3, k + 2});
            }
        }
    }

    // The fallback material is made once, kept in `holder` and shared by every renderer without a
    // material. The pointer returned belongs to the renderer or the holder, not to the caller.
    Material* MaterialOr(Renderer* r, Ref<Shader>& fallback, const char* name, MaterialPtr& holder) {
        if (Material* m = r->sharedMaterial()) return m;
        if (!holder) holder = std::make_shared<Material>(Builtin(fallback, name));
        return holder.get();
    }

    // Members rather than locals, because DrawRenderer works with raw pointers to them.
    // `spriteLook` is replaced for each textured sprite, which works since a draw reads its
    // material before the next sprite comes.
    MaterialPtr defaultLit, defaultTransparent, spriteLook;

    // Mesh renderers draw their cached mesh with every pass of every material and return early.
    // The other kinds write world-space triangles into the scratch arrays and share one draw with
    // pass 0 at the end.
    void DrawRenderer(Renderer* r, const CameraFrame& f, const Matrix4x4& viewProj) {
        DrawContext ctx;
        if (auto* mr = dynamic_cast<MeshRenderer*>(r)) {
            const MeshFilter* filter = mr->GetComponent<MeshFilter>();
            const Mesh* mesh = filter ? filter->sharedMesh() : nullptr;
            if (!mesh) return;
            GpuMesh* g = MeshOf(*mesh);
            if (!g) return;
            ctx.model = r->transform()->localToWorldMatrix();
            ctx.mvp = viewProj * ctx.model;
            // Without materials of its own the renderer draws once in the default look.
            const std::vector<MaterialPtr>& own = r->sharedMaterials();
            const size_t looks = std::max<size_t>(own.size(), 1);
            for (size_t k = 0; k < looks; ++k) {
                // Each material draws the whole mesh again, so three materials mean three full
                // layers. An empty slot falls back to the renderer's `sharedMaterial`, and to the
                // default look only if that is missing as well.
                Material* m = k < own.size() && own[k] ? own[k].get() : MaterialOr(r, lit, "Vantor/Lit", defaultLit);
                Shader* s = Replacement(m, f);
                if (!s || !s->WithinLOD()) continue;
                DrawPasses(*g, s, m, ctx);
            }
            glBindVertexArray(0);
            return;
        }
        // The vertices built below are already in world space, so view and projection are all that
        // remains and the model matrix stays identity.
        ctx.mvp = viewProj;
        Material* m = MaterialOr(r, transparent, "Vantor/Transparent", defaultTransparent);
        Shader* s = Replacement(m, f);
        if (!s) return;
        if (auto* line = dynamic_cast<LineRenderer*>(r)) {
            std::vector<Vector3> pts = line->positions();
            if (!line->useWorldSpace)
                for (Vector3& p : pts) p = line->transform()->TransformPoint(p);
            // The first point is repeated at the end, so the closing segment is built like the
            // others.
            if (line->loop && !pts.empty()) pts.push_back(pts.front());
            Ribbon(pts, [&](float t) { return line->startWidth + (line->endWidth - line->startWidth) * t; },
                   [&](float t) { return Color::Lerp(line->startColor, line->endColor, t); });
        } else if (auto* trail = dynamic_cast<TrailRenderer*>(r)) {
            std::vector<Vector3> pts;
            // Read from last to first, so the end of the stored list gets the start width and
            // start colour.
            for (auto it = trail->points().rbegin(); it != trail->points().rend(); ++it) pts.push_back(it->position);
            // The object's present position leads the strip so that the trail reaches it. It is
            // left out when the first point lies within 0.0001 of it, since two equal points give
            // no usable direction.
            if (pts.empty() || (pts.front() - trail->transform()->position()).magnitude() > 1e-4f)
                pts.insert(pts.begin(), trail->transform()->position());
            Ribbon(pts, [&](float t) { return trail->startWidth + (trail->endWidth - trail->startWidth) * t; },
                   [&](float t) { return Color::Lerp(trail->startColor, trail->endColor, t); });
        } else if (auto* ps = dynamic_cast<ParticleSystem*>(r)) {
            scratch.clear();
            scratchIdx.clear();
            GLParticles::Billboards(*ps, f.view, scratch, scratchIdx, [](const Vector3& p, Vector2 uv, const Color& c) {
                return Vertex{p.x, p.y, p.z, 0, 0, 1, uv.x, uv.y, c.r, c.g, c.b, c.a};
            });
            // The shader `s` was chosen above, so this changes only the material that the uniforms
            // are read from.
            if (!f.replacement) m = GLParticles::Look(m);
        } else if (auto* sr = dynamic_cast<SpriteRenderer*>(r)) {
            const Sprite* sp = sr->sprite();
            if (!sp) return;
            const Vector2 size = sr->size();
            const float w = size.x * 0.5f, h = size.y * 0.5f;
            // The sprite's picture, on a copy of the look so that shared looks keep theirs.
            if (Texture2D* t = sr->texture()) {
                spriteLook = std::make_shared<Material>(*m);
                spriteLook->SetMainTexture(t);
                m = spriteLook.get();
            }
            const Matrix4x4 model = sr->transform()->localToWorldMatrix();
            scratch.clear();
            // Corners follow as bottom left, top left, top right, bottom right, and both triangles
            // run clockwise as seen from the front.
            scratchIdx = {0, 1, 2, 0, 2, 3};
            const Color c = sr->color;
            for (auto [x, y, u, v] : {std::tuple{-w, -h, 0.f, 0.f}, std::tuple{-w, h, 0.f, 1.f}, std::tuple{w, h, 1.f, 1.f},
                                      std::tuple{w, -h, 1.f, 0.f}}) {
                const Vector3 p = model.MultiplyPoint3x4({x, y, 0});
                scratch.push_back({p.x, p.y, p.z, 0, 0, -1, u, v, c.r, c.g, c.b, c.a});
            }
        } else {
            return;
        }
        if (scratch.empty()) return;
        if (!Use(s, 0, m, ctx)) return;
        DrawStream(GL_TRIANGLES);
    }

    // A mesh renderer's mesh again with another material (a projector's), every pass.
    void DrawWith(Renderer* r, Material* m, const Matrix4x4& viewProj) {
        // Repeats the model and view-projection set-up of DrawRenderer, so the second layer can
        // land at the same depth as the first and pass the GL_LEQUAL test. Renderers without a
        // MeshFilter or mesh are skipped.
        const MeshFilter* filter = r->GetComponent<MeshFilter>();
        const Mesh* mesh = filter ? filter->sharedMesh() : nullptr;
        GpuMesh* g = mesh ? MeshOf(*mesh) : nullptr;
        Shader* s = m ? m->shader() : nullptr;
        if (!g || !s) return;
        DrawContext ctx;
        ctx.model = r->transform()->localToWorldMatrix();
        ctx.mvp = viewProj * ctx.model;
        DrawPasses(*g, s, m, ctx);
        glBindVertexArray(0);
    }

    // Every pass of `s` over the mesh, up to the first that cannot be used.
    void DrawPasses(const GpuMesh& g, Shader* s, const Material* m, const DrawContext& ctx) {
        // Use comes before the bind since it switches program and state for each pass. The vertex
        // array stays bound at the end, and the callers release it.
        for (int pass = 0; pass < s->passCount(); ++pass) {
            if (!Use(s, pass, m, ctx)) break;
            glBindVertexArray(g.vao);
            glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
            ++drawCalls;
        }
    }

    // The camera's replacement shader where it applies to `m`, else m's own.
    Shader* Replacement(Material* m, const CameraFrame& f) {
        // Without a tag the replacement takes over every renderer. With one, the material's shader
        // must carry the same non-empty value for that tag as the replacement does; otherwise the
        // result is null and the caller leaves the object out.
        Shader* own = m ? m->shader() : nullptr;
        if (!f.replacement) return own;
        if (f.replacementTag.empty()) return f.replacement;
        const std::string want = own ? own->GetTag(f.replacementTag) : std::string();
        return !want.empty() && want == f.replacement->GetTag(f.replacementTag) ? f.replacement : nullptr;
    }

    void Quad01(float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1) {
        scratch = {{0, 0, 0, 0, 0, 1, u0, v0, 1, 1, 1, 1},
                   {0, 1, 0, 0, 0, 1, u0, v1, 1, 1, 1, 1},
                   {1, 1, 0, 0, 0, 1, u1, v1, 1, 1, 1, 1},
                   {1, 0, 0, 0, 0, 1, u1, v0, 1, 1, 1, 1}};
        scratchIdx = {0, 1, 2, 0, 2, 3};
    }
};

namespace {
// The whole pixels of `viewport` that the frustum of `volume` (a projection × view) covers as the
// camera `viewProj` sees it; false (no box: everything) when a corner lies at or behind the eye.
bool ScreenBox(const Matrix4x4& volume, const Matrix4x4& viewProj, const Rect& viewport, Rect& out) {
    // The inverse takes the corners of the clip cube back to the world as the frustum's corners,
    // and `viewProj` then carries them to the camera's clip space.
    const Matrix4x4 toClip = viewProj * volume.inverse();
    // Starts inside out, so that the corners pull the limits apart.
    float x0 = 1, y0 = 1, x1 = -1, y1 = -1;
    for (int k = 0; k < 8; ++k) {
        // The three bits of k choose the signs of x, y and z: k = 5 is the corner 1, -1, 1.
        const Vector4 c = toClip * Vector4(k & 1 ? 1.0f : -1.0f, k & 2 ? 1.0f : -1.0f, k & 4 ? 1.0f : -1.0f, 1.0f);
        // Dividing by a w near zero or below would throw the corner to the wrong place and make
        // the box too small. Written as a negation, the test also catches NaN from a matrix
        // without an inverse. `out` is not touched in that case.
        if (!(c.w > 1e-4f)) return false;
        x0 = std::min(x0, c.x / c.w), x1 = std::max(x1, c.x / c.w);
        y0 = std::min(y0, c.y / c.w), y1 = std::max(y1, c.y / c.w);
    }
    const auto px = [&](float ndc, float origin, float size) {
        return origin + (std::clamp(ndc, -1.0f, 1.0f) * 0.5f + 0.5f) * size;
    };
    // A pixel of margin each side: rasterising rounds, the box must not.
    const float l = std::floor(px(x0, viewport.x, viewport.width)) - 1, r = std::ceil(px(x1, viewport.x, viewport.width)) + 1;
    const float b = std::floor(px(y0, viewport.y, viewport.height)) - 1, t = std::ceil(px(y1, viewport.y, viewport.height)) + 1;
    const float left = std::max(l, viewport.x), bottom = std::max(b, viewport.y);
    out = Rect(left, bottom, std::min(r, viewport.x + viewport.width) - left, std::min(t, viewport.y + viewport.height) - bottom);
    return true;
}
}  // namespace

// Impl creates GL objects in its constructor, so the context and its functions must be ready by
// now.
GLBackend::GLBackend() : impl_(std::make_unique<Impl>()) {}
// Defined here because deleting Impl needs its full type, which is known only in this source.
GLBackend::~GLBackend() = default;

void GLBackend::BeginFrame() {
    Impl& d = *impl_;
    d.lastDrawCalls = d.drawCalls;
    d.drawCalls = 0;
    // Every 120th frame is often enough to free dead copies without walking both maps each time.
    if (++d.frame % 120 == 0) d.Collect();
    d.screenViewport = Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // glClear obeys the scissor box and the depth mask, so state left by the last frame could keep
    // parts of the screen from being cleared.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, Screen::width(), Screen::height());
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GLBackend::DrawCamera(const CameraFrame& f) {
    Impl& d = *impl_;
    // Must be set before any drawing: Use passes it to the shaders and Ribbon turns its strips
    // towards it.
    d.cameraPos = f.camera->transform()->position();
    // A camera that draws into a texture leaves the screen's rectangle alone.
    if (!f.target) d.screenViewport = f.viewport;
    d.BindTarget(f.target);
    const Rect& r = f.viewport;
    glViewport(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.width), static_cast<GLsizei>(r.height));
    // The viewport does not limit glClear, the scissor box does; without it one camera would wipe
    // the areas of the others.
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.width), static_cast<GLsizei>(r.height));
    GLbitfield clear = 0;
    if (f.clearColor) {
        // A camera's own texture keeps the background's alpha, so the UI that shows it sees through
        // where nothing was drawn; the screen and the effects' pictures are opaque.
        const bool own = f.target && f.target == f.camera->targetTexture();
        glClearColor(f.background.r, f.background.g, f.background.b, own ? f.background.a : 1);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (f.clearDepth) {
        glDepthMask(GL_TRUE);
        clear |= GL_DEPTH_BUFFER_BIT;
    }
    if (clear) glClear(clear);
    glDisable(GL_SCISSOR_TEST);
    // Applied from right to left: world to view, then view to clip space.
    const Matrix4x4 viewProj = f.projection * f.view;
    for (Renderer* rd : f.renderers) d.DrawRenderer(rd, f, viewProj);
    for (const ProjectorDraw& p : f.projectors) {
        // A projector changes nothing outside its frustum, so only the screen's box around the
        // frustum is shaded again (its receivers, a piece of road, reach much further).
        Rect box;
        // When no box can be found the projector is drawn without a scissor, which costs more but
        // gives the same picture.
        const bool boxed = ScreenBox(p.viewProjection, viewProj, r, box);
        if (boxed && (box.width <= 0 || box.height <= 0)) continue;
        if (boxed) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(box.x), static_cast<GLint>(box.y), static_cast<GLsizei>(box.width),
                      static_cast<GLsizei>(box.height));
        }
        for (Renderer* rd : p.receivers) d.DrawWith(rd, p.material, viewProj);
        // Switched off after every projector, so that an unboxed one is not cut by the box before
        // it.
        glDisable(GL_SCISSOR_TEST);
    }
    glDepthMask(GL_TRUE);
}

void GLBackend::Blit(Texture* source, RenderTexture* dest, Material* material, int pass) {
    Impl& d = *impl_;
    d.BindTarget(dest);
    d.SetViewport(dest);
    Impl::DrawContext ctx;
    ctx.mvp = Ortho01();
    ctx.lit = false;
    std::shared_ptr<Material> copy;
    Material* m = material;
    if (!m) {
        copy = std::make_shared<Material>(d.Builtin(d.blit, "Hidden/BlitCopy"));
        m = copy.get();
        // The caller's pass number belongs to the material it did not give, so the copy shader
        // starts at its first pass.
        pass = 0;
    }
    // The source is the effect's "_MainTex", unless the material names its own.
    Ref<Texture> saved = m->GetTexture("_MainTex");
    m->SetTexture("_MainTex", source);
    if (d.Use(m->shader(), pass, m, ctx)) {
        // These override what Use has just applied for the pass, so they must follow it. A
        // full-screen quad must not be rejected by depths in the target or by its winding.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        d.Quad01();
        d.DrawStream(GL_TRIANGLES);
    }
    m->SetTexture("_MainTex", saved.get());
}

void GLBackend::DrawMesh(const Mesh& mesh, const Matrix4x4& matrix, Material* material, int pass, RenderTexture* target) {
    Impl& d = *impl_;
    if (!material) return;
    GpuMesh* g = d.MeshOf(mesh);
    if (!g) return;
    d.BindTarget(target);
    d.SetViewport(target);
    Impl::DrawContext ctx;
    // The matrix is taken as the complete transform to clip space; no camera is added, and the
    // model matrix stays identity. A single pass is drawn, unlike in DrawPasses.
    ctx.mvp = matrix;
    ctx.lit = false;
    if (!d.Use(material->shader(), pass, material, ctx)) return;
    glBindVertexArray(g->vao);
    glDrawElements(GL_TRIANGLES, g->count, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    ++d.drawCalls;
}

void GLBackend::DrawImmediate(const ImmediateBatch& b, RenderTexture* target) {
    Impl& d = *impl_;
    if (!b.material || b.vertices.empty()) return;
    d.BindTarget(target);
    d.SetViewport(target);
    d.scratch.clear();
    d.scratchIdx.clear();
    for (const ImmediateVertex& v : b.vertices)
        d.scratch.push_back({v.x, v.y, v.z, 0, 0, 1, v.u, v.v, v.color.r, v.color.g, v.color.b, v.color.a});
    GLenum mode = GL_TRIANGLES;
    // Core GL has no quads, so each group of four vertices becomes two triangles by index: 8
    // vertices give 12 indices. The loop bound leaves out an incomplete last group, so 6 vertices
    // index one quad.
    if (b.mode == GL::QUADS)
        for (unsigned k = 0; k + 3 < d.scratch.size(); k += 4) d.scratchIdx.insert(d.scratchIdx.end(), {k, k + 1, k + 2, k, k + 2, k + 3});
    else if (b.mode == GL::LINES)
        mode = GL_LINES;
    Impl::DrawContext ctx;
    ctx.mvp = b.matrix;
    ctx.lit = false;
    if (!d.Use(b.material->shader(), b.pass, b.material, ctx)) return;
    d.DrawStream(mode);
}

void GLBackend::DrawUI(const UIDrawList& quads) {
    Impl& d = *impl_;
    if (quads.empty()) return;
    Shader* s = d.Builtin(d.ui, "Hidden/UI");
    if (!s) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, Screen::width(), Screen::height());
    Impl::DrawContext ctx;
    // One unit is one pixel, with the origin at the bottom left of the screen.
    ctx.mvp = Matrix4x4::Ortho(0, static_cast<float>(Screen::width()), 0, static_cast<float>(Screen::height()), -1, 1);
    ctx.lit = false;
    // A material of its own for this call, so changing its texture affects nothing else.
    Material m(s);
    // One draw per run of quads with the same texture.
    size_t i = 0;
    // Only neighbours are merged, because later quads must cover earlier ones. Textures in the
    // order A, A, B, A therefore take three draws, not two.
    while (i < quads.size()) {
        Texture* tex = quads[i].texture;
        d.scratch.clear();
        d.scratchIdx.clear();
        for (; i < quads.size() && quads[i].texture == tex; ++i) {
            const UIQuad& q = quads[i];
            // Index of this quad's first corner within the run; the arrays start empty for each
            // run.
            const auto k = static_cast<unsigned>(d.scratch.size());
            for (int c = 0; c < 4; ++c)
                d.scratch.push_back({q.corners[c].x, q.corners[c].y, 0, 0, 0, 1, q.uv[c].x, q.uv[c].y, q.color.r, q.color.g,
                                     q.color.b, q.color.a});
            d.scratchIdx.insert(d.scratchIdx.end(), {k, k + 1, k + 2, k, k + 2, k + 3});
        }
        m.SetTexture("_MainTex", tex);
        if (d.Use(s, 0, &m, ctx)) d.DrawStream(GL_TRIANGLES);
    }
}

void GLBackend::EndFrame() {
    // Called before the present step, while the finished picture is still in the back buffer; its
    // contents are not dependable after a swap.
    if (beforePresent) beforePresent();
    if (present) present();
}

void GLBackend::OnTextureReleased(Texture& texture) {
    // Frees the copy at once instead of waiting for Collect. If the texture is used again,
    // TextureOf finds no entry and builds a new one.
    auto it = impl_->textures.find(texture.GetInstanceID());
    if (it == impl_->textures.end()) return;
    Impl::DeleteTexture(it->second);
    impl_->textures.erase(it);
}

// Copies the back buffer into `out`, resizing it to the screen. glReadPixels starts at the bottom
// row and has to wait for the pending drawing, so this is costly within a frame.
bool GLBackend::ReadBackBuffer(Texture2D& out) {
    const int w = Screen::width(), h = Screen::height();
    std::vector<Color32> px(static_cast<size_t>(w) * h);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    out.Resize(w, h);
    // Blending leaves arbitrary alpha in the back buffer; the copy is made opaque so that it does
    // not show through when drawn or saved.
    for (Color32& c : px) c.a = 255;
    out.SetPixels32(std::move(px));
    out.Apply();
    return true;
}

bool GLBackend::ReadScreen(Texture2D& out) { return ReadBackBuffer(out); }

// Counts the draws issued since the last BeginFrame, so it is a full frame's total only once
// drawing has ended.
int GLBackend::drawCalls() const { return impl_->drawCalls; }

}  // namespace Engine
