/*
 * Makes the view from the platform's picture size and centres the classic-width panels: 1920 over
 * 1024 gives a panelLeft of 448, a narrower picture 0.
 */
#include "scenes/PlayView.h"

#include "platform/Platform.h"

namespace Scene {

PlayView PlayView::OfSize(int width, int height, int classicWidth) {
    PlayView view;
    view.width = width;
    view.height = height;
    view.panelLeft = width > classicWidth ? (width - classicWidth) / 2 : 0;
    return view;
}

PlayView PlayView::Current(int classicWidth) {
    const Platform::ViewSize picture = Platform::PictureSize();
    return OfSize(picture.width, picture.height, classicWidth);
}

}  // namespace Scene
