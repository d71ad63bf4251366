/*
 * Turns box, sphere, capsule and mesh settings into Bullet shapes, and passes enabling, disabling
 * and property changes on to PhysicsWorld. Queries flush the world before they read body or shape,
 * so a setter called just before them counts. Mesh colliders take the longest path: a JSON
 * resource is parsed into a CollisionMesh, checked, then built as a compound of convex parts, one
 * hull, or a triangle tree. The tree may come from a baked file, accepted only if its hashes match
 * the triangles at hand. Bullet reads mesh data in place, so the arrays, tree, edge table and part
 * hulls live in the ColliderState and must outlast the shape.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/resources/Resources.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <charconv>
#include <cmath>
#include <string_view>

namespace Engine {

using detail::FromBt;
using detail::PhysicsWorld;
using detail::ToBt;

Collider::Collider() = default;
Collider::~Collider() {
    // IfExists() can give null, so a collider destroyed when there is no world has nothing to
    // leave.
    if (state_ && state_->registered)
        if (auto* w = PhysicsWorld::IfExists()) w->RemoveCollider(*this);
}

void Collider::OnEnable() {
    PhysicsWorld::Get().AddCollider(*this);
}

void Collider::OnDisable() {
    if (auto* w = PhysicsWorld::IfExists()) w->RemoveCollider(*this);
}

// Does nothing before registration: a collider that is not in the world has no shape to refresh,
// and its current values are read when CreateShape() runs.
void Collider::ShapeChanged() {
    if (state_ && state_->registered)
        if (auto* w = PhysicsWorld::IfExists()) w->ColliderChanged(*this);
}

void Collider::SetIsTrigger(bool value) {
    // Setting the same value again costs no rebuild. SetSharedMaterial() makes no such comparison
    // and notifies the world on each call.
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    ShapeChanged();
}

void Collider::SetSharedMaterial(PhysicMaterial m) {
    material_ = m;
    ShapeChanged();
}

// Once registered, the owner recorded in the state is the answer, read after the flush because
// pending changes may alter it. Before registration the owner is not known, so the hierarchy is
// searched instead.
Rigidbody* Collider::attachedRigidbody() const {
    if (state_ && state_->registered) {
        if (auto* w = PhysicsWorld::IfExists()) w->Flush();
        return state_->owner;
    }
    return GetComponentInParent<Rigidbody>();
}

Bounds Collider::bounds() const {
    if (!state_ || !state_->registered) return Bounds();
    PhysicsWorld::Get().Flush();
    btVector3 lo, hi;
    // Two ways to find the pose: a collider with its own collision object uses that object's
    // transform, while one that is part of a body has to combine the body's pose with its place in
    // the compound.
    if (state_->object) {
        state_->object->getCollisionShape()->getAabb(state_->object->getWorldTransform(), lo, hi);
    } else if (state_->owner && state_->owner->state() && state_->owner->state()->compound) {
        // An attached solid: its pose inside the body's compound.
        const detail::BodyState& b = *state_->owner->state();
        // The position in parts doubles as the child index in the compound, so both lists must
        // stay in the same order. A collider not listed there yields empty bounds.
        const auto it = std::find(b.parts.begin(), b.parts.end(), this);
        if (it == b.parts.end()) return Bounds();
        const btTransform world =
            b.body->getWorldTransform() * b.compound->getChildTransform(static_cast<int>(it - b.parts.begin()));
        state_->shape->getAabb(world, lo, hi);
    } else {
        return Bounds();
    }
    const Vector3 l = FromBt(lo), h = FromBt(hi);
    // From corners to centre and size: lo (1, 0, 0) and hi (3, 2, 2) give centre (2, 1, 1) and
    // size (2, 2, 2).
    return Bounds((l + h) * 0.5f, h - l);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    if (!state_ || !state_->registered) return false;
    PhysicsWorld::QueryFilter f;
    // The filter limits the closest-hit test to this collider, so others in front of it do not
    // block the ray.
    f.only = this;
    // The ray needs a finite end point, so an infinite or huge maxDistance is cut to 1.0e6. The
    // hit fraction is relative to this shortened length: maxDistance 200 with fraction 0.25 gives
    // distance 50. On a miss `hit` is left untouched.
    const float len = std::min(maxDistance, 1.0e6f);
    PhysicsWorld::Hit h;
    if (!PhysicsWorld::Get().RayTestClosest(ray.origin(), ray.GetPoint(len), f, h)) return false;
    hit.collider = h.collider;
    hit.point = h.point;
    hit.normal = h.normal;
    hit.distance = h.fraction * len;
    return true;
}

// ----- Shapes -----

btCollisionShape* BoxCollider::CreateShape(Vector3 s) const {
    // btBoxShape takes half extents. Taking the absolute value keeps them positive under a
    // mirrored scale: size 2 at scale -3 gives 3.
    const Vector3 half{std::fabs(size_.x * s.x) * 0.5f, std::fabs(size_.y * s.y) * 0.5f,
                       std::fabs(size_.z * s.z) * 0.5f};
    auto* shape = new btBoxShape(ToBt(half));
    // Keep the margin inside thin boxes.
    const float smallest = std::min({half.x, half.y, half.z});
    // Half the thinnest half extent, held between 0.001 and 0.04: a half extent of 1 gives 0.04,
    // 0.02 gives 0.01, and a completely flat box still gets 0.001. Bullet keeps the box's outer
    // size when the margin changes.
    shape->setMargin(std::min(0.04f, std::max(smallest * 0.5f, 0.001f)));
    return shape;
}

float BoxCollider::Volume(Vector3 s) const {
    return std::fabs(size_.x * s.x * size_.y * s.y * size_.z * s.z);
}

btCollisionShape* SphereCollider::CreateShape(Vector3 s) const {
    // A sphere cannot be stretched, so the largest axis scale applies to the whole radius: 0.5 at
    // scale (1, 2, 1) becomes 1. Volume() must use the same rule to match the shape.
    return new btSphereShape(std::fabs(radius_) * std::max({s.x, s.y, s.z}));
}

float SphereCollider::Volume(Vector3 s) const {
    const float r = std::fabs(radius_) * std::max({s.x, s.y, s.z});
    return 4.18879f * r * r * r;
}

namespace {
// Gives both CreateShape() and Volume() the scaled radius and the length of the straight part,
// which is the height Bullet's capsules expect. Radius 0.5 and height 2 at scale 1 give r 0.5 and
// h 1. With the y axis long and scale (2, 1, 1), r grows to 1 and h falls to 0, a sphere.
void CapsuleDims(int direction, float radius, float height, Vector3 s, float& r, float& h) {
    // Any direction outside 0 to 2 counts as y, which agrees with the default case in
    // CreateShape().
    const int d = direction < 0 || direction > 2 ? 1 : direction;
    const float along = d == 0 ? s.x : d == 1 ? s.y : s.z;
    const float across = d == 0 ? std::max(s.y, s.z) : d == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
    r = std::fabs(radius) * across;
    // The straight part between the caps; a capsule shorter than its caps is a sphere.
    h = std::max(0.0f, std::fabs(height) * along - 2.0f * r);
}
}  // namespace

btCollisionShape* CapsuleCollider::CreateShape(Vector3 s) const {
    float r, h;
    CapsuleDims(direction_, radius_, height_, s, r, h);
    switch (direction_) {
        case 0: return new btCapsuleShapeX(r, h);
        case 2: return new btCapsuleShapeZ(r, h);
        default: return new btCapsuleShape(r, h);
    }
}

float CapsuleCollider::Volume(Vector3 s) const {
    float r, h;
    CapsuleDims(direction_, radius_, height_, s, r, h);
    // A cylinder of length h plus two half spheres, with pi r² factored out: r 0.5 and h 1 give
    // about 1.31.
    return 3.14159265f * r * r * (h + 4.0f / 3.0f * r);
}

// ----- Meshes -----

namespace {
// The collision meshes are tens of thousands of numbers in plain arrays, read at every race's
// start: this reads that plain form directly, number by number, into the very values the general
// parser gives (a decimal read as a double, then narrowed to a float). Anything else (other
// members, strings, nulls, white space it does not expect) leaves it to the general parser.
class PlainMeshReader {
public:
    // Holds only pointers into the text, which must outlive the reader.
    explicit PlainMeshReader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    // False means "use the general parser", not "the text is bad". The mesh may be partly filled
    // by then, so the caller has to discard it.
    bool Read(CollisionMesh& mesh) {
        bool seen[3] = {false, false, false};
        if (!Take('{')) return false;
        if (Take('}')) return false;  // no vertices: the general parser says so
        do {
            std::string_view key;
            if (!Key(key) || !Take(':')) return false;
            const int k = key == "vertices" ? 0 : key == "triangles" ? 1 : key == "convexParts" ? 2 : -1;
            // An unknown or repeated member ends the fast path, leaving the general parser to
            // decide what it means.
            if (k < 0 || seen[k]) return false;
            seen[k] = true;
            if (!(k == 0 ? Points(mesh.vertices) : k == 1 ? Indices(mesh.triangles) : Parts(mesh.convexParts))) return false;
        } while (Take(','));
        if (!Take('}')) return false;
        Space();
        // Nothing but white space may follow the object. Vertices and triangles are required,
        // convexParts is optional.
        return p_ == end_ && seen[0] && seen[1];
    }

private:
    void Space() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }
    bool Take(char c) {
        Space();
        if (p_ == end_ || *p_ != c) return false;
        ++p_;
        return true;
    }
    bool Key(std::string_view& key) {
        if (!Take('"')) return false;
        // The key is a view into the text, so a backslash stops the scan: an escaped name would
        // need decoding first.
        const char* s = p_;
        while (p_ != end_ && *p_ != '"' && *p_ != '\\') ++p_;
        if (p_ == end_ || *p_ != '"') return false;
        key = std::string_view(s, static_cast<size_t>(p_ - s));
        ++p_;
        return true;
    }
    // A JSON number as the general parser reads it: an integer is an integer (exact, and without
    // a sign when zero), anything with a fraction or an exponent the nearest double.
    bool Number(double& out, bool& integral) {
        Space();
        const char* s = p_;
        if (p_ != end_ && *p_ == '-') ++p_;
        const auto digits = [&] {
            const char* d = p_;
            while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
            return p_ - d;
        };
        const char* first = p_;
        const auto n = digits();
        // At most nine digits before the point, so an index is at most 999999999 and fits an int
        // when Indices() narrows it. JSON forbids leading zeros, so "07" is refused while "0" and
        // "0.7" pass.
        if (n == 0 || n > 9 || (n > 1 && *first == '0')) return false;
        integral = true;
        if (p_ != end_ && *p_ == '.') {
            ++p_, integral = false;
            if (digits() == 0) return false;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_, integral = false;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (digits() == 0) return false;
        }
        // Reading through a long long drops the sign of "-0", whereas "-0.0" takes the double path
        // and keeps it.
        if (integral) {  // an integer: "-0" is a zero without a sign
            long long n = 0;
            const auto r = std::from_chars(s, p_, n);
            out = static_cast<double>(n);
            return r.ec == std::errc() && r.ptr == p_;
        }
        const auto r = std::from_chars(s, p_, out);
        // A value out of a double's range, such as 1e999, sets ec and is left to the general
        // parser.
        return r.ec == std::errc() && r.ptr == p_;
    }
    bool Point(Vector3& v) {
        float c[3];
        for (int i = 0; i < 3; ++i) {
            double d;
            bool integral;
            if ((i > 0 && !Take(',')) || !Number(d, integral)) return false;
            c[i] = static_cast<float>(d);
        }
        v = {c[0], c[1], c[2]};
        return true;
    }
    template <class F>
    bool List(F&& item) {
        // An empty list is fine, but a trailing comma is not: after the comma in "[1,]" the item
        // reader meets the bracket and fails.
        if (!Take('[')) return false;
        if (Take(']')) return true;
        do
            if (!item()) return false;
        while (Take(','));
        return Take(']');
    }
    bool Points(std::vector<Vector3>& out) {
        return List([&] {
            Vector3 v;
            if (!Take('[') || !Point(v) || !Take(']')) return false;
            out.push_back(v);
            return true;
        });
    }
    bool Indices(std::vector<int>& out) {
        return List([&] {
            double d;
            bool integral;
            // Indices must be written as integers; "1.0" or "1e0" sends the whole text to the
            // general parser.
            if (!Number(d, integral) || !integral) return false;
            out.push_back(static_cast<int>(d));
            return true;
        });
    }
    bool Parts(std::vector<std::vector<Vector3>>& out) {
        return List([&] {
            out.emplace_back();
            return Points(out.back());
        });
    }

    const char* p_;
    const char* end_;
};

// What every mesh must hold, however it was read.
void CheckMesh(const CollisionMesh& mesh) {
    // Fewer than four points cannot enclose a volume. The fast reader does not test this itself,
    // so this check covers its parts.
    for (const auto& part : mesh.convexParts)
        if (part.size() < 4) throw std::runtime_error("a convex part needs four points or more");
    if (mesh.triangles.size() % 3 != 0) throw std::runtime_error("the index count is not a multiple of 3");
    // Bullet reads vertices through these indices directly, so a bad one would read outside the
    // array. With 8 vertices, 0 to 7 are allowed.
    for (int i : mesh.triangles)
        if (i < 0 || i >= static_cast<int>(mesh.vertices.size()))
            throw std::runtime_error("index " + std::to_string(i) + " is out of range");
}
}  // namespace

// Malformed JSON, a missing member, a wrong type and a failed check all throw, and the one handler
// turns them into null plus a message. `error` is written only on failure.
std::shared_ptr<const CollisionMesh> CollisionMesh::Parse(const std::string& text, std::string& error) {
    try {
        auto mesh = std::make_shared<CollisionMesh>();
        if (!PlainMeshReader(text).Read(*mesh)) {
            // Starts from an empty mesh, since the fast reader may have pushed some vertices
            // before it gave up; keeping them would shift every index.
            mesh = std::make_shared<CollisionMesh>();
            const auto j = nlohmann::json::parse(text);
            for (const auto& v : j.at("vertices")) {
                if (!v.is_array() || v.size() != 3) throw std::runtime_error("a vertex needs three numbers");
                mesh->vertices.push_back({v[0].get<float>(), v[1].get<float>(), v[2].get<float>()});
            }
            for (const auto& i : j.at("triangles")) mesh->triangles.push_back(i.get<int>());
            if (const auto parts = j.find("convexParts"); parts != j.end())
                for (const auto& part : *parts) {
                    std::vector<Vector3> points;
                    for (const auto& v : part) {
                        if (!v.is_array() || v.size() != 3) throw std::runtime_error("a point needs three numbers");
                        points.push_back({v[0].get<float>(), v[1].get<float>(), v[2].get<float>()});
                    }
                    if (points.size() < 4) throw std::runtime_error("a convex part needs four points or more");
                    mesh->convexParts.push_back(std::move(points));
                }
        }
        CheckMesh(*mesh);
        return mesh;
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
}

std::shared_ptr<const CollisionMesh> CollisionMesh::Load(const std::string& path) {
    auto* text = Resources::Load<TextAsset>(path);
    if (!text) {
        Debug::LogError("Collision mesh '" + path + "' not found");
        return nullptr;
    }
    std::string error;
    auto mesh = Parse(text->text(), error);
    if (!mesh) Debug::LogError("Collision mesh '" + path + "' is malformed: " + error);
    return mesh;
}

namespace {
// The vertices, or the convex parts' points for a mesh made of parts alone.
std::vector<Vector3> PointsOf(const CollisionMesh& mesh) {
    // A resource read by Parse() may have an empty vertex list and still hold convex parts.
    if (!mesh.vertices.empty()) return mesh.vertices;
    std::vector<Vector3> out;
    for (const auto& part : mesh.convexParts) out.insert(out.end(), part.begin(), part.end());
    return out;
}
}  // namespace

std::shared_ptr<const CollisionMesh> MeshCollider::sharedMesh() const {
    if (!mesh_ && !loaded_ && !meshPath_.empty()) {
        // Set before the load and kept even if it fails, so a missing or malformed mesh is looked
        // up and logged once, not on every CreateShape() or Volume() call. SetMesh() clears it.
        loaded_ = true;
        mesh_ = CollisionMesh::Load(meshPath_);
    }
    return mesh_;
}

void MeshCollider::SetSharedMesh(std::shared_ptr<const CollisionMesh> mesh) {
    mesh_ = std::move(mesh);
    // Marks the mesh as settled even when it is null; otherwise sharedMesh() would load meshPath_
    // in its place.
    loaded_ = true;
    ShapeChanged();
}

namespace {
// Laid out so that a file from another machine's build (other byte order or scalar size) is refused.
struct BakeHeader {
    // The header is copied to and from the file as raw memory, so the order and size of its fields
    // are the file format. A change here needs a new kBakeVersion.
    char magic[4];
    std::uint32_t version;
    std::uint32_t byteOrder;
    std::uint32_t scalarSize;
    // Covers the laid-out vertices and indices, tying the bake to one geometry; payloadHash covers
    // the bytes after the header and catches damage.
    std::uint64_t meshHash;
    std::uint64_t payloadHash;
    std::uint32_t treeSize;
    std::uint32_t edgeCount;
};
constexpr char kBakeMagic[4] = {'V', 'B', 'V', 'H'};
constexpr std::uint32_t kBakeVersion = 1;
// Stored in the writer's byte order: a machine of the other order reads 0x04030201 and refuses the
// file.
constexpr std::uint32_t kByteOrder = 0x01020304;
struct BakedEdge {
    // One entry of Bullet's triangle info map: its hash key, the flags and the angle at each of
    // the triangle's three edges.
    std::int32_t key;
    std::int32_t flags;
    btScalar angles[3];
};
constexpr std::size_t kEdgeParams = 6;

// `h` carries the running hash, so passing one call's result to the next hashes two blocks as if
// they were joined. MeshHash() uses this for vertices followed by indices.
std::uint64_t Fnv(const void* data, std::size_t size, std::uint64_t h = 14695981039346656037ull) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

std::uint64_t MeshHash(const std::vector<btScalar>& vertices, const std::vector<int>& indices) {
    const std::uint64_t h = Fnv(vertices.data(), vertices.size() * sizeof(btScalar));
    return Fnv(indices.data(), indices.size() * sizeof(int), h);
}

// Bake() and ReadBake() both go through this list, so its order is the order in the file.
// Reordering it would load thresholds into the wrong members without any size or hash noticing.
void EdgeParams(btTriangleInfoMap& m, btScalar* (&out)[kEdgeParams]) {
    out[0] = &m.m_convexEpsilon;
    out[1] = &m.m_planarEpsilon;
    out[2] = &m.m_equalVertexThreshold;
    out[3] = &m.m_edgeDistanceThreshold;
    out[4] = &m.m_maxEdgeAngleThreshold;
    out[5] = &m.m_zeroAreaThreshold;
}

// No baked file is a normal case and gives null quietly; only one that is present but refused
// leads to a warning.
const std::string* BakedFor(const std::string& meshPath) {
    if (meshPath.empty()) return nullptr;
    const auto* asset = Resources::Load<TextAsset>(meshPath + ".bvh");
    return asset ? &asset->bytes() : nullptr;
}

// Reads a baked tree and edge table into `st` and the shape; false (nothing changed) when the bytes
// are not a bake of exactly these vertices and indices by this build of Bullet.
bool ReadBake(const std::string& bytes, detail::ColliderState& st, btBvhTriangleMeshShape& shape,
              std::string& why) {
    BakeHeader h{};
    // The size is tested before the copy, so a short file is never read past its end.
    if (bytes.size() < sizeof h) return why = "shorter than its header", false;
    std::memcpy(&h, bytes.data(), sizeof h);
    if (std::memcmp(h.magic, kBakeMagic, 4) != 0 || h.version != kBakeVersion || h.byteOrder != kByteOrder ||
        h.scalarSize != sizeof(btScalar))
        return why = "made by another build", false;
    if (h.meshHash != MeshHash(st.meshVertices, st.meshIndices)) return why = "baked from other triangles", false;
    const std::size_t payload = bytes.size() - sizeof h;
    // The payload is the tree, six scalars, then the edges. With 4-byte scalars, a tree of 1000
    // bytes and 10 edges need 1000 + 24 + 200 = 1224 bytes. Matching this exactly is what lets the
    // copies below run without further bounds checks.
    const std::size_t want = std::size_t{h.treeSize} + kEdgeParams * sizeof(btScalar) +
                             std::size_t{h.edgeCount} * sizeof(BakedEdge);
    if (payload != want) return why = "of the wrong size", false;
    const char* p = bytes.data() + sizeof h;
    if (Fnv(p, payload) != h.payloadHash) return why = "damaged", false;

    // Rounded up to whole blocks: with 16-byte blocks, 100 bytes take 7. Blocks rather than plain
    // bytes give the tree the alignment Bullet needs.
    st.meshTree.assign((h.treeSize + sizeof(detail::ColliderState::TreeBlock) - 1) /
                           sizeof(detail::ColliderState::TreeBlock),
                       {});
    std::memcpy(st.meshTree.data(), p, h.treeSize);
    // The tree is set up inside this buffer and points into it, hence the copy out of the asset's
    // constant bytes. meshTree must not be resized or freed while the shape uses the tree.
    btOptimizedBvh* tree = btOptimizedBvh::deSerializeInPlace(st.meshTree.data(), h.treeSize, false);
    if (!tree) {
        st.meshTree.clear();
        return why = "not a tree", false;
    }
    p += h.treeSize;
    auto edges = std::make_unique<btTriangleInfoMap>();
    btScalar* params[kEdgeParams];
    EdgeParams(*edges, params);
    for (btScalar* v : params) {
        std::memcpy(v, p, sizeof(btScalar));
        p += sizeof(btScalar);
    }
    for (std::uint32_t i = 0; i < h.edgeCount; ++i) {
        BakedEdge e;
        std::memcpy(&e, p, sizeof e);
        p += sizeof e;
        btTriangleInfo info;
        info.m_flags = e.flags;
        info.m_edgeV0V1Angle = e.angles[0];
        info.m_edgeV1V2Angle = e.angles[1];
        info.m_edgeV2V0Angle = e.angles[2];
        edges->insert(btHashInt(e.key), info);
    }
    // The shape keeps plain pointers to both tree and edge table and frees neither; `st` owns
    // them. The table is handed to the shape before the move empties `edges`.
    shape.setOptimizedBvh(tree);
    shape.setTriangleInfoMap(edges.get());
    st.meshEdges = std::move(edges);
    return true;
}

// The triangles laid into `st` at scale `s`, as the shape reads them in place.
void LayTriangles(const CollisionMesh& mesh, Vector3 s, detail::ColliderState& st) {
    // The scale is baked into the vertices here, so the shape itself needs none, and MeshHash()
    // sees the scaled values.
    st.meshVertices.clear();
    for (const Vector3& v : mesh.vertices) {
        st.meshVertices.push_back(v.x * s.x);
        st.meshVertices.push_back(v.y * s.y);
        st.meshVertices.push_back(v.z * s.z);
    }
    st.meshIndices = mesh.triangles;
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(st.meshIndices.size() / 3);
    // Bullet keeps these addresses instead of copying, so both vectors must be left alone until
    // the next layout.
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(st.meshIndices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(mesh.vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(st.meshVertices.data());
    part.m_vertexStride = 3 * sizeof(btScalar);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    st.meshArray = std::make_unique<btTriangleIndexVertexArray>();
    st.meshArray->addIndexedMesh(part, PHY_INTEGER);
}

btBvhTriangleMeshShape* MakeTriangleShape(const CollisionMesh& mesh, Vector3 s, detail::ColliderState& st,
                                          const std::string* baked) {
    // `st` holds the data of one shape at a time: laying out new triangles replaces the arrays an
    // earlier shape built from it was reading.
    LayTriangles(mesh, s, st);
    st.meshTree.clear();
    st.meshEdges.reset();
    btBvhTriangleMeshShape* shape = nullptr;
    if (baked) {
        // The last argument tells Bullet not to build a tree, the slow step that a bake saves.
        // ReadBake() must then supply one, or the shape is thrown away and built afresh.
        shape = new btBvhTriangleMeshShape(st.meshArray.get(), true, false);
        std::string why;
        if (!ReadBake(*baked, st, *shape, why)) {
            Debug::LogWarning("Baked collision tree " + why + "; building it at load");
            delete shape;
            shape = nullptr;
        }
    }
    if (!shape) {
        shape = new btBvhTriangleMeshShape(st.meshArray.get(), true);
        // Without this, a box sliding over the seam between two triangles of one flat face can take
        // the seam's edge for the surface and be pushed along it, through the wall or under the road.
        st.meshEdges = std::make_unique<btTriangleInfoMap>();
        // Also attaches the table to the shape, as ReadBake() does for a baked one.
        btGenerateInternalEdgeInfo(shape, st.meshEdges.get());
    }
    shape->setMargin(0.01f);
    return shape;
}
}  // namespace

std::string CollisionMesh::Bake(const CollisionMesh& mesh) {
    if (mesh.triangles.empty()) return {};
    detail::ColliderState st;
    // Declared after `st`, so the shape is destroyed before the arrays it points into. Scale 1 is
    // the one scale for which CreateShape() looks for a bake.
    std::unique_ptr<btBvhTriangleMeshShape> shape(MakeTriangleShape(mesh, {1, 1, 1}, st, nullptr));
    const btOptimizedBvh* tree = shape->getOptimizedBvh();
    const unsigned treeSize = tree->calculateSerializeBufferSize();
    std::vector<detail::ColliderState::TreeBlock> treeBytes((treeSize + 15) / 16);
    // Bullet writes the tree to aligned memory, so it goes through blocks first and only then into
    // the payload string. A failure gives an empty result, like a mesh without triangles.
    if (!tree->serializeInPlace(treeBytes.data(), treeSize, false)) return {};

    std::string payload(reinterpret_cast<const char*>(treeBytes.data()), treeSize);
    btScalar* params[kEdgeParams];
    EdgeParams(*st.meshEdges, params);
    for (btScalar* v : params) payload.append(reinterpret_cast<const char*>(v), sizeof(btScalar));
    const btTriangleInfoMap& edges = *st.meshEdges;
    for (int i = 0; i < edges.size(); ++i) {
        const btTriangleInfo& info = *edges.getAtIndex(i);
        const BakedEdge e{edges.getKeyAtIndex(i).getUid1(), info.m_flags,
                          {info.m_edgeV0V1Angle, info.m_edgeV1V2Angle, info.m_edgeV2V0Angle}};
        payload.append(reinterpret_cast<const char*>(&e), sizeof e);
    }
    BakeHeader h{};
    std::memcpy(h.magic, kBakeMagic, 4);
    h.version = kBakeVersion;
    h.byteOrder = kByteOrder;
    h.scalarSize = sizeof(btScalar);
    // Hashed from the laid-out arrays, just as ReadBake() does, so both sides compare the same
    // bytes.
    h.meshHash = MeshHash(st.meshVertices, st.meshIndices);
    h.payloadHash = Fnv(payload.data(), payload.size());
    h.treeSize = treeSize;
    h.edgeCount = static_cast<std::uint32_t>(edges.size());
    return std::string(reinterpret_cast<const char*>(&h), sizeof h) + payload;
}

void MeshCollider::SetMesh(std::string resourcePath) {
    meshPath_ = std::move(resourcePath);
    mesh_.reset();
    // Lets sharedMesh() load again, even if the previous path had failed.
    loaded_ = false;
    ShapeChanged();
}

btCollisionShape* MeshCollider::CreateShape(Vector3 s) const {
    auto mesh = sharedMesh();
    if (!mesh) return nullptr;
    detail::ColliderState* st = state();
    // The parts serve static and kinematic colliders. On a dynamic body the mesh goes on to the
    // single hull below.
    if (!mesh->convexParts.empty() && st && (!st->owner || st->owner->isKinematic())) {
        auto* compound = new btCompoundShape(true, static_cast<int>(mesh->convexParts.size()));
        st->meshParts.clear();
        for (const auto& part : mesh->convexParts) {
            auto hull = std::make_unique<btConvexHullShape>();
            // The false puts off updating the bounds for each point; recalcLocalAabb() then does
            // it once for the whole hull.
            for (const Vector3& v : part) hull->addPoint(btVector3(v.x * s.x, v.y * s.y, v.z * s.z), false);
            hull->recalcLocalAabb();
            hull->setMargin(0.02f);
            compound->addChildShape(btTransform::getIdentity(), hull.get());
            // A Bullet compound does not own its children, so the state keeps the hulls alive for
            // as long as the compound refers to them.
            st->meshParts.push_back(std::move(hull));
        }
        return compound;
    }
    if (mesh->triangles.empty()) return nullptr;
    // Bullet moves only convex shapes: a mesh on a dynamic body uses its hull.
    if (convex_ || !st || (st->owner && !st->owner->isKinematic())) {
        auto* hull = new btConvexHullShape();
        for (const Vector3& v : PointsOf(*mesh)) hull->addPoint(btVector3(v.x * s.x, v.y * s.y, v.z * s.z), false);
        hull->recalcLocalAabb();
        hull->setMargin(0.01f);
        return hull;
    }
    // Bakes are made at scale 1 and the hash covers scaled vertices, so at any other scale a bake
    // would be refused with a warning. Passing null skips that. If SetSharedMesh() replaced the
    // mesh while meshPath_ still names another, the same hash turns the wrong bake away.
    const bool unscaled = s.x == 1.0f && s.y == 1.0f && s.z == 1.0f;
    return MakeTriangleShape(*mesh, s, *st, unscaled ? BakedFor(meshPath_) : nullptr);
}

// The volume of the box around the points, not of the mesh itself: extents 2, 1, 4 at scale (1, 2,
// 1) give 16. A missing or empty mesh counts as 0.
float MeshCollider::Volume(Vector3 s) const {
    auto mesh = sharedMesh();
    const std::vector<Vector3> points = mesh ? PointsOf(*mesh) : std::vector<Vector3>{};
    if (points.empty()) return 0.0f;
    Vector3 lo = points[0], hi = lo;
    for (const Vector3& v : points) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    const Vector3 d = hi - lo;
    return std::fabs(d.x * s.x * d.y * s.y * d.z * s.z);
}

}  // namespace Engine
