// The fixed pool of persons: spawning at the level's spawn points, pairing up and breaking up.
#include "world/Person.h"

#include "platform/Platform.h"
#include "world/HitBoxes.h"
#include "world/Stage.h"

namespace Game {

namespace {

bool InPool(int index) { return index >= 0 && index < PersonPool::Size; }

// Pairing accepts only Single, so a broken heart stays alone until its slot is started again. The
// partner index is left, but Update reads it only for couples.
void BreakHeart(PersonEntity& person) {
    person.relation = BrokenHeart;
    person.walkSpeed = WalkSpeedByRelation[BrokenHeart];
}

}  // namespace

int PersonPool::Update() {
    spawnTimer -= 1;
    // The batch comes when the timer drops below 0, so an interval of 60 means one batch every 61
    // updates. Newly spawned persons already move in this update.
    if (spawnTimer < 0) {
        for (int n = 0; n < spawnBatch; ++n) Spawn();
        spawnTimer = spawnInterval;
    }

    for (PersonEntity& person : items) {
        if (person.active) person.Update();
    }

    // Nothing moves while couples form, and only persons single at the start can pair: their
    // boxes are read once here for all their pair tests.
    for (int n = 0; n < Size; ++n) {
        const PersonEntity& person = items[n];
        // Other slots keep boxes from earlier passes. That does no harm, since both sides of a
        // pair test must be Single and nobody becomes Single during the pass.
        if (person.active && person.walking && person.relation == Single) ReadHitBoxes(person, pairingBoxes[n]);
    }
    for (int n = 0; n < Size; ++n) {
        PersonEntity& person = items[n];
        if (!person.active || !person.walking) continue;

        if (person.relation == Single) {
            // Starting after n tests each pair once. The lowest matching index wins, and the break
            // keeps a person from pairing twice.
            for (int i = n + 1; i < Size; ++i) {
                const PersonEntity& other = items[i];
                if (other.active && other.walking && other.relation == Single && other.figure != person.figure &&
                    HitBoxesOverlap(pairingBoxes[n], pairingBoxes[i])) {
                    Pair(n, i);
                    break;
                }
            }
        } else if (person.relation == Couple) {
            if (!InPool(person.partner)) continue;
            PersonEntity& partner = items[person.partner];
            // A partner who took a gift, was blown up or has left breaks the heart without a
            // random draw.
            if (!partner.active || !partner.walking) {
                BreakHeart(person);
            } else if (Platform::RandomInt(Persons.breakUpOdds) == 0) {
                BreakHeart(person);
                BreakHeart(partner);
                // The two walk apart from here; person keeps its direction.
                partner.facingLeft = !person.facingLeft;
            }
        }
    }
    return 0;
}

void PersonPool::Spawn() {
    if (stage == nullptr) return;
    PersonEntity* item = nullptr;
    for (PersonEntity& candidate : items) {
        if (!candidate.active) {
            item = &candidate;
            break;
        }
    }
    if (item == nullptr) return;

    const int f = Platform::RandomInt(1);
    // The stage must have at least one spawn point, because the chosen entry is read unchecked.
    const int k = Platform::RandomInt(stage->spawnCount - 1);
    const SpawnPoint& point = stage->spawnPoints[k];
    // Half a tile is added to land in the middle: column 3 with tiles 32 wide gives pixel 112.
    const std::int32_t px = point.column * stage->tileWidth + stage->tileWidth / 2;
    const std::int32_t py = point.row * stage->tileHeight + stage->tileHeight / 2;
    item->Start(px, py, f > 0);
}

void PersonPool::Pair(int a, int b) {
    if (!InPool(a) || !InPool(b)) return;
    PersonEntity& first = items[a];
    PersonEntity& second = items[b];
    // Ages 100 and 301 average to 200 before the bonus. With one common age the two blink in step
    // and reach the walking lifetime in the same update.
    const std::int32_t sharedAge = (first.age + second.age) / 2 + Persons.coupleAgeBonus;
    first.relation = Couple;
    second.relation = Couple;
    // Each index must point back at the other, as Update uses it to find whom to break up with.
    first.partner = b;
    second.partner = a;
    first.walkSpeed = WalkSpeedByRelation[Couple];
    second.walkSpeed = WalkSpeedByRelation[Couple];
    first.age = sharedAge;
    second.age = sharedAge;
    // Same direction and same walking speed keep the couple together.
    second.facingLeft = first.facingLeft;
}

PersonEntity PersonPool::At(int index) const {
    if (index < 0) index = 0;
    if (index > Size - 1) index = Size - 1;
    return items[index];
}

}  // namespace Game
