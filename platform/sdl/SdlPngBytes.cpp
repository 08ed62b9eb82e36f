/*
 * Has SDL_image write a PNG into the caller's vector through an SDL stream whose callbacks work on
 * a Sink. EncodePng builds the stream and hands it to the encoder; SinkWrite grows the vector and
 * SinkSeek moves the position where the next write starts. The Sink lives on EncodePng's stack, so
 * the stream must not outlive that call.
 */
#include "platform/sdl/SdlPngBytes.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace Platform {
namespace {

// An SDL stream that appends to a byte vector (SDL's own memory streams have a fixed size).
struct Sink {
    std::vector<std::uint8_t>* bytes;
    std::size_t position;
};

Sink& SinkOf(SDL_RWops* stream) { return *static_cast<Sink*>(stream->hidden.unknown.data1); }

Sint64 SinkSize(SDL_RWops* stream) { return static_cast<Sint64>(SinkOf(stream).bytes->size()); }

Sint64 SinkSeek(SDL_RWops* stream, Sint64 offset, int whence) {
    Sink& sink = SinkOf(stream);
    const Sint64 base = whence == RW_SEEK_SET   ? 0
                        : whence == RW_SEEK_CUR ? static_cast<Sint64>(sink.position)
                                                : static_cast<Sint64>(sink.bytes->size());
    // SDL_SetError returns -1, the failure value of a seek; the position stays as it was.
    if (base + offset < 0) return SDL_SetError("seek before the start");
    sink.position = static_cast<std::size_t>(base + offset);
    return static_cast<Sint64>(sink.position);
}

size_t SinkRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t SinkWrite(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    Sink& sink = SinkOf(stream);
    const std::size_t total = size * count;
    // The vector only grows: a write over existing bytes replaces them, and one after a seek past
    // the end leaves zeros in the gap.
    if (sink.bytes->size() < sink.position + total) sink.bytes->resize(sink.position + total);
    if (total > 0) std::memcpy(sink.bytes->data() + sink.position, data, total);
    sink.position += total;
    return count;
}

int SinkClose(SDL_RWops* stream) {
    // Frees the stream object alone; the bytes stay with the caller.
    SDL_FreeRW(stream);
    return 0;
}

}  // namespace

bool EncodePng(SDL_Surface* surface, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    Sink sink {&bytes, 0};
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr) return false;
    stream->size = SinkSize;
    stream->seek = SinkSeek;
    stream->read = SinkRead;
    stream->write = SinkWrite;
    stream->close = SinkClose;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &sink;
    // The final 1 makes the encoder close the stream, which runs SinkClose.
    return IMG_SavePNG_RW(surface, stream, 1) == 0 && !bytes.empty();
}

}  // namespace Platform
