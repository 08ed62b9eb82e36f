#include "platform/sdl/SdlOpenGlProbe.h"

#include <SDL.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <initializer_list>

namespace Platform {
namespace {

#if !defined(__EMSCRIPTEN__)
constexpr unsigned int kGlRenderer = 0x1F01;  // glGetString's name of the renderer

// The child: a hidden window with an OpenGL context, its renderer's name judged, one byte
// written; it ends without running anything of the program's own shut-down.
[[noreturn]] void AnswerInChild(int answerFd) {
    char answer = 'u';
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
        using GetString = const unsigned char* (*)(unsigned int);
        auto getString = context != nullptr ? reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")) : nullptr;
        const char* name = getString != nullptr ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
        if (name != nullptr) answer = IsEmulatedOpenGl(name) ? 'p' : 'c';
    }
    const ssize_t written = ::write(answerFd, &answer, 1);
    (void)written;
    ::_exit(0);
}
#endif

}  // namespace

bool IsEmulatedOpenGl(const char* rendererName) {
    if (rendererName == nullptr) return false;
    for (const char* emulated : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"}) {
        if (SDL_strstr(rendererName, emulated) != nullptr) return true;
    }
    return false;
}

OpenGlKind ProbeOpenGlInChild(int timeoutMs) {
#if defined(__EMSCRIPTEN__)
    (void)timeoutMs;
    return OpenGlKind::Unknown;  // a page has no processes to spare, and never asks
#else
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return OpenGlKind::Unknown;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        AnswerInChild(fds[1]);
    }
    ::close(fds[1]);
    char answer = 'u';
    if (child > 0) {
        pollfd wait{fds[0], POLLIN, 0};
        if (::poll(&wait, 1, timeoutMs) != 1 || ::read(fds[0], &answer, 1) != 1) answer = 'u';
        if (answer == 'u') ::kill(child, SIGKILL);  // stuck (a display that does not answer)
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    ::close(fds[0]);
    return answer == 'c' ? OpenGlKind::Card : answer == 'p' ? OpenGlKind::Processor : OpenGlKind::Unknown;
#endif
}

}  // namespace Platform
