/*
 * Wraps three Box2D calls so that the run of one world can be noted and later repeated. The hooks
 * share one global recorder: destroyed bodies and moves pile up in it between steps, and the Step
 * hook turns them, with what it finds in the world's bodies and contacts, into one StepNotes.
 * Bodies go by ids rather than addresses, so BareWorld can apply the notes to bodies of its own.
 * The replay calls the engine past the hooks, which keeps it out of any recording.
 */
#include "physics_replay.hpp"

#include <algorithm>
#include <map>

// The engine's own entry points, reached past the hooks below.
extern "C" {
// The names are Box2D's mangled ones, so each parameter list must match its member function, with
// the object as an ordinary first argument.
void __real__ZN7b2World4StepEfii(b2World* world, float dt, int velocity, int position);
void __real__ZN6b2Body12SetTransformERK6b2Vec2f(b2Body* body, const b2Vec2& p, float angle);
void __real__ZN7b2World11DestroyBodyEP6b2Body(b2World* world, b2Body* body);
}

namespace bench {
namespace {

struct Known {
  int id;
  b2BodyType type;
  bool sensor;
};

// A null `into` means that nothing is recorded, a null `world` that the first step has yet to
// choose one. Destroyed bodies are kept as ids because their pointers are dead by the next step.
// Ids are not reused within a recording.
struct Recorder {
  Recording* into = nullptr;
  b2World* world = nullptr;
  std::map<b2Body*, Known> known;
  std::vector<b2Body*> moved;
  std::vector<int> destroyed;
  int nextId = 1;
};

Recorder recorder;

bool recording(const b2World* world) {
  return recorder.into && (recorder.world == nullptr || recorder.world == world);
}

std::shared_ptr<b2Shape> copyShape(const b2Shape& shape) {
  switch (shape.GetType()) {
    case b2Shape::e_circle:
      return std::make_shared<b2CircleShape>(static_cast<const b2CircleShape&>(shape));
    case b2Shape::e_edge:
      return std::make_shared<b2EdgeShape>(static_cast<const b2EdgeShape&>(shape));
    case b2Shape::e_polygon:
      return std::make_shared<b2PolygonShape>(static_cast<const b2PolygonShape&>(shape));
    default: {
      // A chain owns a heap array of vertices; a member-wise copy would leave two shapes freeing
      // the same array, so CreateChain makes a new one.
      const auto& chain = static_cast<const b2ChainShape&>(shape);
      auto copy = std::make_shared<b2ChainShape>();
      copy->CreateChain(chain.m_vertices, chain.m_count, chain.m_prevVertex, chain.m_nextVertex);
      return copy;
    }
  }
}

bool sensorOf(b2Body& body) {
  const b2Fixture* f = body.GetFixtureList();
  return f != nullptr && f->IsSensor();
}

BodyCopy copyBody(b2Body& body, int id) {
  BodyCopy c;
  c.id = id;
  c.def.type = body.GetType();
  c.def.position = body.GetPosition();
  c.def.angle = body.GetAngle();
  c.def.linearVelocity = body.GetLinearVelocity();
  c.def.angularVelocity = body.GetAngularVelocity();
  c.def.linearDamping = body.GetLinearDamping();
  c.def.angularDamping = body.GetAngularDamping();
  c.def.allowSleep = body.IsSleepingAllowed();
  c.def.awake = body.IsAwake();
  c.def.fixedRotation = body.IsFixedRotation();
  c.def.bullet = body.IsBullet();
  c.def.enabled = body.IsEnabled();
  c.def.gravityScale = body.GetGravityScale();
  // PreSolve is handed only fixtures; idOf reads the recorded id back from here.
  c.def.userData.pointer = static_cast<std::uintptr_t>(id);
  for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
    c.fixtures.push_back({copyShape(*f->GetShape()), f->GetFriction(), f->GetRestitution(),
                          f->GetDensity(), f->IsSensor(), f->GetFilterData()});
  }
  std::reverse(c.fixtures.begin(), c.fixtures.end());  // the list holds the newest first
  return c;
}

/// What changed since the last step, just before this one.
void notePreStep(b2World& world, StepNotes& notes) {
  notes.destroyed = std::move(recorder.destroyed);
  recorder.destroyed.clear();
  std::vector<b2Body*> fresh;
  for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
    auto it = recorder.known.find(b);
    if (it == recorder.known.end()) {
      fresh.push_back(b);
      continue;
    }
    Known& k = it->second;
    if (k.type != b->GetType() || k.sensor != sensorOf(*b)) {
      k.type = b->GetType(), k.sensor = sensorOf(*b);
      notes.changed.push_back({k.id, k.type, k.sensor});
    }
  }
  // The world's list runs newest first, so walking it backwards numbers bodies in order of
  // creation: a list of C, B, A gives A 1, B 2 and C 3. BareWorld creates them in that order too.
  for (auto b = fresh.rbegin(); b != fresh.rend(); ++b) {
    const int id = recorder.nextId++;
    recorder.known[*b] = {id, (*b)->GetType(), sensorOf(**b)};
    notes.created.push_back(copyBody(**b, id));
  }
  // The transform is read now, after the last move, not when each move was made. A new body is
  // passed over because its copy already holds that position.
  for (b2Body* b : recorder.moved) {
    auto it = recorder.known.find(b);
    if (it == recorder.known.end() || std::find(fresh.begin(), fresh.end(), b) != fresh.end()) {
      continue;
    }
    notes.moved.emplace_back(it->second.id, b->GetTransform());
  }
  recorder.moved.clear();
  // Setting a velocity is not hooked, so the velocities of all non-static bodies are noted at each
  // step, changed or not.
  for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
    if (b->GetType() == b2_staticBody) {
      continue;
    }
    notes.motions.push_back(
        {recorder.known[b].id, b->GetLinearVelocity(), b->GetAngularVelocity()});
  }
}

void notePostStep(b2World& world, StepNotes& notes) {
  for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
    if (b->GetType() == b2_dynamicBody) {
      notes.after.emplace_back(recorder.known[b].id, b->GetPosition());
    }
  }
  // Box2D turns a contact back on when it updates it, before PreSolve, so a touching contact that
  // is off here was turned off after that.
  for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching() || c->IsEnabled()) {
      continue;
    }
    int a = recorder.known[c->GetFixtureA()->GetBody()].id;
    int b = recorder.known[c->GetFixtureB()->GetBody()].id;
    notes.disabled.emplace_back(std::min(a, b), std::max(a, b));
  }
  // Several fixtures of two bodies can repeat a pair: (3, 7), (1, 2), (3, 7) becomes (1, 2), (3,
  // 7). The binary search in PreSolve needs this order.
  std::sort(notes.disabled.begin(), notes.disabled.end());
  notes.disabled.erase(std::unique(notes.disabled.begin(), notes.disabled.end()),
                       notes.disabled.end());
}

int idOf(b2Fixture* f) { return static_cast<int>(f->GetBody()->GetUserData().pointer); }

}  // namespace

void startRecording(Recording& into) {
  recorder = Recorder{};
  recorder.into = &into;
}

void stopRecording() { recorder = Recorder{}; }

BareWorld::BareWorld(const Recording& recording)
    : recording_(recording), world_(recording.gravity) {
  world_.SetContactListener(this);
}

void BareWorld::create(const BodyCopy& copy) {
  if (bodies_.size() <= static_cast<std::size_t>(copy.id)) {
    bodies_.resize(copy.id + 1, nullptr);
  }
  b2Body* body = world_.CreateBody(&copy.def);
  for (const FixtureCopy& f : copy.fixtures) {
    b2FixtureDef def;
    def.shape = f.shape.get();
    def.friction = f.friction;
    def.restitution = f.restitution;
    def.density = f.density;
    def.isSensor = f.sensor;
    def.filter = f.filter;
    body->CreateFixture(&def);
  }
  bodies_[copy.id] = body;
}

// The order matters: bodies must exist before they are changed or moved, and types are set before
// velocities because Box2D ignores a velocity given to a static body. current_ is set before the
// engine steps, since PreSolve reads it meanwhile.
bool BareWorld::step() {
  if (next_ >= recording_.steps.size()) {
    return false;
  }
  const StepNotes& notes = recording_.steps[next_++];
  current_ = &notes;
  for (int id : notes.destroyed) {
    __real__ZN7b2World11DestroyBodyEP6b2Body(&world_, bodies_[id]);
    bodies_[id] = nullptr;
  }
  for (const BodyCopy& copy : notes.created) {
    create(copy);
  }
  for (const BodyChange& change : notes.changed) {
    b2Body* body = bodies_[change.id];
    body->SetType(change.type);
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      f->SetSensor(change.sensor);
    }
  }
  for (const auto& [id, transform] : notes.moved) {
    // A transform keeps only the sine and cosine, so the angle comes back within half a turn: 7
    // radians returns as about 0.717.
    __real__ZN6b2Body12SetTransformERK6b2Vec2f(bodies_[id], transform.p, transform.q.GetAngle());
  }
  for (const BodyMotion& m : notes.motions) {
    bodies_[m.id]->SetLinearVelocity(m.velocity);
    bodies_[m.id]->SetAngularVelocity(m.angularVelocity);
  }
  __real__ZN7b2World4StepEfii(&world_, notes.dt, notes.velocityIterations,
                              notes.positionIterations);
  return true;
}

// The notes name pairs of bodies, not fixtures, so every contact between a listed pair is turned
// off.
void BareWorld::PreSolve(b2Contact* contact, const b2Manifold*) {
  const int a = idOf(contact->GetFixtureA()), b = idOf(contact->GetFixtureB());
  const std::pair<int, int> pair{std::min(a, b), std::max(a, b)};
  if (std::binary_search(current_->disabled.begin(), current_->disabled.end(), pair)) {
    contact->SetEnabled(false);
  }
}

b2Vec2 BareWorld::position(int id) const {
  const b2Body* body = static_cast<std::size_t>(id) < bodies_.size() ? bodies_[id] : nullptr;
  return body ? body->GetPosition() : b2Vec2(0, 0);
}

// Zero before the first step. Distances are not summed: bodies off by 0.02 and 0.05 give 0.05.
float BareWorld::drift() const {
  float most = 0;
  if (current_ == nullptr) {
    return most;
  }
  for (const auto& [id, p] : current_->after) {
    most = std::max(most, (position(id) - p).Length());
  }
  return most;
}

}  // namespace bench

// The hooks: each notes what the game asks of the engine, then passes the call on.
extern "C" {

void __wrap__ZN7b2World4StepEfii(b2World* world, float dt, int velocity, int position) {
  using namespace bench;
  if (!recording(world)) {
    return __real__ZN7b2World4StepEfii(world, dt, velocity, position);
  }
  if (recorder.world == nullptr) {
    // This settles which world is recorded; from here on, calls on any other pass straight
    // through.
    recorder.world = world;
    recorder.into->gravity = world->GetGravity();
  }
  StepNotes& notes = recorder.into->steps.emplace_back();
  notes.dt = dt, notes.velocityIterations = velocity, notes.positionIterations = position;
  notePreStep(*world, notes);
  __real__ZN7b2World4StepEfii(world, dt, velocity, position);
  notePostStep(*world, notes);
}

void __wrap__ZN6b2Body12SetTransformERK6b2Vec2f(b2Body* body, const b2Vec2& p, float angle) {
  if (bench::recording(body->GetWorld())) {
    bench::recorder.moved.push_back(body);
  }
  __real__ZN6b2Body12SetTransformERK6b2Vec2f(body, p, angle);
}

void __wrap__ZN7b2World11DestroyBodyEP6b2Body(b2World* world, b2Body* body) {
  using bench::recorder;
  if (bench::recording(world)) {
    // This must come before the engine frees the body, whose address may serve a later one;
    // forgetting it here makes that one count as new. A body made and destroyed between two steps
    // was never known and leaves no trace.
    auto it = recorder.known.find(body);
    if (it != recorder.known.end()) {
      recorder.destroyed.push_back(it->second.id);
      recorder.known.erase(it);
    }
    std::erase(recorder.moved, body);
  }
  __real__ZN7b2World11DestroyBodyEP6b2Body(world, body);
}
}
