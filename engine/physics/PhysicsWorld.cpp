/*
 * Mirrors the enabled colliders in a Bullet collision world, answers ray, sweep and overlap
 * queries against it, and turns trigger overlaps into enter, stay and exit calls. A collider first
 * gets an entry in a list and joins Bullet when the next step, sync or query flushes that list.
 * Each fixed step brings the entries up to date, lets Bullet find contacts, and compares them with
 * the contacts of the step before. Queries flush new colliders but do not refresh old ones, so
 * they see poses as of the last step or sync.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletShape.h"
#include "engine/physics/Collider.h"

namespace qv {

namespace {

constexpr int kTriggerFlag = 1;
// Rays and sweeps longer than this are cut; the stage is far smaller.
constexpr float kMaximumQueryLength = 1e5f;
constexpr const char* kSettingsPath = "ProjectSettings/physics";

Collider* ColliderOf(const btCollisionObject* o) { return static_cast<Collider*>(o->getUserPointer()); }
bool IsTrigger(const btCollisionObject* o) { return (o->getUserIndex() & kTriggerFlag) != 0; }
int LayerOf(const btCollisionObject* o) { return o->getUserIndex2(); }

bool Accepts(const btCollisionObject* o, LayerMask mask, bool hitTriggers) {
    if (!o->getUserPointer()) return false;  // a query's own probe
    if (!hitTriggers && IsTrigger(o)) return false;
    // LayerBit gives 0 for a layer outside 0 to 31, so such an object passes no mask.
    return (LayerBit(LayerOf(o)) & mask) != 0;
}

const btCollisionObject* ObjectOf(const btBroadphaseProxy* p) {
    return static_cast<const btCollisionObject*>(p->m_clientObject);
}

LayerMatrix LoadLayerMatrix() {
    const auto text = Resources::LoadText(kSettingsPath);
    if (!text) {
        Log::Warning(std::string("Physics settings \"") + kSettingsPath +
                     "\" not found: every layer touches every other");
        return LayerMatrix::AllTouching();
    }
    std::string error;
    if (auto parsed = LayerMatrix::Parse(*text, kSettingsPath, error)) return *parsed;
    Log::Error("Physics settings are broken (" + error + "): every layer touches every other");
    return LayerMatrix::AllTouching();
}

// Broadphase pairs are only kept where a trigger meets something on a touching layer:
// solid scenery never needs contact points, and the mover finds walls by sweeping.
struct TriggerPairFilter : btOverlapFilterCallback {
    // Both sides must accept the other's layer, and one of them must be a trigger: wall against
    // wall is dropped, trigger against wall is kept. Queries filter through their own
    // needsCollision, so rays and sweeps still meet walls whose pairs are dropped here.
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        return IsTrigger(ObjectOf(a)) || IsTrigger(ObjectOf(b));
    }
};

// Boxes and spheres are answered in closed form, far quicker than Bullet's general convex cast;
// rays that start inside a shape do not hit it.
struct AnalyticHit {
    float fraction;
    btVector3 normal;
};

// Clips the segment against the three pairs of faces in the box's own space; the last face entered
// gives fraction and normal. Half sizes of 1, a start at x = -3 and a move of 4 along x give enter
// 0.5, leave 1 and normal (-1, 0, 0).
bool RayBox(const btCollisionObject& o, const btBoxShape& box, const btVector3& from, const btVector3& to,
            AnalyticHit& hit) {
    const btTransform& t = o.getWorldTransform();
    const btVector3 a = t.invXform(from), d = t.invXform(to) - a;
    const btVector3 half = box.getHalfExtentsWithMargin();
    // Starting from 0 and 1 limits the answer to the segment: a box behind the start pulls leave
    // below 0, one past the end pushes enter above 1, and both miss.
    float enter = 0, leave = 1;
    int axis = -1;
    float sign = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-9f) {
            if (a[i] < -half[i] || a[i] > half[i]) return false;
            continue;
        }
        float t1 = (-half[i] - a[i]) / d[i], t2 = (half[i] - a[i]) / d[i];
        float s = -1;
        // Heading in the negative direction the face at +half is met first, so the two swap and
        // the normal turns positive.
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1;
        }
        if (t1 > enter) {
            enter = t1;
            axis = i;
            sign = s;
        }
        leave = std::min(leave, t2);
        if (enter > leave) return false;
    }
    // No face was entered ahead of the start, so the ray began inside the box or on its surface.
    if (axis < 0) return false;
    btVector3 n(0, 0, 0);
    n[axis] = sign;
    hit = {enter, t.getBasis() * n};
    return true;
}

// Puts the ray into the sphere's equation, a*f*f + 2*b*f + k = 0, and takes the smaller root, the
// near side. From 3 units away at radius 1 with a ray of length 4 through the centre: a = 16, b =
// -12, k = 8, disc = 16 and f = 0.5.
bool RaySphere(const btCollisionObject& o, const btSphereShape& sphere, const btVector3& from, const btVector3& to,
               AnalyticHit& hit) {
    const btVector3 c = o.getWorldTransform().getOrigin();
    const btVector3 d = to - from, m = from - c;
    const float r = sphere.getRadius();
    const float a = d.dot(d), b = m.dot(d), k = m.dot(m) - r * r;
    if (k <= 0 || b > 0 || a <= 0) return false;  // inside, or heading away
    const float disc = b * b - a * k;
    if (disc < 0) return false;
    const float f = (-b - std::sqrt(disc)) / a;
    if (f > 1) return false;
    hit = {f, (m + d * f).normalized()};
    return true;
}

// `handled` tells that the shape was a box or sphere, the result that it was hit. They differ on a
// miss, which must still keep Bullet from testing the shape again.
bool RayAnalytic(const btCollisionObject& o, const btVector3& from, const btVector3& to, bool& handled,
                 AnalyticHit& hit) {
    const btCollisionShape* shape = o.getCollisionShape();
    handled = true;
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE)
        return RayBox(o, *static_cast<const btBoxShape*>(shape), from, to, hit);
    if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE)
        return RaySphere(o, *static_cast<const btSphereShape*>(shape), from, to, hit);
    handled = false;
    return false;
}

struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
    ClosestRay(const btVector3& from, const btVector3& to, LayerMask m, bool t)
        : ClosestRayResultCallback(from, to), mask(m), triggers(t) {}
    // Bullet asks this before its own narrow phase: simple shapes are answered here and skipped there.
    bool needsCollision(btBroadphaseProxy* p) const override {
        const btCollisionObject* o = ObjectOf(p);
        if (!Accepts(o, mask, triggers)) return false;
        bool handled = false;
        AnalyticHit hit;
        if (RayAnalytic(*o, m_rayFromWorld, m_rayToWorld, handled, hit) && hit.fraction < best.fraction) {
            best = hit;
            bestObject = o;
        }
        return !handled;
    }
    // Folds the closed-form answers into Bullet's.
    void Merge() {
        // Call after rayTest and before hasHit, which looks at the object stored here. On a tie
        // Bullet's own hit stays.
        if (!bestObject || best.fraction >= m_closestHitFraction) return;
        m_closestHitFraction = best.fraction;
        m_collisionObject = bestObject;
        m_hitNormalWorld = best.normal;
        m_hitPointWorld.setInterpolate3(m_rayFromWorld, m_rayToWorld, best.fraction);
    }
    LayerMask mask;
    bool triggers;
    mutable AnalyticHit best{2, btVector3(0, 0, 0)};
    mutable const btCollisionObject* bestObject = nullptr;
};

struct AllRays : btCollisionWorld::AllHitsRayResultCallback {
    AllRays(const btVector3& from, const btVector3& to, LayerMask m, bool t)
        : AllHitsRayResultCallback(from, to), mask(m), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* p) const override {
        const btCollisionObject* o = ObjectOf(p);
        if (!Accepts(o, mask, triggers)) return false;
        bool handled = false;
        AnalyticHit hit;
        if (RayAnalytic(*o, m_rayFromWorld, m_rayToWorld, handled, hit)) analytic.push_back({o, hit});
        return !handled;
    }
    void Merge() {
        for (const auto& [o, hit] : analytic) {
            m_collisionObjects.push_back(o);
            m_hitFractions.push_back(hit.fraction);
            m_hitNormalWorld.push_back(hit.normal);
            btVector3 point;
            point.setInterpolate3(m_rayFromWorld, m_rayToWorld, hit.fraction);
            m_hitPointWorld.push_back(point);
        }
    }
    LayerMask mask;
    bool triggers;
    mutable std::vector<std::pair<const btCollisionObject*, AnalyticHit>> analytic;
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    OverlapCollector(LayerMask m, bool t, std::vector<Collider*>& o) : mask(m), triggers(t), out(o) {}
    bool needsCollision(btBroadphaseProxy* p) const override { return Accepts(ObjectOf(p), mask, triggers); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet also reports points that are close but apart; a distance of 0 still counts as
        // touching.
        if (cp.getDistance() > 0) return 0;
        // The probe has no user pointer, so whichever side has one is the collider found.
        Collider* c = ColliderOf(a->getCollisionObject());
        if (!c) c = ColliderOf(b->getCollisionObject());
        if (c && std::find(out.begin() + first, out.end(), c) == out.end()) out.push_back(c);
        return 0;
    }
    LayerMask mask;
    bool triggers;
    std::vector<Collider*>& out;
    std::ptrdiff_t first = static_cast<std::ptrdiff_t>(out.size());
};

struct PenetrationCollector : btCollisionWorld::ContactResultCallback {
    PenetrationCollector(LayerMask m, const btCollisionObject* p, const btCollisionObject* i)
        : mask(m), probe(p), ignore(i) {}
    bool needsCollision(btBroadphaseProxy* p) const override {
        const btCollisionObject* o = ObjectOf(p);
        return o != ignore && Accepts(o, mask, false);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const float depth = -cp.getDistance();
        if (depth <= 0) return 0;
        // The normal points from the other object towards the first one.
        const btVector3 n = a->getCollisionObject() == probe ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        // Keeps the deepest contact alone, not a sum: depths 0.1 and 0.3 give a push of length 0.3
        // along the second normal.
        if (depth > deepest) {
            deepest = depth;
            push = FromBt(n) * depth;
        }
        return 0;
    }
    LayerMask mask;
    const btCollisionObject* probe;
    const btCollisionObject* ignore;
    float deepest = 0;
    Vec3 push{0, 0, 0};
};

struct CapsuleSweep : btCollisionWorld::ClosestConvexResultCallback {
    // Normalising needs two distinct points; SweepCapsule returns early for sweeps too short to
    // have a direction.
    CapsuleSweep(const btVector3& from, const btVector3& to, LayerMask m, const btCollisionObject* i)
        : ClosestConvexResultCallback(from, to), mask(m), ignore(i), direction((to - from).normalized()) {}
    bool needsCollision(btBroadphaseProxy* p) const override {
        const btCollisionObject* o = ObjectOf(p);
        return o != ignore && Accepts(o, mask, false);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Moving away from (or along) a surface we already touch must not stop us.
        if (n.dot(direction) > -1e-4f) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, true);
    }
    LayerMask mask;
    const btCollisionObject* ignore;
    btVector3 direction;
};

}  // namespace

struct PhysicsWorld::Impl {
    // Held by pointer in `entries`, because Bullet stores the address of `object` and it must not
    // move when the list grows or is reordered.
    struct Entry {
        Collider* collider = nullptr;
        btCollisionObject object;
        BulletShape shape;
        ColliderShape params;
        std::uint64_t version = 0;
        int layer = 0;
        bool trigger = false;
        bool inserted = false;
    };
    // `a` is the collider with the lower id, and `key` alone decides order and equality.
    struct Contact {
        std::uint64_t key;
        Collider* a;
        Collider* b;
        bool operator<(const Contact& o) const { return key < o.key; }
    };
    enum class Phase { Enter, Stay, Exit };
    struct Event {
        Contact contact;
        Phase phase;
    };

    Impl() : dispatcher(&configuration), world(&dispatcher, &broadphase, &configuration) {
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
        // Moved colliders find their new pairs in one tree-against-tree pass per step, not one tree walk each.
        broadphase.m_deferedcollide = true;
        world.setForceUpdateAllAabbs(false);
    }

    // Packs both ids with the lower one on top, so the argument order does not matter: ids 7 and 3
    // give 3 << 32 | 7 = 12884901895.
    static std::uint64_t KeyOf(const Collider& a, const Collider& b) {
        const std::uint64_t lo = std::min(a.id(), b.id()), hi = std::max(a.id(), b.id());
        return lo << 32 | hi;
    }

    // Stores the transform's version with the pose, which lets Refresh skip a collider that has
    // not moved since.
    void Place(Entry& e) {
        btTransform t;
        t.setOrigin(ToBt(e.collider->worldCenter()));
        t.setRotation(ToBt(e.collider->worldRotation()));
        e.object.setWorldTransform(t);
        e.version = e.collider->transform().version();
    }

    // Call with shape and pose already set and the object outside the world: Bullet works out the
    // bounding box while adding. The layer's bit becomes the filter group and its touch mask the
    // filter mask, so layer 3 joins with group 8.
    void Insert(Entry& e) {
        e.inserted = true;
        e.layer = e.collider->layer();
        e.trigger = e.collider->isTrigger;
        e.object.setUserIndex(e.trigger ? kTriggerFlag : 0);
        e.object.setUserIndex2(e.layer);
        world.addCollisionObject(&e.object, static_cast<int>(LayerBit(e.layer)),
                                 static_cast<int>(matrix.TouchMask(e.layer)));
    }

    // The shape assignment frees the old shape while the object still points at it, so the object
    // must not be in Bullet's world at this time.
    void Rebuild(Entry& e) {
        e.params = e.collider->shape();
        e.shape = BuildBulletShape(e.params, *e.collider);
        e.object.setCollisionShape(e.shape.shape.get());
    }

    // Colliders join Bullet at the first query or step after they were enabled, so that fields set right
    // after AddComponent (size, isTrigger) are already in place.
    void FlushAdded() {
        if (!added) return;
        added = false;
        for (auto& e : entries)
            if (!e->inserted) {
                Rebuild(*e);
                Place(*e);
                Insert(*e);
            }
    }

    // Brings one entry up to date with its collider.
    void Refresh(Entry& e) {
        if (!e.inserted) return;
        Collider& c = *e.collider;
        const ColliderShape params = c.shape();
        const bool reshaped = params != e.params;
        // Bullet fixes the filter bits when an object is added, and its cached pairs belong to the
        // old shape, so these changes need a removal and a new insertion. Removing first also
        // keeps Rebuild from freeing a shape in use.
        if (reshaped || c.layer() != e.layer || c.isTrigger != e.trigger) {
            world.removeCollisionObject(&e.object);
            if (reshaped) Rebuild(e);
            Place(e);
            Insert(e);
        } else if (c.transform().version() != e.version) {
            // Movement alone keeps the shape and the existing pairs; the broadphase must still be
            // told the new box, or new neighbours would be missed.
            Place(e);
            world.updateSingleAabb(&e.object);
        }
    }

    // The trigger contacts touching now, sorted by key.
    void GatherContacts(std::vector<Contact>& out) {
        out.clear();
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            bool touching = false;
            // A manifold can hold points that are still apart, so one point at distance 0 or less
            // decides.
            for (int p = 0; p < m->getNumContacts() && !touching; ++p)
                touching = m->getContactPoint(p).getDistance() <= 0;
            if (!touching) continue;
            Collider* a = ColliderOf(m->getBody0());
            Collider* b = ColliderOf(m->getBody1());
            if (!a || !b || a == b) continue;
            if (b->id() < a->id()) std::swap(a, b);  // the older collider hears first
            out.push_back({KeyOf(*a, *b), a, b});
        }
        // std::unique drops equal neighbours, so sorting comes first. Step's merge and IsCurrent's
        // binary search rely on the same order.
        std::sort(out.begin(), out.end());
        out.erase(
            std::unique(out.begin(), out.end(), [](const Contact& x, const Contact& y) { return x.key == y.key; }),
            out.end());
    }

    bool IsCurrent(const Contact& c) const {
        auto it = std::lower_bound(contacts.begin(), contacts.end(), c);
        return it != contacts.end() && it->key == c.key;
    }

    // Tells the active components of self's object, not just the collider. An object that is
    // inactive or being destroyed hears nothing, exits included.
    static void Notify(Collider& self, Collider& other, Phase phase) {
        GameObject& go = self.gameObject();
        if (!go.activeInHierarchy() || go.IsDestroying()) return;
        // Index loop: a handler may add components.
        for (std::size_t i = 0; i < go.components().size(); ++i) {
            Component* c = go.components()[i].get();
            if (!c->isActiveAndEnabled()) continue;
            switch (phase) {
                case Phase::Enter: c->OnTriggerEnter(other); break;
                case Phase::Stay: c->OnTriggerStay(other); break;
                case Phase::Exit: c->OnTriggerExit(other); break;
            }
        }
    }

    // Poses and boxes must be current before pairs are computed, and pairs before the dispatcher
    // makes contact points, or triggers would answer a step late.
    void Step() {
        FlushAdded();
        for (auto& e : entries) Refresh(*e);
        world.computeOverlappingPairs();
        dispatcher.dispatchAllCollisionPairs(broadphase.getOverlappingPairCache(), world.getDispatchInfo(),
                                             &dispatcher);
        GatherContacts(fresh);

        events.clear();
        std::size_t i = 0, j = 0;
        // Merges two lists sorted by key. Old keys 5 and 8 against new keys 8 and 9 give exit for
        // 5, stay for 8 and enter for 9.
        while (i < contacts.size() || j < fresh.size()) {
            if (j == fresh.size() || (i < contacts.size() && contacts[i].key < fresh[j].key)) {
                events.push_back({contacts[i++], Phase::Exit});
            } else if (i == contacts.size() || fresh[j].key < contacts[i].key) {
                events.push_back({fresh[j++], Phase::Enter});
            } else {
                events.push_back({fresh[j++], Phase::Stay});
                ++i;
            }
        }
        // Swapped before the handlers run, so that IsCurrent and EndContactsOf work on this step's
        // contacts.
        contacts.swap(fresh);
        // Handlers may switch colliders off; a contact that ended meanwhile has already said its exit.
        for (std::size_t k = 0; k < events.size(); ++k) {
            const Event ev = events[k];
            if (ev.phase != Phase::Exit && !IsCurrent(ev.contact)) continue;
            if (ev.phase == Phase::Exit && (!ev.contact.a->inWorld() || !ev.contact.b->inWorld())) continue;
            Notify(*ev.contact.a, *ev.contact.b, ev.phase);
            // The first handler may have removed one of the two colliders, and EndContactsOf has
            // then dropped the contact and sent the exits.
            if (ev.phase != Phase::Exit && !IsCurrent(ev.contact)) continue;
            Notify(*ev.contact.b, *ev.contact.a, ev.phase);
        }
    }

    // Takes the contacts out of the list before telling anyone, because a handler may disable
    // another collider and come back in here. erase_if keeps the rest sorted.
    void EndContactsOf(Collider& c) {
        std::vector<Contact> ended;
        std::erase_if(contacts, [&](const Contact& k) {
            if (k.a != &c && k.b != &c) return false;
            ended.push_back(k);
            return true;
        });
        for (const Contact& k : ended) {
            Collider& other = k.a == &c ? *k.b : *k.a;
            Notify(other, c, Phase::Exit);
            Notify(c, other, Phase::Exit);
        }
    }

    // The capsule queries rely on the flush in here, as they make none of their own. Null matches
    // no object, so an absent collider means nothing is ignored.
    const btCollisionObject* BodyOf(const Collider* c) {
        FlushAdded();
        if (!c || !c->inWorld()) return nullptr;
        return &entries[static_cast<std::size_t>(c->worldSlot_)]->object;
    }

    // Members are built in declaration order: configuration, dispatcher and broadphase must stay
    // above the world that takes their addresses.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btCollisionWorld world;
    TriggerPairFilter pairFilter;
    LayerMatrix matrix = LoadLayerMatrix();
    // A collider's worldSlot_ is its index in this list; Add and Remove keep the two in step.
    std::vector<std::unique_ptr<Entry>> entries;
    std::vector<Contact> contacts, fresh;
    std::vector<Event> events;
    bool added = false;
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

// Objects leave Bullet first, because the entries are destroyed before the world, whose destructor
// visits objects it still holds. Clearing the slots makes a later Remove return at once; no exits
// are sent.
PhysicsWorld::~PhysicsWorld() {
    for (auto& e : impl_->entries) {
        if (e->inserted) impl_->world.removeCollisionObject(&e->object);
        e->collider->worldSlot_ = -1;
    }
}

PhysicsWorld& PhysicsWorld::Get() { return Engine::Get().GetSystem<PhysicsWorld>(); }

const LayerMatrix& PhysicsWorld::layers() const { return impl_->matrix; }

// Filter bits are set on insertion, so inserted objects go out and back in. Recorded contacts
// stay, and pairs that no longer touch get their exit at the next step.
void PhysicsWorld::SetLayerMatrix(const LayerMatrix& matrix) {
    impl_->matrix = matrix;
    for (auto& e : impl_->entries) {
        if (!e->inserted) continue;
        impl_->world.removeCollisionObject(&e->object);
        impl_->Insert(*e);
    }
}

std::size_t PhysicsWorld::colliderCount() const { return impl_->entries.size(); }
Collider& PhysicsWorld::ColliderAt(std::size_t index) const { return *impl_->entries[index]->collider; }
std::size_t PhysicsWorld::contactCount() const { return impl_->contacts.size(); }

void PhysicsWorld::Add(Collider& collider) {
    if (collider.inWorld()) return;
    auto entry = std::make_unique<Impl::Entry>();
    entry->collider = &collider;
    entry->object.setUserPointer(&collider);
    // Bullet's dispatcher skips a pair when both objects are asleep, so entries are kept awake.
    entry->object.setActivationState(DISABLE_DEACTIVATION);
    impl_->added = true;
    collider.worldSlot_ = static_cast<int>(impl_->entries.size());
    impl_->entries.push_back(std::move(entry));
}

void PhysicsWorld::Remove(Collider& collider) {
    if (!collider.inWorld()) return;
    const auto slot = static_cast<std::size_t>(collider.worldSlot_);
    if (impl_->entries[slot]->inserted) impl_->world.removeCollisionObject(&impl_->entries[slot]->object);
    // The last entry fills the gap, so removal moves one entry at most: taking A from A, B, C
    // leaves C, B with C's slot set to 0.
    if (slot + 1 != impl_->entries.size()) {
        impl_->entries[slot] = std::move(impl_->entries.back());
        impl_->entries[slot]->collider->worldSlot_ = static_cast<int>(slot);
    }
    impl_->entries.pop_back();
    // Clear the slot before the exits go out: handlers then find the collider gone, a nested
    // Remove does nothing, and the list is already consistent.
    collider.worldSlot_ = -1;
    impl_->EndContactsOf(collider);
}

// For queries that must see movement since the last step; contacts and trigger events are left as
// they are.
void PhysicsWorld::SyncTransforms() {
    impl_->FlushAdded();
    for (auto& e : impl_->entries) impl_->Refresh(*e);
}

void PhysicsWorld::SyncCollider(Collider& collider) {
    impl_->FlushAdded();
    if (collider.inWorld()) impl_->Refresh(*impl_->entries[static_cast<std::size_t>(collider.worldSlot_)]);
}

void PhysicsWorld::OnFixedStep() { impl_->Step(); }

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance) const {
    return Raycast(origin, direction, hit, maxDistance, defaultRaycastMask());
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           LayerMask mask, QueryTriggers triggers) const {
    const float len = glm::length(direction);
    // Written as a negation so that a NaN distance is refused too. `hit` stays untouched whenever
    // the answer is false.
    if (len <= 0 || !(maxDistance > 0)) return false;
    const float reach = std::min(maxDistance, kMaximumQueryLength);
    const btVector3 from = ToBt(origin), to = ToBt(origin + direction / len * reach);
    impl_->FlushAdded();
    ClosestRay cb(from, to, mask, triggers == QueryTriggers::Collide);
    impl_->world.rayTest(from, to, cb);
    cb.Merge();
    if (!cb.hasHit()) return false;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = glm::normalize(FromBt(cb.m_hitNormalWorld));
    // A triangle can be struck from behind; the normal is turned to face the ray's start.
    if (glm::dot(hit.normal, direction) > 0) hit.normal = -hit.normal;
    hit.distance = cb.m_closestHitFraction * reach;
    hit.collider = ColliderOf(cb.m_collisionObject);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance) const {
    return RaycastAll(origin, direction, maxDistance, defaultRaycastMask());
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 LayerMask mask, QueryTriggers triggers) const {
    std::vector<RaycastHit> hits;
    const float len = glm::length(direction);
    if (len <= 0 || !(maxDistance > 0)) return hits;
    const float reach = std::min(maxDistance, kMaximumQueryLength);
    const btVector3 from = ToBt(origin), to = ToBt(origin + direction / len * reach);
    impl_->FlushAdded();
    AllRays cb(from, to, mask, triggers == QueryTriggers::Collide);
    impl_->world.rayTest(from, to, cb);
    cb.Merge();
    for (int i = 0; i < cb.m_collisionObjects.size(); ++i) {
        Collider* c = ColliderOf(cb.m_collisionObjects[i]);
        const float distance = cb.m_hitFractions[i] * reach;
        // A mesh answers once per triangle crossed: keep each collider's nearest.
        auto same = std::find_if(hits.begin(), hits.end(), [c](const RaycastHit& h) { return h.collider == c; });
        if (same != hits.end() && same->distance <= distance) continue;
        RaycastHit h{FromBt(cb.m_hitPointWorld[i]), glm::normalize(FromBt(cb.m_hitNormalWorld[i])), distance, c};
        if (glm::dot(h.normal, direction) > 0) h.normal = -h.normal;
        if (same != hits.end()) *same = h;
        else hits.push_back(h);
    }
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

namespace {

int Overlap(btCollisionWorld& world, btCollisionShape& shape, const btTransform& pose, LayerMask mask,
            QueryTriggers triggers, std::vector<Collider*>& out) {
    // Empty the list before the collector is made, since that notes the size as its starting
    // point.
    out.clear();
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    OverlapCollector cb(mask, triggers == QueryTriggers::Collide, out);
    world.contactTest(&probe, cb);
    return static_cast<int>(out.size());
}

}  // namespace

int PhysicsWorld::OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out, LayerMask mask,
                                QueryTriggers triggers) const {
    btSphereShape sphere(std::max(radius, 1e-4f));
    btTransform pose(btQuaternion::getIdentity(), ToBt(center));
    impl_->FlushAdded();
    return Overlap(impl_->world, sphere, pose, mask, triggers, out);
}

int PhysicsWorld::OverlapCapsule(const Vec3& point0, const Vec3& point1, float radius, std::vector<Collider*>& out,
                                 LayerMask mask, QueryTriggers triggers) const {
    const Vec3 axis = point1 - point0;
    const float len = glm::length(axis);
    // The points are the centres of the round ends, so Bullet's cylinder height is their distance:
    // points 2 apart with radius 0.5 span 3 tip to tip.
    btCapsuleShape capsule(std::max(radius, 1e-4f), len);
    // Bullet's capsule stands along y, so it is turned from kUp to the axis. Nearly equal points
    // have no direction and need none, the shape being almost a sphere.
    const Quat rot = len > 1e-6f ? Quat(kUp, axis / len) : Quat{1, 0, 0, 0};
    btTransform pose(ToBt(rot), ToBt((point0 + point1) * 0.5f));
    impl_->FlushAdded();
    return Overlap(impl_->world, capsule, pose, mask, triggers, out);
}

bool PhysicsWorld::SweepCapsule(float radius, float height, const Vec3& from, const Vec3& to, LayerMask mask,
                                const Collider* ignore, SweepHit& hit) const {
    // A sweep this short has no usable direction and counts as free, leaving `hit` untouched.
    if (glm::distance(from, to) < 1e-6f) return false;
    auto capsule = MakeUprightCapsule(radius, height);
    const btTransform a(btQuaternion::getIdentity(), ToBt(from)), b(btQuaternion::getIdentity(), ToBt(to));
    CapsuleSweep cb(a.getOrigin(), b.getOrigin(), mask, impl_->BodyOf(ignore));
    impl_->world.convexSweepTest(capsule.get(), a, b, cb);
    if (!cb.hasHit()) return false;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = glm::normalize(FromBt(cb.m_hitNormalWorld));
    hit.fraction = cb.m_closestHitFraction;
    hit.collider = ColliderOf(cb.m_hitCollisionObject);
    return true;
}

// Answers how far to move the capsule out of its deepest solid overlap, zero when it is free. The
// capsule itself is not moved.
Vec3 PhysicsWorld::CapsulePenetration(float radius, float height, const Vec3& center, LayerMask mask,
                                      const Collider* ignore) const {
    auto capsule = MakeUprightCapsule(radius, height);
    btCollisionObject probe;
    probe.setCollisionShape(capsule.get());
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    PenetrationCollector cb(mask, &probe, impl_->BodyOf(ignore));
    impl_->world.contactTest(&probe, cb);
    return cb.push;
}

}  // namespace qv
