#pragma once
// The numbers that make each kind of thing in the world what it is, one commented row per kind.
// Units: positions and sizes in pixels; speeds in 1/256 pixel per frame (subpixels); times in
// frames, 60 to the second.
#include <cstdint>

namespace Game {

// What every kind's Reset sets alike.
struct BodyTuning {
    double drawScale;           // picture scale
    std::int32_t maxSpeedX;     // 1/256 pixel per frame, either way
    std::int32_t maxSpeedUp;    // 1/256 pixel per frame
    std::int32_t maxSpeedDown;  // 1/256 pixel per frame
    std::int32_t hitWidth;      // pixels
    std::int32_t hitHeight;     // pixels
};

// Added to the downward speed of a falling gift, bomb or person each frame (a person who took
// a gift has it taken away instead, and floats up): 1/256 pixel per frame, per frame.
inline constexpr std::int32_t Gravity = 32;

// A gift, bomb, person or flake this many pixels below the map is gone (a floating person also
// this many above it).
inline constexpr std::int32_t LeaveMapMargin = 32;

// ---- The sleigh ----
struct SleighTuning {
    BodyTuning body;
    std::int32_t steerSpeed;  // 1/256 pixel per frame climbing or sinking; it flies at twice this
    std::int32_t timeLeft;    // frames of play after a Reset (the game sets its own limit)
    double bounce;            // share of a blocked speed kept, reversed: the sleigh stops dead
    std::int32_t stepHeight;  // pixels it climbs over a step: never
};

inline constexpr SleighTuning Sleigh = {
    .body = {.drawScale = 2.0, .maxSpeedX = 5120, .maxSpeedUp = 2560, .maxSpeedDown = 2560,
             .hitWidth = 28, .hitHeight = 32},
    .steerSpeed = 512,
    .timeLeft = 10800,
    .bounce = 0.0,
    .stepHeight = 0,
};

// ---- Gifts, bombs and what becomes of them ----
struct BulletTuning {
    BodyTuning body;        // as launched, a gift or a bomb
    double bounce;          // share of a blocked speed kept, reversed
    std::int32_t throwDown; // 1/256 pixel per frame added to a bomb's downward launch speed
    std::int32_t shortFuse; // frames: the age a detonated bomb jumps to (it explodes 12 updates later)
};

inline constexpr BulletTuning Bullets = {
    .body = {.drawScale = 1.0, .maxSpeedX = 2560, .maxSpeedUp = 2560, .maxSpeedDown = 2560,
             .hitWidth = 14, .hitHeight = 14},
    .bounce = 0.5,
    .throwDown = 768,
    .shortFuse = 170,
};

// One row per bullet kind, in the order of BulletKind.
struct BulletKindTuning {
    double drawScale;       // picture scale
    std::int32_t hitSize;   // pixels, both sides of the square hit box
    bool falls;             // gravity, speed limit and tile collision every frame
    std::int32_t lifetime;  // frames: it ends (a bomb explodes) once its age at the check exceeds this
};

inline constexpr BulletKindTuning BulletKinds[] = {
    /* Bomb      */ {.drawScale = 1.0, .hitSize = 14, .falls = true, .lifetime = 180},
    /* Explosion */ {.drawScale = 2.0, .hitSize = 56, .falls = false, .lifetime = 16},
    /* Gift      */ {.drawScale = 1.0, .hitSize = 14, .falls = true, .lifetime = 300},
    /* GiftBurst */ {.drawScale = 2.0, .hitSize = 96, .falls = false, .lifetime = 32},
};

// ---- Persons ----
struct PersonTuning {
    BodyTuning body;
    std::int32_t drawOffsetY;       // pixels, before scaling: the picture sits above the position
    std::int32_t stepHeightGround;  // pixels a walker on the ground climbs
    std::int32_t stepHeightAir;     // pixels a walker in the air climbs
    std::int32_t walkingLifetime;   // frames a walker walks before it leaves
    std::int32_t oldAgeBlink;       // frames: an old walker blinks after this age
    std::int32_t coupleAgeBonus;    // frames added to a new couple's shared age: it leaves earlier
    std::int32_t breakUpOdds;       // a couple breaks up in a frame when RandomInt(this) gives 0
    std::int32_t spawnInterval;     // frames between two spawns
    std::int32_t spawnBatch;        // persons started per spawn
};

inline constexpr PersonTuning Persons = {
    .body = {.drawScale = 2.0, .maxSpeedX = 1536, .maxSpeedUp = 1536, .maxSpeedDown = 1536,
             .hitWidth = 28, .hitHeight = 32},
    .drawOffsetY = -8,
    .stepHeightGround = 4,
    .stepHeightAir = 1,
    .walkingLifetime = 1800,
    .oldAgeBlink = 1680,
    .coupleAgeBonus = 60,
    .breakUpOdds = 6000,
    .spawnInterval = 60,
    .spawnBatch = 1,
};

// Walking speed unit by relation, in the order of PersonRelation: 1/256 pixel per frame, twice
// this on the ground.
inline constexpr std::int32_t WalkSpeedByRelation[] = {
    /* Single      */ 256,
    /* Couple      */ 64,
    /* BrokenHeart */ 512,
};

// ---- Snow ----
struct SnowTuning {
    BodyTuning body;
    std::int32_t driftRange;      // 1/256 pixel per frame: each frame adds RandomInt(this) - this/2 sideways
    std::int32_t maxSize;         // a flake's size value is 0..this
    std::int32_t maxStartHeight;  // pixels above the map a flake may start
    std::int32_t spawnInterval;   // frames between two spawns
    std::int32_t spawnBatch;      // flakes started per spawn
    std::int32_t warmUpFrames;    // frames run when a game is built, so it starts in settled snowfall
};

inline constexpr SnowTuning Snow = {
    .body = {.drawScale = 1.0, .maxSpeedX = 768, .maxSpeedUp = 512, .maxSpeedDown = 512,
             .hitWidth = 16, .hitHeight = 16},
    .driftRange = 16,
    .maxSize = 32,
    .maxStartHeight = 64,
    .spawnInterval = 20,
    .spawnBatch = 1,
    .warmUpFrames = 512,
};

}  // namespace Game
