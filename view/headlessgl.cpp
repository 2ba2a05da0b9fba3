/*
 * Sets up desktop OpenGL through EGL with no surface at all: picks a display, starts it, checks
 * that a context can be current without a surface, then makes one and makes it current. Each
 * handle is stored as soon as it is won, so the destructor can undo a create that stopped halfway
 * as well as a finished one.
 */
#include "headlessgl.h"

#include <QCoreApplication>

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

namespace
{

// The texts' translation context, named so that lupdate finds the tr() calls
// of these free functions as well.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(HeadlessGl)
};

// Matches whole names only, since one extension's name can begin another's: EGL_KHR_image is not
// found in a list holding just EGL_KHR_image_base. A null list, which EGL gives for a failed
// query, counts as holding no names.
bool hasExtension(const char* list, const char* name)
{
    if (!list)
        return false;
    const std::size_t length = std::strlen(name);
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + 1, name))
        if ((p == list || p[-1] == ' ') && (p[length] == ' ' || p[length] == '\0'))
            return true;
    return false;
}

EGLDisplay surfacelessDisplay()
{
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay) {
            EGLDisplay display =
                getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            if (display != EGL_NO_DISPLAY)
                return display;
        }
    }
    return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

} // namespace

HeadlessGl::~HeadlessGl()
{
    if (!display)
        return;
    // A context that is still current is not destroyed until it is released, so it is released
    // first.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context)
        eglDestroyContext(display, context);
    eglTerminate(display);
}

bool HeadlessGl::create(QString* problem)
{
    EGLDisplay eglDisplay = surfacelessDisplay();
    EGLint major = 0;
    EGLint minor = 0;
    if (eglDisplay == EGL_NO_DISPLAY || !eglInitialize(eglDisplay, &major, &minor)) {
        *problem = Text::tr("EGL could not be started for drawing without a display.");
        return false;
    }
    display = eglDisplay;
    const char* extensions = eglQueryString(eglDisplay, EGL_EXTENSIONS);
    // eglBindAPI goes before eglCreateContext, which makes a context for the API bound at the
    // time, OpenGL ES unless told otherwise.
    if (!hasExtension(extensions, "EGL_KHR_surfaceless_context") || !eglBindAPI(EGL_OPENGL_API)) {
        *problem = Text::tr("EGL here cannot draw desktop OpenGL without a window.");
        return false;
    }

    // The view's calls are fixed-function: a compatibility profile.
    EGLConfig config = nullptr;
    // Stays 0 where the extension lets a context go without a config; a null config is then passed
    // below.
    EGLint configs = 0;
    const EGLint wanted[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    if (!hasExtension(extensions, "EGL_KHR_no_config_context"))
        eglChooseConfig(eglDisplay, wanted, &config, 1, &configs);
    const EGLint attributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                 EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
    EGLContext eglContext = eglCreateContext(eglDisplay, configs ? config : EGLConfig(nullptr),
                                             EGL_NO_CONTEXT, attributes);
    if (eglContext == EGL_NO_CONTEXT) {
        *problem = Text::tr("EGL could not make a compatibility-profile OpenGL context.");
        return false;
    }
    context = eglContext;
    if (!eglMakeCurrent(eglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, eglContext)) {
        *problem = Text::tr("EGL could not make its OpenGL context current without a surface.");
        return false;
    }
    return true;
}
