/*
 * Draws the display list's batches with OpenGL ES 2 into the window, a texture or an offscreen
 * bitmap. Between beginFrame, which picks the target and computes the projection, and endFrame,
 * which presents the window, drawBatch chooses one of four programs, sets its uniforms and hands
 * the triangles to submit. Clipping rectangles sit on a stack turned into the GL scissor, while
 * masks are counted in the stencil buffer against stencilDepth_. Colours in the targets are
 * premultiplied; uploads and readPixels convert at the border. After release or a lost context the
 * bookkeeping goes on but drawing calls no longer reach GL.
 */
#include "runtime/gl/GLRenderer.h"

#include "runtime/display/BitmapData.h"
#include "runtime/loop/Loop.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

namespace rt {

namespace {

// Attribute slots shared by every program: createPrograms binds the names to them before linking,
// so submit can set up the vertex layout without asking which program is in use.
constexpr GLuint kPosition = 0, kTexCoord = 1, kColor = 2;

// uTransform holds the scale in xy and the offset in zw, which beginFrame derives from the
// projection. Vertices therefore stay in projection units and need no matrix.
const char* const kVertexShader = R"(
attribute vec2 aPosition;
attribute vec2 aTexCoord;
attribute vec4 aColor;
uniform vec4 uTransform;
varying vec2 vTexCoord;
varying vec4 vColor;
void main() {
    gl_Position = vec4(aPosition * uTransform.xy + uTransform.zw, 0.0, 1.0);
    vTexCoord = aTexCoord;
    vColor = aColor;
})";

// uStraight: the colours are not premultiplied and are multiplied here. uAlphaTest: mask shapes
// leave out their transparent pixels.
const char* const kPlainFragment = R"(
precision mediump float;
uniform float uStraight;
uniform float uAlphaTest;
varying vec4 vColor;
void main() {
    vec4 c = vColor;
    if (c.a <= uAlphaTest) discard;
    c.rgb *= mix(1.0, c.a, uStraight);
    gl_FragColor = c;
})";

// With uStraight at 1 the mix yields the alpha, so a white pixel at alpha 0.5 leaves as 0.5 grey
// at 0.5; at 0 it yields 1 and the colour passes unchanged. An alpha limit of -1 discards nothing,
// since alpha cannot go that low, and a limit of 0 discards just the fully transparent pixels.
const char* const kTexturedFragment = R"(
precision mediump float;
uniform sampler2D uTexture;
uniform float uStraight;
uniform float uAlphaTest;
varying vec2 vTexCoord;
varying vec4 vColor;
void main() {
    vec4 c = texture2D(uTexture, vTexCoord) * vColor;
    if (c.a <= uAlphaTest) discard;
    c.rgb *= mix(1.0, c.a, uStraight);
    gl_FragColor = c;
})";

// A colour matrix over straight colours: the content's colour (texel times vertex colour) and
// alpha are filtered, then the object's alpha, which the vertex colour carries, is applied.
const char* const kMatrixFragmentHead = R"(
precision mediump float;
uniform sampler2D uTexture;
uniform float uStraight;
uniform float uAlphaTest;
uniform float uTextured;
uniform mat4 uMatrix;
uniform vec4 uOffset;
varying vec2 vTexCoord;
varying vec4 vColor;
void main() {
    vec4 t = mix(vec4(1.0), texture2D(uTexture, vTexCoord), uTextured);
    vec3 trgb = mix(t.rgb / max(t.a, 0.0001), t.rgb, uStraight);
    vec3 vrgb = mix(vColor.rgb / max(vColor.a, 0.0001), vColor.rgb, uStraight);
    vec4 f = clamp(uMatrix * vec4(trgb * vrgb, t.a) + uOffset, 0.0, 1.0);
    float a = f.a * vColor.a;
    if (a <= uAlphaTest) discard;
    gl_FragColor = vec4(f.rgb * a, a);
})";

// Glyphs of a distance-field texture: the field is the texture's alpha. The outer colour comes
// premultiplied with its opacity and is zero without an effect; the offset is zero but for the
// drop shadow. The outer part fades with the glyph's own alpha.
const char* const kDistanceFieldFragment = R"(
precision mediump float;
uniform sampler2D uTexture;
uniform float uStraight;
uniform float uAlphaTest;
uniform float uThreshold;
uniform float uSoftness;
uniform float uOuterThreshold;
uniform float uOuterSoftness;
uniform vec4 uOuterColor;
uniform vec2 uShadowOffset;
varying vec2 vTexCoord;
varying vec4 vColor;
void main() {
    float field = texture2D(uTexture, vTexCoord).a;
    float outerField = texture2D(uTexture, vTexCoord - uShadowOffset).a;
    float coverage = smoothstep(uThreshold - uSoftness, uThreshold + uSoftness, field);
    float outer = smoothstep(uOuterThreshold - uOuterSoftness, uOuterThreshold + uOuterSoftness, outerField);
    vec4 glyph = vColor;
    glyph.rgb *= mix(1.0, glyph.a, uStraight);
    vec4 c = glyph * coverage + uOuterColor * (glyph.a * outer * (1.0 - coverage));
    if (c.a <= uAlphaTest) discard;
    gl_FragColor = c;
})";

// The caller owns the returned shader. On failure the shader is deleted here before the throw, so
// a caller only has to clean up what it made earlier.
GLuint compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("GLRenderer: a shader does not compile: ") + log);
    }
    return shader;
}

// A power of two has a single bit set, so clearing its lowest bit leaves zero: 64 & 63 is 0, but
// 96 & 95 is 64. Zero would pass that test too, hence the check for n > 0.
bool isPowerOfTwo(int n) {
    return n > 0 && (n & (n - 1)) == 0;
}

// Callers round both edges and subtract, rather than rounding a width, so rectangles that share an
// edge also share the pixel boundary. An x of 10.4 with a width of 10.4 runs from 10 to 21 and is
// 11 pixels wide; its right neighbour starts at 21.
long toPixel(double v) {
    return std::lround(v);
}

struct Rgba {
    float r, g, b, a;
};

// A 0xRRGGBB colour at opacity a, premultiplied as every colour on the GPU is.
Rgba premultiplied(std::uint32_t rgb, float a) {
    // 0xFF8000 at opacity 0.5 gives r 0.5, g 128 / 255 * 0.5 = 0.251, b 0 and a 0.5. At opacity 0
    // all four are zero, which the distance-field shader relies on to add no outer colour.
    return {((rgb >> 16) & 0xFF) / 255.0f * a, ((rgb >> 8) & 0xFF) / 255.0f * a, (rgb & 0xFF) / 255.0f * a, a};
}

} // namespace

// Needs a GL context current on the calling thread, and it is that context the renderer belongs to
// from here on.
GLRenderer::GLRenderer(std::function<void()> present) : present_(std::move(present)) {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version)
        throw std::runtime_error("GLRenderer: no current GL context");
    // Remembered so that the destructor can tell whether its own context is the current one.
    context_ = eglGetCurrentContext();
    if (const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER)))
        deviceName_ = name;
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // ES 3 contexts and the extension lift ES 2's limits on textures whose sides are not powers of two.
    npotMipmaps_ = std::strncmp(version, "OpenGL ES 3", 11) == 0 ||
                   (extensions && std::strstr(extensions, "GL_OES_texture_npot") != nullptr);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    // A larger GPU still keeps to the limit that every renderer shares.
    maxTextureSize_ = std::min(maxTextureSize_, kMaxTextureSize);
    // Checked apart from the texture limit because a bitmap target needs both a colour texture and
    // a stencil renderbuffer of its full size.
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRenderbufferSize_);
    createPrograms();
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // No draw here uses depth, even where the stencil comes packed with it. Culling has to stay
    // off because the y axis is flipped between the window and offscreen targets, which reverses
    // the winding of the same triangles.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    checkErrors();
}

// GL object names are plain numbers that mean something only in their own context. Deleting them
// while another context is current could free objects of that one.
GLRenderer::~GLRenderer() {
    // Without its context current the objects cannot be freed here; they go with the context.
    if (!released_ && context_ && eglGetCurrentContext() == context_)
        release();
}

// Builds the four programs through one lambda that cleans up after itself when it fails, so the
// code below it only has to undo the programs already finished.
void GLRenderer::createPrograms() {
    auto link = [](const char* fragmentSource, bool textured) {
        GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
        GLuint fs = 0;
        try {
            fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
        } catch (...) {
            glDeleteShader(vs);
            throw;
        }
        Program p;
        p.id = glCreateProgram();
        glAttachShader(p.id, vs);
        glAttachShader(p.id, fs);
        // Attribute locations take effect at link time, so these calls must come before
        // glLinkProgram.
        glBindAttribLocation(p.id, kPosition, "aPosition");
        glBindAttribLocation(p.id, kTexCoord, "aTexCoord");
        glBindAttribLocation(p.id, kColor, "aColor");
        glLinkProgram(p.id);
        // Deleting an attached shader only marks it; GL frees it together with the program.
        // Dropping both here means the program id is the one thing left to own, whether or not the
        // link succeeded.
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint ok = GL_FALSE;
        glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            char log[1024] = {};
            glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
            glDeleteProgram(p.id);
            throw std::runtime_error(std::string("GLRenderer: the shaders do not link: ") + log);
        }
        // A uniform that a program does not have gets location -1, and GL ignores values set
        // there. That lets one Program struct serve all four shaders.
        p.transform = glGetUniformLocation(p.id, "uTransform");
        p.straight = glGetUniformLocation(p.id, "uStraight");
        p.alphaTest = glGetUniformLocation(p.id, "uAlphaTest");
        p.threshold = glGetUniformLocation(p.id, "uThreshold");
        p.softness = glGetUniformLocation(p.id, "uSoftness");
        p.outerThreshold = glGetUniformLocation(p.id, "uOuterThreshold");
        p.outerSoftness = glGetUniformLocation(p.id, "uOuterSoftness");
        p.outerColor = glGetUniformLocation(p.id, "uOuterColor");
        p.shadowOffset = glGetUniformLocation(p.id, "uShadowOffset");
        p.textured = glGetUniformLocation(p.id, "uTextured");
        p.matrix = glGetUniformLocation(p.id, "uMatrix");
        p.offset = glGetUniformLocation(p.id, "uOffset");
        // The sampler is set once because uniform values stay with their program. It names texture
        // unit 0, the unit this renderer binds its textures to.
        if (textured) {
            p.sampler = glGetUniformLocation(p.id, "uTexture");
            glUseProgram(p.id);
            glUniform1i(p.sampler, 0);
        }
        return p;
    };
    // Outside the try block since nothing exists yet to undo. In the handler below, an id still at
    // zero marks a program that was not reached; the matrix program is linked last, so a failure
    // never leaves one to delete.
    plain_ = link(kPlainFragment, false);
    try {
        textured_ = link(kTexturedFragment, true);
        fieldProgram_ = link(kDistanceFieldFragment, true);
        matrixProgram_ = link(kMatrixFragmentHead, true);
    } catch (...) {
        glDeleteProgram(plain_.id);
        if (textured_.id)
            glDeleteProgram(textured_.id);
        if (fieldProgram_.id)
            glDeleteProgram(fieldProgram_.id);
        throw;
    }
}

// Frees the GL objects but keeps the texture table, so handles held by callers still resolve
// afterwards. The zeroed names make a later uploadTexture skip GL while still checking sizes and
// completing. Needs the renderer's context current; a second call does nothing.
void GLRenderer::release() {
    if (released_)
        return;
    released_ = true;
    for (auto& [handle, t] : textures_) {
        if (t.framebuffer)
            glDeleteFramebuffers(1, &t.framebuffer);
        if (t.stencil)
            glDeleteRenderbuffers(1, &t.stencil);
        if (t.name)
            glDeleteTextures(1, &t.name);
        t.name = t.framebuffer = t.stencil = 0;
    }
    freeBitmapBuffer();
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteProgram(plain_.id);
    glDeleteProgram(textured_.id);
    glDeleteProgram(fieldProgram_.id);
    glDeleteProgram(matrixProgram_.id);
    vertexBuffer_ = indexBuffer_ = 0;
    plain_ = textured_ = fieldProgram_ = matrixProgram_ = Program{};
}

// The flag is set before the callback runs, so the callback fires once at most, even if it leads
// back here.
void GLRenderer::notifyContextLost() {
    if (contextLost_)
        return;
    contextLost_ = true;
    if (onContextLost)
        onContextLost();
}

// The per-call check, made only when error checking is on, as asking GL for errors can stall the
// pipeline. The places that call checkErrors directly check regardless of that setting.
void GLRenderer::checkOperation(const char* operation) {
    if (errorChecking() && !released_ && !contextLost_)
        checkErrors(operation);
}

// Empties GL's error flags and throws for the first one found, so an old error is not blamed on a
// later operation. A lost context is reported through the callback instead of an exception, which
// means callers may continue after this returns with contextLost_ set.
void GLRenderer::checkErrors(const char* operation) {
    GLenum first = GL_NO_ERROR;
    // A lost context reports errors on every call; a handful tells enough.
    for (int i = 0; i < 8; ++i) {
        const GLenum e = glGetError();
        if (e == GL_NO_ERROR)
            break;
        if (e == GL_CONTEXT_LOST_KHR) {
            notifyContextLost();
            return;
        }
        if (first == GL_NO_ERROR)
            first = e;
    }
    if (first != GL_NO_ERROR) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%04X", first);
        throw std::runtime_error(std::string("GLRenderer: GL error ") + code +
                                 (operation ? std::string(" in ") + operation : std::string()));
    }
}

// Turns a handle into its entry and throws for an unknown one, naming the operation that was asked
// for. The lookup uses find so that a bad handle does not add an empty entry.
GLRenderer::GLTexture& GLRenderer::texture(TextureHandle handle, const char* operation) {
    auto it = textures_.find(handle);
    if (it == textures_.end())
        throw std::logic_error(std::string(operation) + ": no such texture");
    return it->second;
}

// The texture starts with undefined pixels until uploadTexture fills it or a frame clears it.
TextureHandle GLRenderer::createTexture(const TextureLayout& layout) {
    if (layout.width <= 0 || layout.height <= 0)
        throw std::logic_error("createTexture: the size must be positive");
    if (layout.width > maxTextureSize_ || layout.height > maxTextureSize_)
        throw std::runtime_error("createTexture: " + std::to_string(layout.width) + " x " +
                                 std::to_string(layout.height) + " pixels is above the GPU's limit of " +
                                 std::to_string(maxTextureSize_));
    GLTexture t;
    t.layout = layout;
    t.powerOfTwo = isPowerOfTwo(layout.width) && isPowerOfTwo(layout.height);
    // Without a usable context the entry is still recorded and a handle returned, so callers need
    // no special path.
    if (!released_ && !contextLost_) {
        glGenTextures(1, &t.name);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, t.name);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, layout.width, layout.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // GL's default minification filter reads mipmaps, and a texture without them would be
        // incomplete and sample as black. Setting the filter now avoids that.
        applyTextureState(t, TextureSmoothing::bilinear, layout.repeat);
        checkErrors();
    }
    // Handles count upwards and are not reused after destroyTexture, so a stale one fails the
    // lookup instead of reaching another texture.
    const TextureHandle handle = nextHandle_++;
    textures_.emplace(handle, t);
    contentChanged();
    return handle;
}

// Replaces the whole picture and then reports completion on a later turn of the loop. The bitmap
// is read only during the call, so the caller may drop it on return.
void GLRenderer::uploadTexture(TextureHandle handle, const BitmapData& bitmap, std::function<void()> done) {
    GLTexture& t = texture(handle, "uploadTexture");
    // GL reads exactly width * height * 4 bytes from the pointer, so a shorter buffer would be
    // read past its end. The product starts from size_t to keep large sizes from wrapping in 32
    // bits.
    if (bitmap.width != static_cast<std::uint32_t>(t.layout.width) ||
        bitmap.height != static_cast<std::uint32_t>(t.layout.height) ||
        bitmap.rgba.size() != std::size_t{bitmap.width} * bitmap.height * 4)
        throw std::logic_error("uploadTexture: the bitmap does not have the texture's size");
    contentChanged();
    if (t.name) {
        const std::uint8_t* pixels = bitmap.rgba.data();
        // Declared outside the branch because pixels may point into it until glTexSubImage2D has
        // copied the data.
        std::vector<std::uint8_t> premultiplied;
        if (t.layout.premultipliedAlpha) {
            premultiplied.resize(bitmap.rgba.size());
            const std::uint8_t* in = bitmap.rgba.data();
            std::uint8_t* out = premultiplied.data();
            for (std::size_t i = 0; i < premultiplied.size(); i += 4) {
                const unsigned a = in[i + 3];
                // Adding 127 before the division rounds to nearest: 200 at alpha 127 is 25400 /
                // 255 = 99.6, and (25400 + 127) / 255 gives 100 where plain division would give
                // 99.
                out[i] = static_cast<std::uint8_t>((in[i] * a + 127) / 255);
                out[i + 1] = static_cast<std::uint8_t>((in[i + 1] * a + 127) / 255);
                out[i + 2] = static_cast<std::uint8_t>((in[i + 2] * a + 127) / 255);
                out[i + 3] = static_cast<std::uint8_t>(a);
            }
            pixels = premultiplied.data();
        }
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, t.name);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.layout.width, t.layout.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        // ES 2 cannot build mipmaps for sides that are not powers of two. Such a texture keeps its
        // single level, and applyTextureState then stays with the filters that do not use levels.
        if (t.layout.mipMapping && (t.powerOfTwo || npotMipmaps_)) {
            glGenerateMipmap(GL_TEXTURE_2D);
            t.mipmaps = true;
            t.minFilter = 0; // the filter may now use the levels
        }
        checkErrors();
    }
    // The pixels are on the GPU already; completion still comes from the loop, never inside the call.
    std::weak_ptr<Renderer> self = weak_from_this();
    // The callback is dropped if the renderer is gone by then. That also means the renderer must
    // be owned by a shared_ptr: otherwise the weak pointer is empty from the start and done never
    // runs.
    Loop::current().nextTick([self, done = std::move(done)] {
        if (!self.expired() && done)
            done();
    });
}

// An unknown or already destroyed handle is ignored, unlike in the calls that go through
// texture().
void GLRenderer::destroyTexture(TextureHandle handle) {
    auto it = textures_.find(handle);
    if (it == textures_.end())
        return;
    GLTexture& t = it->second;
    if (!released_) {
        if (t.framebuffer)
            glDeleteFramebuffers(1, &t.framebuffer);
        if (t.stencil)
            glDeleteRenderbuffers(1, &t.stencil);
        if (t.name)
            glDeleteTextures(1, &t.name);
    }
    textures_.erase(it);
    contentChanged();
}

// Acts on whatever texture is bound, so t must be bound first. The values last sent are cached in
// t, because they belong to the texture object and consecutive batches tend to ask for the same
// ones.
void GLRenderer::applyTextureState(GLTexture& t, TextureSmoothing smoothing, bool repeat) {
    GLint mag = smoothing == TextureSmoothing::none ? GL_NEAREST : GL_LINEAR;
    GLint min = mag;
    // Mipmap filters are used only once the levels exist; on a texture without them they would
    // make it incomplete. Magnification has no levels to choose from, so bilinear and trilinear
    // differ only here.
    if (t.mipmaps) {
        switch (smoothing) {
        case TextureSmoothing::none:
            min = GL_NEAREST_MIPMAP_NEAREST;
            break;
        case TextureSmoothing::bilinear:
            min = GL_LINEAR_MIPMAP_NEAREST;
            break;
        case TextureSmoothing::trilinear:
            min = GL_LINEAR_MIPMAP_LINEAR;
            break;
        }
    }
    // ES 2 repeats only textures whose sides are powers of two.
    const GLint wrap = repeat && (t.powerOfTwo || npotMipmaps_) ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    if (t.minFilter != min)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, t.minFilter = min);
    if (t.magFilter != mag)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, t.magFilter = mag);
    if (t.wrap != wrap) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, t.wrap = wrap);
    }
}

// Expects the framebuffer to be bound with its colour attachment in place, since the completeness
// check judges the two together. The renderbuffer is stored in the caller's variable even when
// false is returned, so the caller remains its owner.
bool GLRenderer::attachStencil(unsigned& renderbuffer, int width, int height) {
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, renderbuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
        return true;
    // Some drivers take stencil only packed with depth.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
    // The same renderbuffer gets new storage, after being detached above, and is then attached at
    // both points because the packed format carries depth and stencil in one.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, renderbuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, renderbuffer);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// A texture gets its framebuffer and stencil on the first frame drawn into it, so textures that
// are only sampled do not pay for them. Both then live until destroyTexture or release.
void GLRenderer::bindFramebufferOf(GLTexture& t) {
    if (!t.framebuffer) {
        glGenFramebuffers(1, &t.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.name, 0);
        if (!attachStencil(t.stencil, t.layout.width, t.layout.height)) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            throw std::runtime_error("beginFrame: the GPU cannot draw into this texture");
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
}

// Also serves half-built buffers: each name is tested, and the names and size are zeroed so that
// the next ensureBitmapBuffer starts afresh.
void GLRenderer::freeBitmapBuffer() {
    if (bitmapFramebuffer_)
        glDeleteFramebuffers(1, &bitmapFramebuffer_);
    if (bitmapStencil_)
        glDeleteRenderbuffers(1, &bitmapStencil_);
    if (bitmapTexture_)
        glDeleteTextures(1, &bitmapTexture_);
    bitmapFramebuffer_ = bitmapStencil_ = bitmapTexture_ = 0;
    bitmapWidth_ = bitmapHeight_ = 0;
}

// Leaves the offscreen buffer bound in either case. One buffer is kept between frames and rebuilt
// only when the size changes, so repeated captures of the same size allocate nothing.
void GLRenderer::ensureBitmapBuffer(int width, int height) {
    if (bitmapFramebuffer_ && width == bitmapWidth_ && height == bitmapHeight_) {
        glBindFramebuffer(GL_FRAMEBUFFER, bitmapFramebuffer_);
        return;
    }
    freeBitmapBuffer();
    glGenTextures(1, &bitmapTexture_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, bitmapTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenFramebuffers(1, &bitmapFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, bitmapFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, bitmapTexture_, 0);
    if (!attachStencil(bitmapStencil_, width, height)) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        freeBitmapBuffer();
        throw std::runtime_error("beginFrame: the GPU has no offscreen buffer with a stencil");
    }
    // Recorded last, once the buffer is known to be complete, since the size is what allows the
    // next call to reuse it.
    bitmapWidth_ = width;
    bitmapHeight_ = height;
}

// Opens a frame and resets the per-frame state. The argument checks and the texture lookup come
// before inFrame_ is set, so a call they reject leaves no frame open.
void GLRenderer::beginFrame(const RenderTarget& target) {
    if (inFrame_)
        throw std::logic_error("beginFrame: a frame is already being drawn");
    if (target.width <= 0 || target.height <= 0)
        throw std::logic_error("beginFrame: the target has no pixels");
    if (target.projection.isEmpty())
        throw std::logic_error("beginFrame: the projection is empty");
    GLTexture* into = nullptr;
    if (target.kind == RenderTarget::Kind::texture) {
        into = &texture(target.texture, "beginFrame");
        contentChanged();
    }

    inFrame_ = true;
    target_ = target;
    scissors_.clear();
    stencilDepth_ = 0;
    maskDraw_ = MaskDraw::none;
    frameDraws_ = 0;
    frameError_.clear();
    blend_ = BlendMode::inherit; // nothing applied yet
    fieldOn_ = false;
    // The frame still counts as open, so the caller's draws and endFrame pair up as usual while GL
    // is left alone.
    if (released_ || contextLost_)
        return;

    try {
        switch (target.kind) {
        case RenderTarget::Kind::screen: {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            topRowFirst_ = false;
            // An empty view port means the whole window. The conditional yields a temporary
            // Rectangle, which the const reference keeps alive to the end of this case.
            const Rectangle& vp = target.viewPort.isEmpty()
                                      ? Rectangle{0, 0, double(target.width), double(target.height)}
                                      : target.viewPort;
            const long left = toPixel(vp.x), right = toPixel(vp.right());
            const long top = toPixel(vp.y), bottom = toPixel(vp.bottom());
            viewX_ = static_cast<int>(left);
            viewW_ = static_cast<int>(right - left);
            // GL measures the viewport from the bottom row. In a window 600 pixels high, a view
            // port at y 20 with height 500 has its bottom at 520, so viewY_ is 600 - 520 = 80.
            viewY_ = static_cast<int>(target.height - bottom);
            viewH_ = static_cast<int>(bottom - top);
            break;
        }
        case RenderTarget::Kind::texture:
            bindFramebufferOf(*into);
            topRowFirst_ = true;
            viewX_ = viewY_ = 0;
            viewW_ = into->layout.width;
            viewH_ = into->layout.height;
            break;
        case RenderTarget::Kind::bitmap:
            if (target.width > maxTextureSize_ || target.height > maxTextureSize_ ||
                target.width > maxRenderbufferSize_ || target.height > maxRenderbufferSize_) {
                // The message is stored rather than thrown: the frame stays open, draws do
                // nothing, and readPixels raises it where the caller expects the result.
                frameError_ = "readPixels: " + std::to_string(target.width) + " x " + std::to_string(target.height) +
                              " pixels is above the GPU's limit of " +
                              std::to_string(std::min(maxTextureSize_, maxRenderbufferSize_));
                return;
            }
            ensureBitmapBuffer(target.width, target.height);
            topRowFirst_ = true;
            viewX_ = viewY_ = 0;
            viewW_ = target.width;
            viewH_ = target.height;
            break;
        }
    } catch (...) {
        // Closes the frame again, because a caller whose beginFrame threw will not call endFrame,
        // and the next beginFrame would otherwise be refused.
        inFrame_ = false;
        throw;
    }

    // Offscreen buffers keep the picture's top row first, so that pixels read back and textures
    // drawn into come out the right way up; the window's rows run from the bottom.
    const Rectangle& p = target.projection;
    // Maps the projection onto clip space from -1 to 1. With x 0 and width 800 the scale is 0.0025
    // and the offset -1, so 0 goes to -1 and 800 to 1. For the window, a height of 600 sends y 0
    // to 1, the top, and 600 to -1; offscreen the signs are swapped.
    transform_[0] = static_cast<float>(2 / p.width);
    transform_[2] = static_cast<float>(-1 - 2 * p.x / p.width);
    if (topRowFirst_) {
        transform_[1] = static_cast<float>(2 / p.height);
        transform_[3] = static_cast<float>(-1 - 2 * p.y / p.height);
    } else {
        transform_[1] = static_cast<float>(-2 / p.height);
        transform_[3] = static_cast<float>(1 + 2 * p.y / p.height);
    }

    // glClear obeys the scissor, the colour mask and the stencil mask, so these must be reset
    // before it. It ignores the viewport and clears the whole target. The stencil is cleared even
    // when the colours are kept, as mask counting starts from zero.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glClearStencil(0);
    GLbitfield clear = GL_STENCIL_BUFFER_BIT;
    if (target.clear) {
        const Rgba c = premultiplied(target.clearColor, static_cast<float>(std::clamp(target.clearAlpha, 0.0, 1.0)));
        glClearColor(c.r, c.g, c.b, c.a);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    glClear(clear);
    glViewport(viewX_, viewY_, viewW_, viewH_);
    // Stays on for the whole frame; the mode without blending is expressed by the factors one and
    // zero.
    glEnable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    checkOperation("beginFrame");
}

void GLRenderer::applyBlend(BlendMode mode) {
    // Done before the comparison, so blend_ never holds inherit after a draw. That makes the
    // inherit set by beginFrame differ from any mode asked for, and the first batch of a frame
    // always sends its factors.
    if (mode == BlendMode::inherit)
        mode = BlendMode::normal;
    if (mode == blend_)
        return;
    blend_ = mode;
    // Colours are premultiplied, so the source factor is one where straight alpha would use alpha.
    switch (mode) {
    case BlendMode::none:
        glBlendFunc(GL_ONE, GL_ZERO);
        break;
    case BlendMode::add:
        glBlendFunc(GL_ONE, GL_ONE);
        break;
    case BlendMode::multiply:
        // The source is scaled by what is below it, and the second factor keeps the background
        // where the source is transparent: a source of alpha 0 adds nothing and leaves the target
        // at full strength.
        glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::screen:
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
        break;
    case BlendMode::erase:
        glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::below:
        // Paints only into what the target leaves transparent: over an opaque pixel the source
        // factor is 0, over an empty one it is 1.
        glBlendFunc(GL_ONE_MINUS_DST_ALPHA, GL_ONE);
        break;
    case BlendMode::inherit:
    case BlendMode::normal:
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    }
}

// Sets the stencil test and colour mask to suit maskDraw_ and stencilDepth_, and must run after
// either changes.
void GLRenderer::applyStencil() {
    // Mask shapes count pixels up on push and down on pop; content draws where the count equals
    // the depth, that is inside every open mask. EQUAL keeps overlapping triangles of one shape
    // from counting twice.
    const GLint depth = stencilDepth_;
    switch (maskDraw_) {
    case MaskDraw::none:
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        if (depth == 0) {
            glDisable(GL_STENCIL_TEST);
            return;
        }
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_EQUAL, depth, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        return;
    case MaskDraw::push:
        // Pushing at depth 1 turns the shape's pixels from 1 to 2. A second triangle over the same
        // pixel finds 2, not 1, and leaves it. Pixels outside the outer mask hold less than 1 and
        // do not pass, so nested masks intersect.
        glStencilFunc(GL_EQUAL, depth, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        break;
    case MaskDraw::pushInverted:
        // The whole target was counted up already; the shape takes its own pixels back down.
        glStencilFunc(GL_EQUAL, depth + 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
        break;
    case MaskDraw::pop:
    case MaskDraw::popInverted:
        // The depth is still that of the mask being removed, so drawing the same shape again
        // returns its pixels to the count of the enclosing mask.
        glStencilFunc(GL_EQUAL, depth, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
        break;
    }
    glEnable(GL_STENCIL_TEST);
    // Mask shapes leave their mark in the stencil alone. The case without a mask turns colour
    // writing on again.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
}

// Only the top rectangle counts; it is not intersected with the ones beneath it. It is given in
// projection units and converted with the same edge rounding as the viewport.
void GLRenderer::applyScissor() {
    if (scissors_.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const Rectangle& r = scissors_.back();
    const Rectangle& p = target_.projection;
    const double sx = viewW_ / p.width, sy = viewH_ / p.height;
    const long left = viewX_ + toPixel((r.x - p.x) * sx);
    const long right = viewX_ + toPixel((r.right() - p.x) * sx);
    const long top = toPixel((r.y - p.y) * sy), bottom = toPixel((r.bottom() - p.y) * sy);
    long y0, y1;
    if (topRowFirst_) {
        y0 = viewY_ + top;
        y1 = viewY_ + bottom;
    } else {
        // The window counts rows from the bottom, so top and bottom trade places. With viewY_ 80,
        // viewH_ 500 and a clip from 20 to 120 pixels below the view's top, y0 is 460 and y1 is
        // 560. The maximum with zero below is needed because GL rejects negative sizes.
        y0 = viewY_ + viewH_ - bottom;
        y1 = viewY_ + viewH_ - top;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(left), static_cast<GLint>(y0), static_cast<GLsizei>(std::max(0L, right - left)),
              static_cast<GLsizei>(std::max(0L, y1 - y0)));
}

// Holds for the textured batches that follow, until it is called with null or a new frame begins.
// The parameters are copied, so the pointer need not outlive the call.
void GLRenderer::setDistanceField(const Params* params) {
    fieldOn_ = params != nullptr;
    if (params)
        fieldParams_ = *params;
}

// Uniforms go to the program in use, so fieldProgram_ must be current already. The scale takes in
// the view and projection as well as the glyph size, which keeps the edge about equally soft on
// screen at any zoom.
void GLRenderer::applyDistanceField() {
    const Params& f = fieldParams_;
    const Rectangle& p = target_.projection;
    // The geometric mean of both axes stands in for one scale when they are stretched differently:
    // 2 across and 8 down count as 4.
    const double pixelsPerPoint = std::sqrt(viewW_ / p.width * (viewH_ / p.height));
    const double perTexel = pixelsPerPoint * f.pointsPerTexel;
    // smoothstep needs its edges apart: a softness of zero is as hard an edge as the field allows.
    constexpr float kHardest = 1.0f / 1024;
    // The softness is divided by the pixels each texel covers: 0.25 at 4 pixels per texel becomes
    // 0.0625, a narrower ramp in the field for larger glyphs. A scale of zero would divide by
    // zero, so the softness is then taken as it is.
    const float s = std::max(kHardest, perTexel > 0 ? static_cast<float>(f.softness / perTexel) : f.softness);
    const float outerS = std::max(f.outerSoftness, s);
    const bool effect = f.mode != Params::Mode::basic;
    // In basic mode the zero opacity blanks the premultiplied outer colour, so the shader needs no
    // switch for effects.
    const float a = effect ? std::clamp(f.outerAlpha, 0.0f, 1.0f) : 0.0f;
    const bool shadow = f.mode == Params::Mode::dropShadow;
    glUniform1f(fieldProgram_.threshold, f.threshold);
    glUniform1f(fieldProgram_.softness, s);
    glUniform1f(fieldProgram_.outerThreshold, f.outerThreshold);
    glUniform1f(fieldProgram_.outerSoftness, outerS);
    const Rgba outer = premultiplied(f.outerColor, a);
    glUniform4f(fieldProgram_.outerColor, outer.r, outer.g, outer.b, outer.a);
    glUniform2f(fieldProgram_.shadowOffset, shadow ? f.shadowOffsetU : 0.0f, shadow ? f.shadowOffsetV : 0.0f);
}

// Expects the program's other uniforms to be set. Vertices and indices are copied into the two
// shared buffers on each call, so the caller's arrays are free again on return. Indices are 16
// bits wide, which limits a batch to 65536 addressable vertices.
void GLRenderer::submit(const DrawVertex* vertices, std::size_t numVertices, const std::uint16_t* indices,
                        std::size_t numIndices, const Program& program) {
    glUseProgram(program.id);
    glUniform4fv(program.transform, 1, transform_);
    // The buffer must be bound before the attribute pointers are set: each pointer refers to the
    // buffer bound at that moment, and its last argument is an offset into it.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(numVertices * sizeof(DrawVertex)), vertices, GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(numIndices * sizeof(std::uint16_t)), indices,
                 GL_STREAM_DRAW);
    constexpr auto stride = static_cast<GLsizei>(sizeof(DrawVertex));
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(DrawVertex, x)));
    glEnableVertexAttribArray(kTexCoord);
    glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(DrawVertex, u)));
    glEnableVertexAttribArray(kColor);
    // Colour bytes are normalised, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(DrawVertex, r)));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(numIndices), GL_UNSIGNED_SHORT, nullptr);
}

void GLRenderer::drawBatch(const DrawBatch& batch) {
    if (!inFrame_)
        throw std::logic_error("drawBatch: outside a frame");
    // Looked up before the early returns, so an unknown handle is reported even when nothing would
    // be drawn. A handle of zero means an untextured batch.
    GLTexture* t = batch.texture ? &texture(batch.texture, "drawBatch") : nullptr;
    if (released_ || contextLost_ || !frameError_.empty())
        return;
    // Taking an inverted mask away needs no shape: the whole target was counted down already.
    if (maskDraw_ == MaskDraw::popInverted)
        return;
    if (batch.numIndices == 0 || batch.numVertices == 0)
        return;
    // The distance field wins over a colour matrix, and both the field and the plain programs
    // ignore one. Mask shapes skip the matrix too, so their transparent pixels are judged by the
    // unfiltered alpha. An untextured batch ignores the distance field.
    const bool field = t && fieldOn_;
    const bool filtered = batch.colorMatrix && !field && maskDraw_ == MaskDraw::none;
    const Program& program = filtered ? matrixProgram_ : field ? fieldProgram_ : t ? textured_ : plain_;
    if (t) {
        glBindTexture(GL_TEXTURE_2D, t->name);
        applyTextureState(*t, batch.smoothing, batch.repeat);
    }
    applyBlend(batch.blendMode);
    // Needed before the uniforms below, which act on the current program.
    glUseProgram(program.id);
    if (field)
        applyDistanceField();
    if (filtered) {
        // GLSL matrices are column-major.
        const auto& m = batch.colorMatrix->m;
        // The source has four rows of five, the fifth value being the offset. Row 1, column 2 is
        // m[7] and goes to columns[9]; the offsets at 4, 9, 14 and 19 go to uOffset. ES 2 does not
        // transpose in glUniformMatrix4fv, so it is done here.
        float columns[16];
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col)
                columns[col * 4 + row] = m[row * 5 + col];
        glUniformMatrix4fv(program.matrix, 1, GL_FALSE, columns);
        glUniform4f(program.offset, m[4], m[9], m[14], m[19]);
        glUniform1f(program.textured, t ? 1.0f : 0.0f);
    }
    glUniform1f(program.straight, batch.premultipliedAlpha ? 0.0f : 1.0f);
    // Ordinary content keeps even its transparent pixels. A mask shape drops them, as a pixel that
    // survives would change the stencil count whatever its alpha.
    glUniform1f(program.alphaTest, maskDraw_ == MaskDraw::none ? -1.0f : 0.0f);
    submit(batch.vertices, batch.numVertices, batch.indices, batch.numIndices, program);
    ++frameDraws_;
    checkOperation("drawBatch");
}

void GLRenderer::pushScissor(const Rectangle& rect) {
    if (!inFrame_)
        throw std::logic_error("pushScissor: outside a frame");
    // Kept even while nothing is drawn, so that a later popScissor still finds its partner.
    scissors_.push_back(rect);
    if (!released_ && !contextLost_ && frameError_.empty()) {
        applyScissor();
        checkOperation("pushScissor");
    }
}

void GLRenderer::popScissor() {
    if (scissors_.empty())
        throw std::logic_error("popScissor: no scissor to pop");
    scissors_.pop_back();
    // Restores the enclosing rectangle, or turns the scissor off after the last one.
    if (!released_ && !contextLost_ && frameError_.empty()) {
        applyScissor();
        checkOperation("popScissor");
    }
}

// Covers the projection, and so the whole viewport, with two triangles. The caller sets the
// stencil operation and masks the colours, since the quad itself is opaque black and would
// otherwise show.
void GLRenderer::drawTargetQuad() {
    const Rectangle& p = target_.projection;
    const float l = static_cast<float>(p.x), t = static_cast<float>(p.y);
    const float r = static_cast<float>(p.right()), b = static_cast<float>(p.bottom());
    const DrawVertex quad[4] = {
        {l, t, 0, 0, 0, 0, 0, 255}, {r, t, 0, 0, 0, 0, 0, 255}, {l, b, 0, 0, 0, 0, 0, 255}, {r, b, 0, 0, 0, 0, 0, 255}};
    const std::uint16_t indices[6] = {0, 1, 2, 1, 3, 2};
    glUseProgram(plain_.id);
    glUniform1f(plain_.straight, 0.0f);
    // Keeps every pixel, because the quad is there to change the stencil count.
    glUniform1f(plain_.alphaTest, -1.0f);
    submit(quad, 4, indices, 6, plain_);
}

// Opens the drawing of a mask shape; the batches up to endMask then write the stencil. To pop a
// mask, its shape must be drawn again with the same inverted setting as the push, otherwise the
// counts do not return to the former depth.
void GLRenderer::beginMask(MaskStep step, bool inverted) {
    if (!inFrame_)
        throw std::logic_error("beginMask: outside a frame");
    if (maskDraw_ != MaskDraw::none)
        throw std::logic_error("beginMask: a mask is already being drawn");
    if (step == MaskStep::pop && stencilDepth_ == 0)
        throw std::logic_error("beginMask: no mask to pop");
    // The stencil has 8 bits, so 255 is the highest count. One more push would saturate and the
    // new mask could not be told from the old.
    if (step == MaskStep::push && stencilDepth_ == 255)
        throw std::logic_error("beginMask: masks nest too deep");
    // The checks above and the state change below happen regardless, so misuse is reported the
    // same way with or without a working context.
    const bool drawing = !released_ && !contextLost_ && frameError_.empty();
    // Pushing at depth 0 first raises every pixel to 1, then the shape lowers its own to 0.
    // Content tested against depth 1 lands outside the shape. Popping lowers the remaining 1s to
    // 0.
    if (inverted && drawing) {
        // An inverted mask counts up everything inside the open masks, then (push) the shape
        // takes its pixels back; popping counts the rest back down.
        glEnable(GL_STENCIL_TEST);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glStencilFunc(GL_EQUAL, stencilDepth_, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, step == MaskStep::push ? GL_INCR : GL_DECR);
        drawTargetQuad();
    }
    if (step == MaskStep::push) {
        maskDraw_ = inverted ? MaskDraw::pushInverted : MaskDraw::push;
    } else {
        maskDraw_ = inverted ? MaskDraw::popInverted : MaskDraw::pop;
    }
    if (drawing) {
        applyStencil();
        checkOperation("beginMask");
    }
}

void GLRenderer::endMask() {
    if (maskDraw_ == MaskDraw::none)
        throw std::logic_error("endMask: no mask is being drawn");
    // The depth moves only now, after the shape is drawn, because the stencil functions used for
    // the shape compare with the old value. applyStencil below then sets the test for content at
    // the new depth.
    if (maskDraw_ == MaskDraw::push || maskDraw_ == MaskDraw::pushInverted) {
        ++stencilDepth_;
    } else {
        --stencilDepth_;
    }
    maskDraw_ = MaskDraw::none;
    if (!released_ && !contextLost_ && frameError_.empty()) {
        applyStencil();
        checkOperation("endMask");
    }
}

// Must come between beginFrame and endFrame, while the bitmap's framebuffer is still bound. Row 0
// is the top of the picture there, so no flip is needed.
void GLRenderer::readPixels(BitmapData& out) {
    if (!inFrame_ || target_.kind != RenderTarget::Kind::bitmap)
        throw std::logic_error("readPixels: not drawing into a bitmap");
    if (!frameError_.empty())
        throw std::runtime_error(frameError_);
    if (released_ || contextLost_)
        throw std::runtime_error("readPixels: the GPU context is lost");
    const auto w = static_cast<std::uint32_t>(target_.width), h = static_cast<std::uint32_t>(target_.height);
    out.width = w;
    out.height = h;
    out.rgba.resize(std::size_t{w} * h * 4);
    glReadPixels(0, 0, static_cast<GLsizei>(w), static_cast<GLsizei>(h), GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    checkErrors();
    // The buffer holds premultiplied colours; bitmaps are straight.
    std::uint8_t* p = out.rgba.data();
    for (std::size_t i = 0, n = out.rgba.size(); i < n; i += 4) {
        const unsigned a = p[i + 3];
        if (a == 255)
            continue;
        if (a == 0) {
            // Alpha 0 leaves no colour to recover and would divide by zero, so the pixel becomes
            // plain zero. Opaque pixels, handled above, are the same in both forms.
            p[i] = p[i + 1] = p[i + 2] = 0;
            continue;
        }
        // Half the alpha is added to round. A stored 100 at alpha 127 gives (25500 + 63) / 127 =
        // 201, close to the 200 it may have come from, as 8 bits lose some precision. Additive
        // blending can leave a colour above its alpha, hence the cap: 200 at alpha 100 would give
        // 510.
        for (int k = 0; k < 3; ++k)
            p[i + k] = static_cast<std::uint8_t>(std::min(255u, (p[i + k] * 255u + a / 2) / a));
    }
}

void GLRenderer::endFrame() {
    if (!inFrame_)
        throw std::logic_error("endFrame: no frame is being drawn");
    // Cleared first, so that a throw further down still leaves the renderer ready for a new
    // beginFrame.
    inFrame_ = false;
    lastFrameDraws_ = frameDraws_;
    // Taken before the reset below, which lets the frame be closed properly before the imbalance
    // is reported.
    const bool open = stencilDepth_ != 0 || !scissors_.empty() || maskDraw_ != MaskDraw::none;
    scissors_.clear();
    stencilDepth_ = 0;
    maskDraw_ = MaskDraw::none;
    if (!released_ && !contextLost_) {
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_STENCIL_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // Returns to the window's framebuffer, so GL work between frames does not land in the
        // texture or bitmap.
        if (target_.kind != RenderTarget::Kind::screen)
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        checkErrors();
        // Only the window is presented. The context is tested again because checkErrors may just
        // have found it lost, and it does so without throwing.
        if (target_.kind == RenderTarget::Kind::screen && present_ && !contextLost_)
            present_();
    }
    if (open)
        throw std::logic_error("endFrame: masks were left open");
}

} // namespace rt
