// Which machine each kind is. A new backend (the web build's, say) is one more row here and
// one more kind in Platform.h; the operations stay as they are.
#include <memory>

#include "platform/Backend.h"
#include "platform/RecordingBackend.h"
#include "platform/sdl/SdlBackends.h"

namespace Platform {

namespace {

std::unique_ptr<SystemBackend> Window() { return CreateSdlSystem(false); }
std::unique_ptr<SystemBackend> Headless() { return CreateSdlSystem(true); }

struct Entry {
    BackendKind kind;
    std::unique_ptr<SystemBackend> (*create)();
};

constexpr Entry kCatalog[] = {
    {BackendKind::Window, &Window},
    {BackendKind::Headless, &Headless},
    {BackendKind::Recording, &Recording::CreateSystem},
};

}  // namespace

std::unique_ptr<SystemBackend> CreateSystem(BackendKind kind) {
    for (const Entry& entry : kCatalog) {
        if (entry.kind == kind) return entry.create();
    }
    return Window();
}

}  // namespace Platform
