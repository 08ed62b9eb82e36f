#include "scenes/PlayView.h"

#include <algorithm>

#include "platform/Platform.h"

namespace Scene {

PlayView PlayView::OfSize(int width, int height, int classicWidth) {
    PlayView view;
    view.width = width;
    view.height = height;
    view.panelLeft = width > classicWidth ? (width - classicWidth) / 2 : 0;
    view.fillWidth = width;
    return view;
}

int DisplayPercent(int textSize, int cssPercent, int width, int height) {
    const bool small = cssPercent > 0 && 16 * cssPercent < 12 * 100;
    const bool larger = textSize == 2 || (textSize != 1 && small);
    if (!larger) return 100;
    int percent = LargerDisplayPercent;
    percent = std::min(percent, width * 100 / (DisplayLeastWidth + DisplayRightMargin));
    percent = std::min(percent, height * 100 / DisplayLeastHeight);
    return std::max(percent, 100);
}

PlayView DisplayView(const PlayView& picture, int percent, int classicWidth) {
    if (percent == 100) return picture;
    PlayView display = PlayView::OfSize(picture.width * 100 / percent - DisplayRightMargin,
                                        picture.height * 100 / percent, classicWidth);
    display.fillWidth = (picture.width * 100 + percent - 1) / percent;
    return display;
}

PlayView PlayView::Current(int classicWidth) {
    const Platform::ViewSize picture = Platform::PictureSize();
    return OfSize(picture.width, picture.height, classicWidth);
}

}  // namespace Scene
