#pragma once
// Whether OpenGL on this display runs on a graphics card, asked in a child process. An emulator
// (Mesa's llvmpipe) loaded to find out stays in a process for good (LLVM cannot be unloaded:
// forty megabytes resident); in the child it ends with the child.

namespace Platform {

enum class OpenGlKind {
    Card,       // a graphics card draws
    Processor,  // emulated on the processor
    Unknown,    // no answer (no OpenGL, no child, or no answer in time)
};

// Whether the renderer's name (GL_RENDERER) is one of an emulator.
bool IsEmulatedOpenGl(const char* rendererName);

// Made in a child of this process, before this process opens its own display; waits at most
// `timeoutMs` for the answer.
OpenGlKind ProbeOpenGlInChild(int timeoutMs);

}  // namespace Platform
