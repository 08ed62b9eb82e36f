#pragma once
// A frame's drawing, kept as a list of operations until the picture is needed (shown, read or
// saved). The list that made the canvas is kept too: a frame that asks for the very same
// operations, on the same pictures, would draw the very same pixels, so it need not be drawn
// again nor handed to the window. Both lists and the text they hold are made once, at start:
// recording never allocates. A frame with more operations or text than they hold is drawn as
// it comes (see Full).
#include <cstdint>
#include <vector>

#include "platform/Backend.h"

namespace Platform {

struct DrawOperation {
    enum class Kind : std::uint8_t { Image, Rect, Circle, Line, Text };
    Kind kind = Kind::Image;
    bool flag1 = false;  // image: transparent; rect, circle: filled
    bool flag2 = false;  // image: mirrored
    DrawState state;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // image: x, y; circle: x, y, radius; line: x2, y2, thickness in `size`
    int size = 0;                        // image: handle; line: thickness; text: font size
    std::uint32_t color = 0;
    double scale = 0, angle = 0;
    int textStart = 0, textLength = 0;   // text: its characters in the list's text

    bool operator==(const DrawOperation& other) const = default;
};

class DrawList {
public:
    DrawList(std::size_t operations, std::size_t textBytes);

    void Clear(unsigned pictures);  // a new frame on pictures of this generation
    bool Full(std::size_t textBytes) const;
    void Add(const DrawOperation& operation);             // Full(0) must be false
    void AddText(DrawOperation operation, const char* text);  // Full(strlen(text) + 1) must be false
    const std::vector<DrawOperation>& Operations() const { return operations_; }
    const char* Text(const DrawOperation& operation) const { return text_.data() + operation.textStart; }
    bool SamePicture(const DrawList& other) const;  // same operations, texts and pictures
    void CopyFrom(const DrawList& other);           // within the room made at start

private:
    std::vector<DrawOperation> operations_;
    std::vector<char> text_;
    std::size_t operationRoom_;
    std::size_t textRoom_;
    unsigned pictures_ = 0;
};

}  // namespace Platform
