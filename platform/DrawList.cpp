/*
 * Records operations in one buffer and their texts in another, both reserved by the constructor.
 * The adding methods check no room themselves, so Full has to be asked before each, or a buffer
 * may reallocate. Clear empties both but keeps their memory.
 */
#include "platform/DrawList.h"

#include <algorithm>
#include <cstring>

namespace Platform {

DrawList::DrawList(std::size_t operations, std::size_t textBytes) : operationRoom_(operations), textRoom_(textBytes) {
    operations_.reserve(operations);
    text_.reserve(textBytes);
}

void DrawList::Clear(unsigned pictures) {
    operations_.clear();
    text_.clear();
    pictures_ = pictures;
}

bool DrawList::Full(std::size_t textBytes) const {
    return operations_.size() >= operationRoom_ || text_.size() + textBytes > textRoom_;
}

void DrawList::Add(const DrawOperation& operation) { operations_.push_back(operation); }

void DrawList::AddText(DrawOperation operation, const char* text) {
    const std::size_t length = std::strlen(text);
    operation.textStart = static_cast<int>(text_.size());
    operation.textLength = static_cast<int>(length);
    // The terminating zero is copied too, so Text can return a C string: "abc" stored at 10 fills
    // 10 to 13.
    text_.insert(text_.end(), text, text + length + 1);
    operations_.push_back(operation);
}

bool DrawList::SamePicture(const DrawList& other) const {
    // Operations hold only offsets and lengths, so equal ones may still differ in their
    // characters.
    return pictures_ == other.pictures_ && operations_ == other.operations_ && text_ == other.text_;
}

void DrawList::CopyFrom(const DrawList& other) {
    const std::size_t operations = std::min(other.operations_.size(), operationRoom_);
    const std::size_t text = std::min(other.text_.size(), textRoom_);
    operations_.assign(other.operations_.begin(), other.operations_.begin() + static_cast<long>(operations));
    text_.assign(other.text_.begin(), other.text_.begin() + static_cast<long>(text));
    pictures_ = other.pictures_;
}

}  // namespace Platform
