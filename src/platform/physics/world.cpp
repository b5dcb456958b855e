// The world's bookkeeping: the queue of deferred changes, bodies' creation and end, and the
// exchange of positions between bodies and their objects around a step.

#include "platform/physics/world.hpp"

#include "platform/physics/body.hpp"
#include "platform/physics/joint.hpp"
#include "platform/physics/outline.hpp"

namespace platform {

using physics::BodyImpl;

namespace {
/// Steps for which an ended body's shell stays answerable (ten seconds).
constexpr std::int64_t kEndedBodyLifetime = 600;
}  // namespace

Physics::World::World() {
  world.SetContactListener(this);
  world.SetDestructionListener(this);
}

// The engine's world is the first member declared and so the last destroyed, after the lists that
// its callbacks could reach. Clearing both listeners here means nothing it tears down is reported
// to an object already half gone.
Physics::World::~World() {
  for (auto& b : bodies) {
    b->markEnded();
  }
  for (auto& j : joints) {
    j->forget();
  }
  world.SetContactListener(nullptr);
  world.SetDestructionListener(nullptr);
}

// The busy count is raised while fn runs, so a defer made inside fn is queued rather than nested.
// The flush that follows carries it out before the outer defer returns.
void Physics::World::defer(std::function<void()> fn) {
  if (!canChangeNow()) {
    queue.push_back(std::move(fn));
    return;
  }
  ++busy;
  fn();
  --busy;
  flush();
}

void Physics::World::flush() {
  if (busy > 0 || world.IsLocked()) {
    return;
  }
  ++busy;
  while (!collisions.empty() || !queue.empty()) {
    deliverCollisions();
    // The batch is moved out first because a change may defer another, and growing the list being
    // walked would break the loop. New entries wait for the next pass, after the collisions this
    // batch has caused.
    auto work = std::move(queue);
    queue.clear();
    for (auto& fn : work) {
      fn();
    }
  }
  --busy;
}

b2Vec2 Physics::World::toMetres(Vec2 p) const { return physics::toMetres(p, scale); }

Vec2 Physics::World::toUnits(b2Vec2 p) const { return {p.x * scale, p.y * scale}; }

BodyImpl* Physics::World::makeBody(DisplayObject& object, BodyType type,
                                   const std::vector<ElementDef>& elements) {
  auto body = std::make_unique<BodyImpl>(*this, object, type, nextSerial++);
  BodyImpl* b = body.get();
  bodies.push_back(std::move(body));
  object.attachBody(b);
  // Positions that the step itself writes must not count as moves by the caller, or each step
  // would push the body back to where it already is.
  object.onTransformChanged = [this, b] {
    if (!writingBack) {
      b->markMoved();
    }
  };
  object.onRemoved = [this, b] { endBody(*b); };
  b->create(elements);
  return b;
}

// A second end is ignored. The deferred part may refer to the body because its owner stays in the
// list until that part runs. The shell then passes to the ended list at the same address, so
// waiting collisions, which hold plain pointers, still reach it.
void Physics::World::endBody(BodyImpl& body) {
  if (body.hasEnded()) {
    return;
  }
  body.markEnded();
  defer([this, &body] {
    body.destroyEngineBody();
    const auto it =
        std::find_if(bodies.begin(), bodies.end(), [&](const auto& b) { return b.get() == &body; });
    if (it == bodies.end()) {
      return;
    }
    ended.emplace_back(steps, std::move(*it));
    bodies.erase(it);
  });
}

void Physics::World::syncMovedObjects() {
  bool someAsleep = false;
  for (const b2Body* b = world.GetBodyList(); b && !someAsleep; b = b->GetNext()) {
    someAsleep = b->GetType() == b2_dynamicBody && !b->IsAwake();
  }
  std::vector<BodyImpl*> orphans;  // objects freed without a removal event
  for (auto& b : bodies) {
    if (b->hasEnded()) {
      continue;
    }
    if (const DisplayObject* o = b->object()) {
      b->syncFromObject(*o, someAsleep);
    } else {
      orphans.push_back(b.get());
    }
  }
  // Ended only after the loop above, since endBody may run its work at once and erase from the
  // list being walked.
  for (BodyImpl* b : orphans) {
    endBody(*b);
  }
}

void Physics::World::writeBackPositions() {
  writingBack = true;
  for (auto& b : bodies) {
    b->writeToObject();
  }
  writingBack = false;
}

void Physics::World::freeOldBodies() {
  // A body ended at step 100 is kept through step 700 and goes from step 701, when the difference
  // is 601.
  std::erase_if(ended, [this](const auto& e) { return steps - e.first > kEndedBodyLifetime; });
}

}  // namespace platform
