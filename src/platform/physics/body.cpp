// A body's life: creation, following its object, collision listeners, and its end.

#include "platform/physics/body.hpp"

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <cassert>
#include <numbers>

namespace platform::physics {

namespace {
constexpr double kRadiansPerDegree = std::numbers::pi / 180;
}  // namespace

b2BodyType engineType(BodyType type) {
  switch (type) {
    case BodyType::Static:
      return b2_staticBody;
    case BodyType::Dynamic:
      return b2_dynamicBody;
    case BodyType::Kinematic:
      return b2_kinematicBody;
  }
  // Reached only by a value outside the enumeration.
  return b2_staticBody;
}

BodyImpl::BodyImpl(Physics::World& world, DisplayObject& object, BodyType type,
                   std::uint64_t serial)
    : world_(world), serial_(serial), object_(object.weak_from_this()), type_(type) {}

void BodyImpl::create(const std::vector<ElementDef>& elements) {
  // Set at once, so that isSensor() answers before the engine's body exists. all_of is true for an
  // empty list, hence the check: no elements means no sensor, and one solid element among three
  // sensors also gives false.
  sensor_ = !elements.empty() &&
            std::all_of(elements.begin(), elements.end(), [](auto& e) { return e.isSensor; });
  world_.defer([this, elements] {
    DisplayObject* o = object();
    // The body may have ended, or its object gone, while this waited in the queue; body_ then
    // stays null.
    if (ended_ || !o) {
      return;
    }
    b2BodyDef def;
    def.type = engineType(type_);
    def.position = world_.toMetres({o->x(), o->y()});
    def.angle = static_cast<float>(o->rotation() * kRadiansPerDegree);
    // The contact callbacks find their way from a fixture back to this BodyImpl through this
    // pointer.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    body_ = world_.world.CreateBody(&def);
    for (const ElementDef& e : elements) {
      addElement(world_, *body_, *o, e, e.isSensor);
    }
    // The object's place was read just above, so a move made while the creation was queued is
    // already included.
    moved_ = false;
  });
}

void BodyImpl::destroyEngineBody() {
  if (!body_) {
    return;
  }
  b2Body* b = body_;
  // Cleared first, so that whatever runs during DestroyBody finds no engine body instead of one
  // half destroyed.
  body_ = nullptr;
  world_.world.DestroyBody(b);  // reports the ended contacts at once
}

// Ends the body for its users only; the engine's body is left to destroyEngineBody(). A hearing in
// progress goes through its own copy, so clearing the listeners does not disturb it, and ended_
// stops it before the next call.
void BodyImpl::markEnded() {
  ended_ = true;
  listeners_.clear();
  if (auto o = object_.lock()) {
    // The object may carry another body by now, which must stay attached.
    if (o->body() == this) {
      o->attachBody(nullptr);
    }
    o->onTransformChanged = nullptr;
    o->onRemoved = nullptr;
  }
}

void BodyImpl::expectAlive() const {
  assert(!ended_ && "a Body used after its end: keep its object's Ref, not the Body");
}

// The result does not keep the object alive: the lock ends with this call, so use the pointer at
// once or hold objectRef().
DisplayObject* BodyImpl::object() const {
  DisplayObject* o = object_.lock().get();
  return o && !o->isRemoved() ? o : nullptr;
}

void BodyImpl::syncFromObject(const DisplayObject& o, bool someAsleep) {
  if (!moved_ || !body_) {
    return;
  }
  moved_ = false;
  body_->SetTransform(world_.toMetres({o.x(), o.y()}),
                      static_cast<float>(o.rotation() * kRadiansPerDegree));
  if (body_->GetType() == b2_dynamicBody) {
    // SetTransform leaves a sleeping body asleep, and it would then hang at its new place.
    body_->SetAwake(true);
  } else {
    wakeNeighbours(someAsleep);
  }
}

/// A moved static or kinematic body finds its new contacts, but the engine only looks for them
/// around bodies that are awake; so the bodies it touches or now overlaps are woken. The search
/// for overlaps, a query of the whole tree for each moved body, is made only when some body
/// sleeps: a level that scrolls moves all its bodies every tick.
void BodyImpl::wakeNeighbours(bool someAsleep) {
  // These contacts date from before the move, so this wakes what rested on the body at its old
  // place, which the search below could miss.
  for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next) {
    e->other->SetAwake(true);
  }
  if (!someAsleep) {
    return;
  }
  struct Waker : b2QueryCallback {
    b2Body* self;
    bool ReportFixture(b2Fixture* f) override {
      if (f->GetBody() != self && f->GetBody()->GetType() == b2_dynamicBody) {
        f->GetBody()->SetAwake(true);
      }
      // True lets the query go on to the next fixture.
      return true;
    }
  } waker;
  waker.self = body_;
  for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
    // A chain shape has one child, with its own box, for each edge. SetTransform has already
    // updated the boxes, so the query covers the new place.
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
      world_.world.QueryAABB(&waker, f->GetAABB(i));
    }
  }
}

void BodyImpl::writeToObject() {
  // The engine moves neither static nor sleeping bodies, so their objects are already in place.
  if (!body_ || body_->GetType() == b2_staticBody || !body_->IsAwake()) {
    return;
  }
  DisplayObject* o = object();
  if (!o) {
    return;
  }
  const Vec2 p = world_.toUnits(body_->GetPosition());
  o->setPosition(p.x, p.y);
  // With fixed rotation the object keeps whatever rotation its owner gave it.
  if (!body_->IsFixedRotation()) {
    o->setRotation(body_->GetAngle() / kRadiansPerDegree);
  }
}

// Takes the storage of spare_ with it. A hearing started inside another finds spare_ empty and
// allocates its own.
std::vector<BodyImpl::Listener> BodyImpl::takeListeners() {
  std::vector<Listener> copy = std::move(spare_);
  spare_.clear();
  copy.assign(listeners_.begin(), listeners_.end());
  return copy;
}

void BodyImpl::giveBack(std::vector<Listener>&& copy) {
  copy.clear();
  // After nested hearings the larger storage is kept, whichever comes back first.
  if (copy.capacity() > spare_.capacity()) {
    spare_ = std::move(copy);
  }
}

void BodyImpl::notifyCollision(const CollisionEvent& event) {
  hears(&Listener::collision, &DisplayObject::Listener::collision, event);
}

void BodyImpl::notifyPreCollision(PreCollisionEvent& event) {
  hears(&Listener::preCollision, &DisplayObject::Listener::preCollision, event);
}

template <class Fn, class Event>
void BodyImpl::hears(Fn Listener::*member, Fn DisplayObject::Listener::*objectMember,
                     Event& event) {
  if (!listeners_.empty()) {
    std::vector<Listener> heard = takeListeners();
    for (const Listener& l : heard) {
      // An earlier listener may have ended the body. One that was merely removed meanwhile is
      // still in the copy and hears this event.
      if (ended_) {
        break;
      }
      if (l.*member) {
        (l.*member)(event);
      }
    }
    giveBack(std::move(heard));
  }
  objectHears(objectMember, event);
}

template <class Fn, class Event>
void BodyImpl::objectHears(Fn DisplayObject::Listener::*member, Event& event) {
  const auto o = ended_ ? nullptr : object_.lock();  // kept while its listeners run
  if (!o || o->isRemoved() || !o->hasCollisionListeners()) {
    return;
  }
  // A copy, so that listeners may come and go meanwhile; only objects that listen pay for it.
  std::vector<Fn> heard;
  for (const auto& l : o->listeners()) {
    if (l.*member) {
      heard.push_back(l.*member);
    }
  }
  for (const Fn& fn : heard) {
    if (ended_ || o->isRemoved()) {
      break;
    }
    fn(event);
  }
}

int BodyImpl::addCollisionListener(std::function<void(const CollisionEvent&)> fn) {
  expectAlive();
  // Ids start at 1, so 0 never names a listener.
  if (ended_) {
    return 0;
  }
  // Both kinds share one list and one counter; the function left empty is how hears() knows to
  // skip the entry.
  listeners_.push_back({nextListener_, std::move(fn), nullptr});
  return nextListener_++;
}

int BodyImpl::addPreCollisionListener(std::function<void(PreCollisionEvent&)> fn) {
  expectAlive();
  if (ended_) {
    return 0;
  }
  listeners_.push_back({nextListener_, nullptr, std::move(fn)});
  return nextListener_++;
}

void BodyImpl::removeListener(int id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

}  // namespace platform::physics
