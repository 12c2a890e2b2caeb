// The drawing surface of the JVM start-up test: an EGL pbuffer with a GL ES 2 context on Mesa, made current on the
// calling thread as the phone's renderer thread has it, and a look at what was drawn into it.

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <jni.h>

#include <vector>

namespace {

struct Surface
{
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLConfig config = nullptr;
    EGLSurface surface = EGL_NO_SURFACE;
    EGLContext context = EGL_NO_CONTEXT;
    int width = 0, height = 0;
};

Surface g_surface;

EGLDisplay openDisplay()
{
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay display = EGL_NO_DISPLAY;
    if (getPlatformDisplay)
        display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY)
        display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    return display;
}

bool makeContext()
{
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    const EGLint surfaceAttributes[] = {EGL_WIDTH, g_surface.width, EGL_HEIGHT, g_surface.height, EGL_NONE};
    g_surface.surface = eglCreatePbufferSurface(g_surface.display, g_surface.config, surfaceAttributes);
    g_surface.context = eglCreateContext(g_surface.display, g_surface.config, EGL_NO_CONTEXT, contextAttributes);
    return g_surface.surface != EGL_NO_SURFACE && g_surface.context != EGL_NO_CONTEXT &&
           eglMakeCurrent(g_surface.display, g_surface.surface, g_surface.surface, g_surface.context);
}

void dropContext()
{
    eglMakeCurrent(g_surface.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (g_surface.context != EGL_NO_CONTEXT)
        eglDestroyContext(g_surface.display, g_surface.context);
    if (g_surface.surface != EGL_NO_SURFACE)
        eglDestroySurface(g_surface.display, g_surface.surface);
    g_surface.context = EGL_NO_CONTEXT;
    g_surface.surface = EGL_NO_SURFACE;
}

} // namespace

extern "C" {

JNIEXPORT jboolean JNICALL Java_com_tessarion_TestSurface_open(JNIEnv*, jclass, jint width, jint height)
{
    g_surface.width = width;
    g_surface.height = height;
    g_surface.display = openDisplay();
    if (g_surface.display == EGL_NO_DISPLAY || !eglInitialize(g_surface.display, nullptr, nullptr))
        return JNI_FALSE;
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint wanted[] = {EGL_SURFACE_TYPE,
                             EGL_PBUFFER_BIT,
                             EGL_RENDERABLE_TYPE,
                             EGL_OPENGL_ES2_BIT,
                             EGL_RED_SIZE,
                             8,
                             EGL_GREEN_SIZE,
                             8,
                             EGL_BLUE_SIZE,
                             8,
                             EGL_ALPHA_SIZE,
                             8,
                             EGL_NONE};
    EGLint found = 0;
    if (!eglChooseConfig(g_surface.display, wanted, &g_surface.config, 1, &found) || found < 1)
        return JNI_FALSE;
    return makeContext() ? JNI_TRUE : JNI_FALSE;
}

/// Throws the context away and makes a new one, as a phone does when the activity's surface comes back.
JNIEXPORT jboolean JNICALL Java_com_tessarion_TestSurface_recreate(JNIEnv*, jclass)
{
    dropContext();
    return makeContext() ? JNI_TRUE : JNI_FALSE;
}

/// How many of a grid of 16 by 16 sample points of the last frame are not black.
JNIEXPORT jint JNICALL Java_com_tessarion_TestSurface_litSamples(JNIEnv*, jclass)
{
    std::vector<unsigned char> pixels(static_cast<size_t>(g_surface.width) * g_surface.height * 4);
    glReadPixels(0, 0, g_surface.width, g_surface.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    int lit = 0;
    for (int j = 0; j < 16; ++j) {
        for (int i = 0; i < 16; ++i) {
            const int x = (2 * i + 1) * g_surface.width / 32, y = (2 * j + 1) * g_surface.height / 32;
            const unsigned char* p = &pixels[(static_cast<size_t>(y) * g_surface.width + x) * 4];
            if (p[0] > 8 || p[1] > 8 || p[2] > 8)
                ++lit;
        }
    }
    return lit;
}

/// The colour of the last frame at a pixel counted from the top left, as 0xRRGGBB.
JNIEXPORT jint JNICALL Java_com_tessarion_TestSurface_pixel(JNIEnv*, jclass, jint x, jint yFromTop)
{
    unsigned char p[4] = {};
    glReadPixels(x, g_surface.height - 1 - yFromTop, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return (p[0] << 16) | (p[1] << 8) | p[2];
}

JNIEXPORT void JNICALL Java_com_tessarion_TestSurface_close(JNIEnv*, jclass)
{
    dropContext();
    eglTerminate(g_surface.display);
}

} // extern "C"
