#pragma once
// Where the town is drawn: the camera of the play screen. Drawing state only: nothing of the
// game reads it, so a game plays the same whatever it shows.
//   centred: the sleigh in the middle of the view (a little below), the map's edges kept;
//   lead: the sleigh sits towards the front of the view in its flying direction, a quarter of
//         the view's width off the middle, so the stretch behind it, where its drops fall and
//         its bombs explode, is in view; when it turns, the view glides to the other side over
//         GlideFrames frames (eased), and stops at the map's edges as the centred one does.
#include "framework/FrameClock.h"
#include "world/Stage.h"

namespace Scene {

struct CameraFrame {
    int viewWidth = 0;   // the picture
    int viewHeight = 0;
    int mapWidth = 0;    // the town, in pixels
    int mapHeight = 0;
    int margin = 0;      // pixels of the map's edge kept off the view
    int sleighX = 0;     // the sleigh in the town, in pixels
    int sleighY = 0;
    bool facingLeft = false;
    int frame = 0;       // the scene's frame count: gliding goes by frames, drawn or not
};

class PlayCamera {
public:
    static constexpr int GlideFrames = Framework::FramesInGameSeconds(1);  // a turn's glide from one side to the other
    static constexpr int SleighBelowMiddle = 16;  // centred: the sleigh this far below the middle
    static constexpr int SleighTopRoom = 72;     // lead: the sleigh at least this far below the top

    explicit PlayCamera(bool leads = true) : leads_(leads) {}
    void SetLeads(bool leads) { leads_ = leads; }
    bool Leads() const { return leads_; }

    // The world-to-picture offset for this frame; the glide moves on by the frames since the
    // last call (none on the first: the view starts settled on the sleigh's side).
    Game::ScreenOffset Place(const CameraFrame& frame);

    // The sleigh's distance right of the view's middle, in pixels, at a glide position
    // (-GlideFrames: all the way for flying left .. GlideFrames: for flying right; a turn moves
    // it two a frame).
    static int LeadAt(int viewWidth, int glide);

private:
    bool leads_;
    bool placed_ = false;
    int glide_ = 0;
    int lastFrame_ = 0;
};

}  // namespace Scene
