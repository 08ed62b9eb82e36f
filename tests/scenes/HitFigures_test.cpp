// The figures of hits: merged when alike, stacked clear of each other, outlined, and waiting at
// the screen's edge with an arrow when the hit is out of view.
#include "scenes/HitFigures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "scenes/SceneFixture.h"
#include "world/Person.h"

namespace SceneTests {
namespace {

using Figures = Scene::HitFigures;

// Right and bottom lie one past the last pixel, so a box from 10 to 20 and one from 20 to 30 touch
// without overlapping.
struct Box {
    int left, top, right, bottom;
};

// Where each active figure stands now, in the world, as its texts are laid out.
std::vector<Box> Boxes(const Figures& figures) {
    std::vector<Box> boxes;
    for (int i = 0; i < Figures::Capacity; ++i) {
        const Figures::Figure& f = figures.At(i);
        if (!f.active) continue;
        // The top lies half the age above f.y, rounded down: ages 8 and 9 both give 4 pixels.
        // Without this shift the boxes would miss the rise of older figures, and overlaps between
        // figures of different ages could go unseen.
        const int top = f.y - f.age / 2;
        boxes.push_back({f.x, top, f.x + Figures::Width(f), top + Figures::Height(f)});
    }
    return boxes;
}

// Takes each pair once. Fewer than two boxes give false, so a test that needs the figures to be
// there must check their count as well.
bool AnyOverlap(const std::vector<Box>& boxes) {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const Box& a = boxes[i];
            const Box& b = boxes[j];
            if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom) return true;
        }
    }
    return false;
}

// The first 48 rows are kept for the score and time lines, and no keep-out boxes are set. With
// this view the tests' world positions read as picture positions: a hit at 500, 400 is in view at
// that place.
Scene::FigureView View() {
    Scene::FigureView view;
    view.width = 1024;
    view.height = 768;
    view.top = 48;
    view.right = 1024;
    return view;
}

// The coloured (last drawn) text of each figure line, in drawing order.
std::vector<std::string> ColouredTexts() {
    std::vector<std::string> texts;
    for (const auto& call : Platform::Recording::CallsNamed("DrawTextEdged")) {
        // The third number of a call is its colour, and 0 is the black of outline and shadow. One
        // line of text takes six calls, five black and one coloured, so leaving out the black ones
        // gives one entry for each line.
        if (call.ints.at(2) != 0) texts.push_back(call.text);
    }
    return texts;
}

class HitFiguresTest : public SceneTest {};

// Hits added without a source are matched by place, frame and amounts. The first two differ by 6
// and 4 pixels and both score 180, so they become one figure. The third fails on its amounts, the
// fourth is 200 pixels off, and the last comes after a Step.
TEST_F(HitFiguresTest, AlikeHitsInOnePlaceAndFrameMergeIntoOneFigure) {
    Figures figures;
    figures.Add(500, 400, 180, 0);
    figures.Add(506, 404, 180, 0);   // the same blast, the next person
    figures.Add(500, 400, 0, -5);    // not alike: a figure of its own
    figures.Add(700, 400, 180, 0);   // elsewhere: its own
    EXPECT_EQ(figures.ActiveCount(), 3);
    figures.Step();
    figures.Add(500, 400, 180, 0);   // a frame later: its own
    EXPECT_EQ(figures.ActiveCount(), 4);

    Platform::Recording::ClearCalls();
    figures.Draw(View());
    const std::vector<std::string> texts = ColouredTexts();
    // The texts come in the order in which the figures were added. The merged figure counts its
    // hits and adds their points, 2 times 180, while a figure of one hit shows the bare amount.
    EXPECT_EQ(texts, (std::vector<std::string>{"BLAST x2 +360", "bonus -5", "+180", "+180"}));
}

TEST_F(HitFiguresTest, FiguresNeverOverlapHoweverTheHitsCrowd) {
    struct Hit {
        int frame, x, y, points, bonus;
    };
    const Hit hits[] = {
        {0, 500, 400, 180, 0}, {0, 500, 400, 0, -5}, {0, 510, 400, 0, 20},  {1, 505, 402, 220, 0},
        {1, 480, 398, 0, -5},  {3, 500, 400, 140, 0}, {3, 520, 410, 0, 20}, {4, 500, 400, 160, 0},
        {9, 495, 400, 0, -5},  {9, 500, 396, 180, 0}, {12, 30, 500, 100, 0}, {12, 40, 500, 0, 20},
    };
    Figures figures;
    std::size_t next = 0;
    // The last hits come in frame 12, so the loop runs 8 frames past the end of their lifetime
    // before the count must be 0.
    for (int frame = 0; frame < Figures::Lifetime + 20; ++frame) {
        // Hits must be listed in order of frame: next waits at the first hit whose frame has not
        // come, so one listed out of order would hold up those after it. The inner loop takes in
        // several hits of one frame, such as the three of frame 0.
        while (next < std::size(hits) && hits[next].frame == frame) {
            figures.Add(hits[next].x, hits[next].y, hits[next].points, hits[next].bonus);
            ++next;
        }
        // Checked after the frame's hits and before the Step, so new figures are tested where Add
        // put them, beside older ones that have already risen.
        ASSERT_FALSE(AnyOverlap(Boxes(figures))) << "frame " << frame;
        figures.Step();
    }
    EXPECT_EQ(figures.ActiveCount(), 0) << "every figure has gone after its lifetime";
}

struct EdgeCase {
    const char* what;
    int hitX, hitY;       // in the world; the view shows 0..1023 x 0..767
    int arrowX, arrowY;   // the way the arrow points
};

TEST_F(HitFiguresTest, AHitOutOfViewShowsAtTheNearestEdgeWithAnArrowTowardsIt) {
    const EdgeCase cases[] = {
        {"behind, to the left", -600, 400, -1, 0},
        {"ahead, to the right", 1900, 300, 1, 0},
        {"below the screen", 500, 1100, 0, 1},
        {"above the screen", 500, -200, 0, -1},
        {"below and left", -300, 1000, -1, 1},
    };
    for (const EdgeCase& c : cases) {
        Figures figures;
        figures.Add(c.hitX, c.hitY, 140, -5);
        figures.Step();
        Platform::Recording::ClearCalls();
        figures.Draw(View());
        EXPECT_EQ(figures.At(0).shown, Figures::Shown::AtEdge) << c.what;

        const auto texts = Platform::Recording::CallsNamed("DrawTextEdged");
        ASSERT_FALSE(texts.empty()) << c.what;
        // The starting values lie outside the picture, so the first call replaces them. The four
        // then hold the range of the places where texts start, which is why the check for a
        // downward arrow adds a LineHeight.
        int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
        for (const auto& call : texts) {
            const int x = static_cast<int>(call.ints[0]);
            const int y = static_cast<int>(call.ints[1]);
            EXPECT_GE(x, 1) << c.what;
            EXPECT_LE(x + Figures::Width(figures.At(0)), 1024) << c.what;
            EXPECT_GE(y + 1, 48) << c.what << ": under the score and time lines (the outline one pixel above)";
            EXPECT_LE(y + Figures::LineHeight, 768) << c.what;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
        // The arrow's tip is the point of its lines furthest the arrow's way.
        const auto lines = Platform::Recording::CallsNamed("DrawLineSegment");
        ASSERT_FALSE(lines.empty()) << c.what;
        // A left or upward arrow looks for the smallest value, starting from 1 << 20, any other
        // for the largest, starting from -1. The type is long long because std::min and std::max
        // need both arguments to have the type of the recorded numbers.
        long long tipX = c.arrowX < 0 ? 1 << 20 : -1;
        long long tipY = c.arrowY < 0 ? 1 << 20 : -1;
        for (const auto& line : lines) {
            tipX = c.arrowX < 0 ? std::min(tipX, line.ints[0]) : std::max(tipX, line.ints[0]);
            tipY = c.arrowY < 0 ? std::min(tipY, line.ints[1]) : std::max(tipY, line.ints[1]);
        }
        // A diagonal case passes through two of these checks: below and left must have its tip
        // both left of the texts and under them. An axis with 0 is not checked.
        if (c.arrowX < 0) {
            EXPECT_LT(tipX, left) << c.what;
        }
        if (c.arrowX > 0) {
            EXPECT_GT(tipX, right) << c.what;
        }
        if (c.arrowY < 0) {
            EXPECT_LT(tipY, top) << c.what;
        }
        if (c.arrowY > 0) {
            EXPECT_GT(tipY, bottom + Figures::LineHeight) << c.what;
        }
    }
}

TEST_F(HitFiguresTest, AHitInViewShowsAtThePersonOutlinedWithoutAnArrow) {
    Figures figures;
    figures.Add(500, 400, 180, 0);
    figures.Step();
    Platform::Recording::ClearCalls();
    figures.Draw(View());
    EXPECT_EQ(figures.At(0).shown, Figures::Shown::InView);
    EXPECT_TRUE(Platform::Recording::CallsNamed("DrawLineSegment").empty());
    const auto texts = Platform::Recording::CallsNamed("DrawTextEdged");
    // Black on four sides and a shadow, then the colour on top, above the person.
    ASSERT_EQ(texts.size(), 6u);
    // The black calls must come first, since a later call paints over earlier ones and would cover
    // the coloured text.
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(texts[i].ints[2], 0) << i;
    EXPECT_EQ(texts[5].ints[2], Rgb(255, 225, 40));
    EXPECT_LT(texts[5].ints[1], 400);
    EXPECT_EQ(texts[5].text, "+180");
}

// Out-of-view figures take their place at the edge after the figures in view, clear of them
// and of each other.
TEST_F(HitFiguresTest, EdgeFiguresKeepClearOfFiguresInViewAndOfEachOther) {
    Figures figures;
    figures.Add(1000, 420, 0, 20);   // in view, by the right edge
    // This hit and the next both lie past the right edge at height 420, so moved straight to the
    // edge they would land in one place, close to the figure already standing at x 1000. Draw has
    // to set them apart.
    figures.Add(1900, 420, 180, 0);  // out of view to the right, at the same height
    figures.Add(2600, 420, 220, 0);  // further out, the same height again
    figures.Add(1500, 430, 0, -5);
    figures.Step();
    Platform::Recording::ClearCalls();
    figures.Draw(View());
    for (int i = 0; i < Figures::Capacity; ++i) {
        if (figures.At(i).active) {
            EXPECT_NE(figures.At(i).shown, Figures::Shown::NotYet);
        }
    }
    // Each figure here is one line: its coloured text, as wide as its characters are laid out.
    std::vector<Box> drawn;
    for (const auto& call : Platform::Recording::CallsNamed("DrawTextEdged")) {
        if (call.ints[2] == 0) continue;
        const int x = static_cast<int>(call.ints[0]);
        const int y = static_cast<int>(call.ints[1]);
        drawn.push_back({x, y, x + Figures::CharWidth * static_cast<int>(call.text.size()), y + Figures::LineHeight});
    }
    // Without this count, a figure that was not drawn would let the overlap check pass with less
    // to compare.
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_FALSE(AnyOverlap(drawn));
}

// One blast's catches, with the bullet known, as the game notes them.
Scene::Catch Caught(int x, int points, int bonusChange, int relation, int source = 7, int sourceAge = 3) {
    // The default source and age make catches belong to one blast unless a test passes others.
    // Designated initialisers must keep the order in which Catch declares its fields.
    return Scene::Catch{.x = x, .y = 400, .points = points, .bonusChange = bonusChange, .source = source,
                        .sourceAge = sourceAge, .relation = relation};
}

struct WordingCase {
    const char* what;
    std::vector<Scene::Catch> catches;
    // A nullptr in both means that no figure may appear at all, an empty string that the figure
    // lacks that line.
    const char* points;  // the lines the figure reads
    const char* bonus;
};

TEST_F(HitFiguresTest, ABlastThatCatchesSeveralSaysSoOnceAndABonusLineOnlyWhenItChanged) {
    // The word and the count come from the scoring catches alone: a single that costs 5 and two
    // couples at 125 read as COUPLE BLAST x2 +250, the single neither counted nor making the blast
    // a mixed one. Two scoring kinds fall back to BLAST. A catch that changes neither points nor
    // bonus makes no figure, so a couple after it reads as a lone +100.
    const WordingCase cases[] = {
        {"one couple", {Caught(500, 130, 0, Game::Couple)}, "+130", ""},
        {"three couples", {Caught(500, 130, 0, Game::Couple), Caught(520, 130, 0, Game::Couple), Caught(480, 130, 0, Game::Couple)},
         "COUPLE BLAST x3 +390", ""},
        {"two broken hearts", {Caught(500, 120, 0, Game::BrokenHeart), Caught(530, 120, 0, Game::BrokenHeart)},
         "BROKEN HEART BLAST x2 +240", ""},
        {"a couple and a broken heart", {Caught(500, 130, 0, Game::Couple), Caught(530, 130, 0, Game::BrokenHeart)},
         "BLAST x2 +260", ""},
        {"a single first, then two couples",
         {Caught(500, 0, -5, Game::Single), Caught(510, 125, 0, Game::Couple), Caught(520, 125, 0, Game::Couple)},
         "COUPLE BLAST x2 +250", "bonus -5"},
        {"a single with the bonus at 0 already", {Caught(500, 0, 0, Game::Single)}, nullptr, nullptr},
        {"a single at 0, then a couple", {Caught(500, 0, 0, Game::Single), Caught(510, 100, 0, Game::Couple)}, "+100", ""},
        {"a gift to two singles", {Caught(500, 0, 20, Game::Single), Caught(505, 0, 20, Game::Single)}, "", "bonus +40"},
        {"a gift to a couple with the bonus at 0", {Caught(500, 0, 0, Game::Couple)}, nullptr, nullptr},
    };
    for (const WordingCase& c : cases) {
        Figures figures;
        for (const Scene::Catch& caught : c.catches) figures.Add(caught);
        if (c.points == nullptr) {
            EXPECT_EQ(figures.ActiveCount(), 0) << c.what << ": nothing changed, nothing shown";
            continue;
        }
        ASSERT_EQ(figures.ActiveCount(), 1) << c.what;
        char points[40], bonus[40];
        Figures::Lines(figures.At(0), points, bonus, 40);
        EXPECT_STREQ(points, c.points) << c.what;
        EXPECT_STREQ(bonus, c.bonus) << c.what;
        Platform::Recording::ClearCalls();
        figures.Draw(View());
        EXPECT_EQ(ColouredTexts().size(), (c.points[0] != '\0' ? 1u : 0u) + (c.bonus[0] != '\0' ? 1u : 0u)) << c.what;
    }
}

TEST_F(HitFiguresTest, CatchesOfOneBlastOverSeveralFramesJoinItsFigureOthersDoNot) {
    Figures figures;
    figures.Add(Caught(500, 130, 0, Game::Couple, 7, 3));
    figures.Step();
    figures.Step();
    // The age was 3 at the first catch, and two Steps make it 5, so this catch joins although it
    // is 60 pixels away. The last catch below has the same source but age 9 where 5 is due, so it
    // gets its own figure.
    figures.Add(Caught(560, 130, 0, Game::Couple, 7, 5));   // the same blast, two frames on
    figures.Add(Caught(560, 130, 0, Game::Couple, 8, 5));   // another bullet
    figures.Add(Caught(540, 130, 0, Game::Couple, 7, 9));   // the same slot, a later bullet
    EXPECT_EQ(figures.ActiveCount(), 3);
    EXPECT_EQ(figures.At(0).scoring, 2);
    EXPECT_EQ(figures.At(0).points, 260);
    // What a frame-by-frame count of hits reads: the catch of this frame alone.
    EXPECT_EQ(figures.At(0).freshAge, 2);
    EXPECT_EQ(figures.At(0).fresh, 1);
    EXPECT_EQ(figures.At(0).freshScoring, 1);
    EXPECT_EQ(figures.At(1).freshAge, 0);
    EXPECT_EQ(figures.At(1).fresh, 1);
}

TEST_F(HitFiguresTest, FiguresAreLargeLastAtLeastASecondAndAHalfAndStandOnADarkBacking) {
    Figures figures;
    figures.Add(500, 400, 180, 0);
    // At 60 frames a second, 90 steps are 1.5 seconds.
    for (int i = 0; i < 90; ++i) figures.Step();
    Platform::Recording::ClearCalls();
    figures.Draw(View());
    ASSERT_EQ(ColouredTexts().size(), 1u) << "still there after 1.5 s";
    const auto sizes = Platform::Recording::CallsNamed("SetDefaultFontSize");
    // Draw has to put the font size back, or texts drawn after the figures would come out in their
    // size.
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(sizes[0].ints[0], Figures::FontSize);
    EXPECT_GE(Figures::FontSize, 2 * 16) << "at least twice the display's 16";
    EXPECT_EQ(sizes[1].ints[0], 16) << "and back";
    const auto rects = Platform::Recording::CallsNamed("DrawRect");
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].ints[4], Rgb(0, 0, 24));
    EXPECT_GE(rects[0].ints[3] - rects[0].ints[1], Figures::LineHeight);
}

struct InsideCase {
    const char* what;
    int hitX, hitY;
};

// Figures of hits in view, but by an edge or under the display's lines, move inside the picture
// and off those lines; with several at once none covers another.
TEST_F(HitFiguresTest, FiguresInViewStayWhollyInsideThePictureAndOffTheDisplaysLines) {
    const InsideCase cases[] = {
        {"at the left edge", 3, 400},    {"at the right edge", 1020, 400}, {"under the score lines", 100, 30},
        {"under the time bar", 512, 40}, {"at the bottom", 600, 766},       {"in the top right corner", 1010, 20},
    };
    Scene::FigureView view = View();
    // The reserved strip across the whole top gives way to boxes, so a figure may stand beside
    // them near the top, for instance right of x 780. keepOutCount must match the entries filled
    // in.
    view.top = 0;
    view.keepOut[0] = Scene::LayoutBox{2, 0, 368, 44};
    view.keepOut[1] = Scene::LayoutBox{380, 0, 780, 40};
    view.keepOutCount = 2;
    for (const InsideCase& c : cases) {
        Figures figures;
        figures.Add(Caught(c.hitX, 130, -5, Game::Couple));
        // Source 9 against 7 keeps this catch from joining the first figure, though it lies only 6
        // pixels away. The two figures then want nearly the same place, and each needs its own
        // backing.
        figures.Add(Caught(c.hitX + 6, 140, 20, Game::Couple, 9));
        figures.Step();
        Platform::Recording::ClearCalls();
        figures.Draw(view);
        std::vector<Box> drawn;
        for (const auto& call : Platform::Recording::CallsNamed("DrawRect")) {
            drawn.push_back({static_cast<int>(call.ints[0]), static_cast<int>(call.ints[1]), static_cast<int>(call.ints[2]),
                             static_cast<int>(call.ints[3])});
        }
        ASSERT_EQ(drawn.size(), 2u) << c.what;
        EXPECT_FALSE(AnyOverlap(drawn)) << c.what;
        for (const Box& b : drawn) {
            EXPECT_GE(b.left, 0) << c.what;
            EXPECT_GE(b.top, 0) << c.what;
            EXPECT_LE(b.right, 1024) << c.what;
            EXPECT_LE(b.bottom, 768) << c.what;
            for (int k = 0; k < 2; ++k) {
                const Scene::LayoutBox& o = view.keepOut[k];
                EXPECT_FALSE(b.left < o.right && o.left < b.right && b.top < o.bottom && o.top < b.bottom)
                    << c.what << ": over the display's line " << k;
            }
        }
        // Texts are measured too, outline and shadow included, because a text could reach past a
        // backing that is itself inside.
        for (const auto& call : Platform::Recording::CallsNamed("DrawTextEdged")) {
            EXPECT_GE(call.ints[0], 0) << c.what << ": " << call.text;
            EXPECT_LE(call.ints[0] + Figures::CharWidth * static_cast<long long>(call.text.size()), 1024) << c.what;
        }
    }
}

// Even when every slot holds a figure, no new one is lost.
TEST_F(HitFiguresTest, ANewFigureTakesTheOldestPlaceWhenAllAreInUse) {
    Figures figures;
    // Each figure gets its own points, from 100 up, and its own frame, so none merges and their
    // ages differ. The one with 100 is the oldest, which the checks at the end rely on.
    for (int i = 0; i < Figures::Capacity; ++i) {
        figures.Add(40 * i, 300, 100 + i, 0);
        figures.Step();
    }
    figures.Add(9000, 300, 999, 0);
    EXPECT_EQ(figures.ActiveCount(), Figures::Capacity);
    bool found = false;
    bool firstLeft = true;
    // The new figure may be in any slot, so all are looked through. firstLeft stays true only if
    // no slot still reads 100.
    for (int i = 0; i < Figures::Capacity; ++i) {
        found = found || figures.At(i).points == 999;
        firstLeft = firstLeft && figures.At(i).points != 100;
    }
    EXPECT_TRUE(found);
    EXPECT_TRUE(firstLeft) << "the oldest made room";
}

}  // namespace
}  // namespace SceneTests
