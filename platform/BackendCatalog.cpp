// Which backend each kind is. A new backend (the web build's, say) is one more row here and
// one more kind in Platform.h; the facade stays as it is.
#include <memory>

#include "platform/DeviceHost.h"
#include "platform/PlatformBackend.h"
#include "platform/RecordingBackend.h"
#include "platform/sdl/SdlBackends.h"

namespace Platform {

namespace {

std::unique_ptr<PlatformBackend> Window() { return std::make_unique<DeviceHost>(CreateSdlSystem(false)); }
std::unique_ptr<PlatformBackend> Headless() { return std::make_unique<DeviceHost>(CreateSdlSystem(true)); }

struct Entry {
    BackendKind kind;
    std::unique_ptr<PlatformBackend> (*create)();
};

constexpr Entry kCatalog[] = {
    {BackendKind::Window, &Window},
    {BackendKind::Headless, &Headless},
    {BackendKind::Recording, &Recording::CreateBackend},
};

}  // namespace

std::unique_ptr<PlatformBackend> CreatePlatformBackend(BackendKind kind) {
    for (const Entry& entry : kCatalog) {
        if (entry.kind == kind) return entry.create();
    }
    return Window();
}

}  // namespace Platform
