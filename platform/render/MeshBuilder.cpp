#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace fw::MeshBuilder {
namespace {

// Appends one triangle with its own vertices and face normal, wound so that it faces along outward.
void AddFace(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector2 ua, Vector2 ub, Vector2 uc, const Vector3& outward) {
    Vector3 n = math::Cross(b - a, c - a);
    float len = glm::length(n);
    if (len < 1e-10f) return;  // degenerate
    n /= len;
    if (math::Dot(n, outward) < 0.0f) {
        std::swap(b, c);
        std::swap(ub, uc);
        n = -n;
    }
    uint32_t base = uint32_t(m.positions.size());
    m.positions.insert(m.positions.end(), {a, b, c});
    m.normals.insert(m.normals.end(), {n, n, n});
    m.uvs.insert(m.uvs.end(), {ua, ub, uc});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// A quad a, b, c, d (in order around it) as two flat triangles facing along outward.
void AddQuad(Mesh& m, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, Vector2 ua, Vector2 ub,
             Vector2 uc, Vector2 ud, const Vector3& outward) {
    AddFace(m, a, b, c, ua, ub, uc, outward);
    AddFace(m, a, c, d, ua, uc, ud, outward);
}

MeshPtr Finish(Mesh& m) {
    m.colors.assign(m.positions.size(), Color());
    m.MarkChanged();
    return std::make_shared<Mesh>(std::move(m));
}

float Cross2(const Vector2& a, const Vector2& b) { return a.x * b.y - a.y * b.x; }

bool InTriangle(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c) {
    float d1 = Cross2(b - a, p - a), d2 = Cross2(c - b, p - b), d3 = Cross2(a - c, p - c);
    return d1 >= 0.0f && d2 >= 0.0f && d3 >= 0.0f;
}

}  // namespace

float SignedArea(const std::vector<Vector2>& outline) {
    float area = 0.0f;
    for (size_t i = 0; i < outline.size(); ++i) area += Cross2(outline[i], outline[(i + 1) % outline.size()]);
    return area * 0.5f;
}

std::vector<uint32_t> Triangulate(const std::vector<Vector2>& outline) {
    std::vector<uint32_t> out;
    const size_t n = outline.size();
    if (n < 3) return out;
    std::vector<uint32_t> ring(n);
    for (size_t i = 0; i < n; ++i) ring[i] = uint32_t(i);
    if (SignedArea(outline) < 0.0f) std::reverse(ring.begin(), ring.end());
    size_t guard = 0;
    while (ring.size() > 3 && guard++ < n * n) {
        bool clipped = false;
        for (size_t i = 0; i < ring.size(); ++i) {
            uint32_t ia = ring[(i + ring.size() - 1) % ring.size()], ib = ring[i], ic = ring[(i + 1) % ring.size()];
            const Vector2 &a = outline[ia], &b = outline[ib], &c = outline[ic];
            if (Cross2(b - a, c - b) <= 0.0f) continue;  // reflex corner
            bool empty = true;
            for (uint32_t j : ring) {
                if (j == ia || j == ib || j == ic) continue;
                if (InTriangle(outline[j], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            out.insert(out.end(), {ia, ib, ic});
            ring.erase(ring.begin() + long(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not a simple polygon: keep what was found
    }
    if (ring.size() == 3) out.insert(out.end(), {ring[0], ring[1], ring[2]});
    return out;
}

MeshPtr Box(const Vector3& size) {
    Mesh m;
    m.name = "Box";
    const Vector3 h = size * 0.5f;
    const Vector3 axes[3] = {math::kRight, math::kUp, math::kForward};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            Vector3 n = axes[axis] * sign;
            Vector3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
            Vector3 c = n * h[axis];
            Vector3 du = u * h[(axis + 1) % 3], dv = v * h[(axis + 2) % 3];
            AddQuad(m, c - du - dv, c + du - dv, c + du + dv, c - du + dv, {0, 0}, {1, 0}, {1, 1}, {0, 1}, n);
        }
    }
    return Finish(m);
}

MeshPtr Plane(float width, float depth) {
    Mesh m;
    m.name = "Plane";
    float x = width * 0.5f, z = depth * 0.5f;
    AddQuad(m, {-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}, {0, 0}, {1, 0}, {1, 1}, {0, 1}, math::kUp);
    return Finish(m);
}

MeshPtr Quad(float width, float height) {
    Mesh m;
    m.name = "Quad";
    float x = width * 0.5f, y = height * 0.5f;
    AddQuad(m, {-x, -y, 0}, {x, -y, 0}, {x, y, 0}, {-x, y, 0}, {0, 0}, {1, 0}, {1, 1}, {0, 1}, math::kBack);
    return Finish(m);
}

MeshPtr Lathe(const std::vector<Vector2>& profile, int segments, bool smooth) {
    Mesh m;
    m.name = "Lathe";
    segments = std::max(segments, 3);
    const size_t np = profile.size();
    if (np < 2) return Finish(m);
    // Outward normal of each profile segment in the (radius, y) plane, and averaged at the points.
    std::vector<Vector2> segNormal(np - 1), pointNormal(np);
    for (size_t k = 0; k + 1 < np; ++k) {
        Vector2 t = profile[k + 1] - profile[k];
        Vector2 n(t.y, -t.x);
        float len = glm::length(n);
        segNormal[k] = len > 0.0f ? n / len : Vector2(1, 0);
    }
    for (size_t k = 0; k < np; ++k) {
        Vector2 n = (k > 0 ? segNormal[k - 1] : Vector2(0)) + (k + 1 < np ? segNormal[k] : Vector2(0));
        pointNormal[k] = glm::length(n) > 0.0f ? glm::normalize(n) : segNormal[std::min(k, np - 2)];
    }
    float totalLength = 0.0f;
    std::vector<float> along(np, 0.0f);
    for (size_t k = 1; k < np; ++k) along[k] = totalLength += glm::length(profile[k] - profile[k - 1]);
    auto at = [](const Vector2& p, float angle) { return Vector3(p.x * std::sin(angle), p.y, p.x * std::cos(angle)); };
    for (size_t k = 0; k + 1 < np; ++k) {
        const Vector2 n0 = smooth ? pointNormal[k] : segNormal[k];
        const Vector2 n1 = smooth ? pointNormal[k + 1] : segNormal[k];
        const uint32_t base = uint32_t(m.positions.size());
        for (int j = 0; j <= segments; ++j) {
            float angle = 2.0f * math::kPi * float(j) / float(segments);
            float u = float(j) / float(segments);
            m.positions.push_back(at(profile[k], angle));
            m.normals.push_back(math::Normalized(at(n0, angle)));
            m.uvs.push_back({u, totalLength > 0 ? along[k] / totalLength : 0.0f});
            m.positions.push_back(at(profile[k + 1], angle));
            m.normals.push_back(math::Normalized(at(n1, angle)));
            m.uvs.push_back({u, totalLength > 0 ? along[k + 1] / totalLength : 1.0f});
        }
        for (int j = 0; j < segments; ++j) {
            uint32_t a = base + uint32_t(2 * j), b = a + 1, c = a + 3, d = a + 2;  // a, d on profile point k
            Vector3 outward = at(segNormal[k], (float(j) + 0.5f) * 2.0f * math::kPi / float(segments));
            // (a, b, c) faces outward when its normal agrees with the profile's.
            for (auto [x, y, z] : {std::array<uint32_t, 3>{a, b, c}, std::array<uint32_t, 3>{a, c, d}}) {
                Vector3 fn = math::Cross(m.positions[y] - m.positions[x], m.positions[z] - m.positions[x]);
                if (glm::length(fn) < 1e-10f) continue;
                if (math::Dot(fn, outward) < 0.0f) std::swap(y, z);
                m.indices.insert(m.indices.end(), {x, y, z});
            }
        }
    }
    return Finish(m);
}

MeshPtr Cylinder(float radius, float height, int segments) {
    float h = height * 0.5f;
    auto m = Lathe({{0, -h}, {radius, -h}, {radius, h}, {0, h}}, segments, false);
    m->name = "Cylinder";
    return m;
}

MeshPtr Cone(float radius, float height, int segments) {
    auto m = Lathe({{0, 0}, {radius, 0}, {0, height}}, segments, false);
    m->name = "Cone";
    return m;
}

MeshPtr Sphere(float radius, int segments, int rings) {
    rings = std::max(rings, 2);
    std::vector<Vector2> profile;
    for (int i = 0; i <= rings; ++i) {
        float a = -0.5f * math::kPi + math::kPi * float(i) / float(rings);
        profile.push_back({i == 0 || i == rings ? 0.0f : radius * std::cos(a), radius * std::sin(a)});
    }
    auto m = Lathe(profile, segments, true);
    // Exact sphere normals.
    for (size_t i = 0; i < m->positions.size(); ++i) m->normals[i] = math::Normalized(m->positions[i]);
    m->name = "Sphere";
    return m;
}

std::vector<Vector2> RoundedRect(float width, float height, float radius, int stepsPerCorner) {
    radius = std::clamp(radius, 0.0f, std::min(width, height) * 0.5f);
    stepsPerCorner = std::max(stepsPerCorner, 1);
    std::vector<Vector2> outline;
    const float hx = width * 0.5f - radius, hy = height * 0.5f - radius;
    const Vector2 centres[] = {{hx, hy}, {-hx, hy}, {-hx, -hy}, {hx, -hy}};
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i <= stepsPerCorner; ++i) {
            const float a = (float(c) + float(i) / float(stepsPerCorner)) * 0.5f * math::kPi;
            outline.push_back(centres[c] + Vector2(std::cos(a), std::sin(a)) * radius);
        }
    }
    return outline;
}

MeshPtr Extrude(const std::vector<Vector2>& outlineIn, float thickness, float bevel, float uvScale) {
    Mesh m;
    m.name = "Extrusion";
    if (outlineIn.size() < 3) return Finish(m);
    std::vector<Vector2> outer = outlineIn;
    if (SignedArea(outer) < 0.0f) std::reverse(outer.begin(), outer.end());
    const size_t n = outer.size();
    bevel = std::clamp(bevel, 0.0f, thickness * 0.45f);
    // Inward normal of each edge i (from point i to i + 1) of the counter-clockwise outline.
    std::vector<Vector2> inward(n);
    for (size_t i = 0; i < n; ++i) {
        Vector2 e = outer[(i + 1) % n] - outer[i];
        inward[i] = glm::length(e) > 0 ? glm::normalize(Vector2(-e.y, e.x)) : Vector2(0);
    }
    std::vector<Vector2> inner(n);
    for (size_t i = 0; i < n; ++i) {
        Vector2 a = inward[(i + n - 1) % n], b = inward[i];
        Vector2 mid = a + b;
        mid = glm::length(mid) > 1e-6f ? glm::normalize(mid) : b;
        float cosHalf = std::max(math::Dot(Vector3(mid, 0), Vector3(b, 0)), 0.35f);
        inner[i] = outer[i] + mid * (bevel / cosHalf);
    }
    const float z0 = -thickness * 0.5f, z1 = thickness * 0.5f;
    const std::vector<uint32_t> tris = Triangulate(inner);
    for (float z : {z0, z1}) {
        Vector3 outward(0, 0, z < 0 ? -1.0f : 1.0f);
        for (size_t t = 0; t + 2 < tris.size(); t += 3) {
            const Vector2 &a = inner[tris[t]], &b = inner[tris[t + 1]], &c = inner[tris[t + 2]];
            AddFace(m, {a, z}, {b, z}, {c, z}, a * uvScale, b * uvScale, c * uvScale, outward);
        }
    }
    struct Ring {
        const std::vector<Vector2>* shape;
        float z;
    };
    std::vector<Ring> rings;
    if (bevel > 0.0f) {
        rings = {{&inner, z0}, {&outer, z0 + bevel}, {&outer, z1 - bevel}, {&inner, z1}};
    } else {
        rings = {{&outer, z0}, {&outer, z1}};
    }
    for (size_t r = 0; r + 1 < rings.size(); ++r) {
        const auto &s0 = *rings[r].shape, &s1 = *rings[r + 1].shape;
        const float za = rings[r].z, zb = rings[r + 1].z;
        const float tilt = bevel > 0.0f && r == 0 ? -1.0f : (bevel > 0.0f && r == 2 ? 1.0f : 0.0f);
        float along = 0.0f;
        for (size_t i = 0; i < n; ++i) {
            size_t j = (i + 1) % n;
            float len = glm::length(outer[j] - outer[i]);
            Vector3 outward(-inward[i].x, -inward[i].y, tilt);
            AddQuad(m, {s0[i], za}, {s0[j], za}, {s1[j], zb}, {s1[i], zb}, Vector2(along, za) * uvScale,
                    Vector2(along + len, za) * uvScale, Vector2(along + len, zb) * uvScale, Vector2(along, zb) * uvScale,
                    outward);
            along += len;
        }
    }
    return Finish(m);
}

MeshPtr Sweep(const std::vector<Vector2>& section, const std::vector<Vector3>& path, const std::vector<Vector2>& scales,
              bool caps) {
    Mesh m;
    m.name = "Sweep";
    if (section.size() < 2 || path.size() < 2) return Finish(m);
    const size_t ns = section.size(), np = path.size();
    // Frames carried along the path without twisting (parallel transport).
    std::vector<Vector3> side(np), up(np);
    Vector3 t0 = math::Normalized(path[1] - path[0]);
    Vector3 ref = std::abs(math::Dot(t0, math::kUp)) > 0.95f ? math::kForward : math::kUp;
    side[0] = math::Normalized(math::Cross(ref, t0));
    up[0] = math::Cross(t0, side[0]);
    Vector3 prevT = t0;
    for (size_t i = 1; i < np; ++i) {
        Vector3 t = math::Normalized(path[std::min(i + 1, np - 1)] - path[i - 1]);
        Quaternion turn = math::FromToRotation(prevT, t);
        side[i] = math::Normalized(turn * side[i - 1]);
        up[i] = math::Normalized(math::Cross(t, side[i]));
        prevT = t;
    }
    auto at = [&](size_t p, size_t s) {
        const Vector2 k = p < scales.size() ? scales[p] : Vector2(1.0f);
        return path[p] + side[p] * (section[s].x * k.x) + up[p] * (section[s].y * k.y);
    };
    float along = 0.0f;
    for (size_t i = 0; i + 1 < np; ++i) {
        float len = glm::length(path[i + 1] - path[i]);
        for (size_t k = 0; k < ns; ++k) {
            size_t l = (k + 1) % ns;
            Vector3 outward = (at(i, k) + at(i, l) + at(i + 1, k) + at(i + 1, l)) * 0.25f - (path[i] + path[i + 1]) * 0.5f;
            float u0 = float(k) / float(ns), u1 = float(k + 1) / float(ns);
            AddQuad(m, at(i, k), at(i, l), at(i + 1, l), at(i + 1, k), {u0, along}, {u1, along}, {u1, along + len},
                    {u0, along + len}, outward);
        }
        along += len;
    }
    if (caps) {
        // Fans from the first corner, facing back along the path at its start and forward at its end.
        for (size_t end : {size_t(0), np - 1}) {
            const Vector3 outward = end == 0 ? path[0] - path[1] : path[np - 1] - path[np - 2];
            for (size_t k = 1; k + 1 < ns; ++k) {
                AddFace(m, at(end, 0), at(end, k), at(end, k + 1), section[0], section[k], section[k + 1], outward);
            }
        }
    }
    return Finish(m);
}

MeshPtr Terrain(int cellsX, int cellsZ, float sizeX, float sizeZ, const std::function<float(float, float)>& height,
                const std::function<Color(float, float, float)>& color) {
    Mesh m;
    m.name = "Terrain";
    cellsX = std::max(cellsX, 1);
    cellsZ = std::max(cellsZ, 1);
    for (int j = 0; j <= cellsZ; ++j) {
        for (int i = 0; i <= cellsX; ++i) {
            float x = (float(i) / float(cellsX) - 0.5f) * sizeX;
            float z = (float(j) / float(cellsZ) - 0.5f) * sizeZ;
            float y = height ? height(x, z) : 0.0f;
            m.positions.push_back({x, y, z});
            m.uvs.push_back({x, z});
            m.colors.push_back(color ? color(x, z, y) : Color());
        }
    }
    const uint32_t row = uint32_t(cellsX + 1);
    for (int j = 0; j < cellsZ; ++j) {
        for (int i = 0; i < cellsX; ++i) {
            uint32_t a = uint32_t(j) * row + uint32_t(i), b = a + 1, c = a + row + 1, d = a + row;
            // Facing up: (a, d, c) and (a, c, b) wind so that their cross product points along +y.
            m.indices.insert(m.indices.end(), {a, d, c, a, c, b});
        }
    }
    m.RecalculateNormals();
    return std::make_shared<Mesh>(std::move(m));
}

namespace {

// One piece of a Terrain grid: cells [i0, i1) × [j0, j1). Inside, only every step-th grid vertex a way
// is kept (and the piece's last row and column); such a coarse cell is two triangles. A coarse cell
// beside the piece's edge or beside grid cells keeps every grid vertex of that side and is fanned to
// them, so that it meets its neighbours, coarse or fine, vertex for vertex. A coarse cell whose
// triangles would pass more than maxError from a grid height under them (a bank, a hill's foot) keeps
// its grid cells. Step 1 gives the grid's own cells, wound as Terrain winds them.
MeshPtr TerrainPiece(const Mesh& terrain, size_t row, int i0, int j0, int i1, int j1, int step, float maxError) {
    auto piece = std::make_shared<Mesh>();
    piece->name = terrain.name;
    const int w = i1 - i0, h = j1 - j0;
    // The piece's vertex of each grid vertex it uses, added on first use.
    std::vector<int32_t> local(size_t(w + 1) * size_t(h + 1), -1);
    auto copy = [](const auto& from, auto& to, size_t v) {
        if (v < from.size()) to.push_back(from[v]);
    };
    auto gridVertex = [&](int i, int j) { return size_t(j0 + j) * row + size_t(i0 + i); };
    auto vertex = [&](int i, int j) {
        int32_t& l = local[size_t(j) * size_t(w + 1) + size_t(i)];
        if (l < 0) {
            l = int32_t(piece->positions.size());
            const size_t v = gridVertex(i, j);
            piece->positions.push_back(terrain.positions[v]);
            copy(terrain.normals, piece->normals, v);
            copy(terrain.uvs, piece->uvs, v);
            copy(terrain.colors, piece->colors, v);
        }
        return uint32_t(l);
    };
    auto lines = [](int cells, int every) {
        std::vector<int> at;
        for (int k = 0; k < cells; k += every) at.push_back(k);
        at.push_back(cells);
        return at;
    };
    std::vector<int> xs = lines(w, step), zs = lines(h, step);
    // A piece less than two coarse cells across has a coarse cell on two opposite edges: kept fine.
    if (xs.size() < 3 || zs.size() < 3) xs = lines(w, 1), zs = lines(h, 1);
    const size_t nx = xs.size() - 1, nz = zs.size() - 1;
    std::vector<uint8_t> fine(nx * nz, 0);  // coarse cells kept as their grid cells
    auto isFine = [&](size_t cx, size_t cz) { return fine[cz * nx + cx] != 0; };
    using Corner = std::pair<int, int>;  // a grid vertex of the piece
    std::vector<Corner> loop;
    std::vector<std::array<Corner, 3>> fan;
    // A coarse cell's triangles as things stand: the sides in winding order (a→d, d→c, c→b, b→a) keep
    // their grid vertices on the piece's edge and beside a fine cell, and the outline is fanned from a
    // corner whose two sides keep none (corner k starts side k and ends side k - 1), else from the
    // cell's middle vertex. None when neither is there: the cell must be fine.
    auto triangulate = [&](size_t cx, size_t cz) {
        fan.clear();
        const int x0 = xs[cx], x1 = xs[cx + 1], z0 = zs[cz], z1 = zs[cz + 1];
        const bool tall = z1 - z0 > 1, wide = x1 - x0 > 1;
        const bool edge[4] = {tall && (cx == 0 || isFine(cx - 1, cz)), wide && (cz + 1 == nz || isFine(cx, cz + 1)),
                              tall && (cx + 1 == nx || isFine(cx + 1, cz)), wide && (cz == 0 || isFine(cx, cz - 1))};
        int from = -1;
        for (int k = 3; k >= 0; --k) {
            if (!edge[k] && !edge[(k + 3) % 4]) from = k;
        }
        if (from < 0 && !(tall && wide)) return;
        loop.clear();
        for (int s = 0; s < 4; ++s) {
            const int k = (std::max(from, 0) + s) % 4;
            switch (k) {
                case 0: for (int z = z0; z < z1; z = edge[k] ? z + 1 : z1) loop.emplace_back(x0, z); break;
                case 1: for (int x = x0; x < x1; x = edge[k] ? x + 1 : x1) loop.emplace_back(x, z1); break;
                case 2: for (int z = z1; z > z0; z = edge[k] ? z - 1 : z0) loop.emplace_back(x1, z); break;
                default: for (int x = x1; x > x0; x = edge[k] ? x - 1 : x0) loop.emplace_back(x, z0); break;
            }
        }
        if (from >= 0) {
            for (size_t k = 1; k + 1 < loop.size(); ++k) fan.push_back({loop[0], loop[k], loop[k + 1]});
        } else {
            const Corner middle{(x0 + x1) / 2, (z0 + z1) / 2};
            for (size_t k = 0; k < loop.size(); ++k) fan.push_back({middle, loop[k], loop[(k + 1) % loop.size()]});
        }
    };
    // Whether the fan passes within maxError of every grid height under it.
    auto height = [&](int i, int j) { return terrain.positions[gridVertex(i, j)].y; };
    auto close = [&](size_t cx, size_t cz) {
        for (int j = zs[cz]; j <= zs[cz + 1]; ++j) {
            for (int i = xs[cx]; i <= xs[cx + 1]; ++i) {
                for (const auto& [a, b, c] : fan) {
                    // Barycentric weights of (i, j) in the triangle, in grid steps.
                    const float den = float((b.second - c.second) * (a.first - c.first) + (c.first - b.first) * (a.second - c.second));
                    const float wa = float((b.second - c.second) * (i - c.first) + (c.first - b.first) * (j - c.second)) / den;
                    const float wb = float((c.second - a.second) * (i - c.first) + (a.first - c.first) * (j - c.second)) / den;
                    const float wc = 1.0f - wa - wb;
                    if (wa < -1e-6f || wb < -1e-6f || wc < -1e-6f) continue;
                    const float y = wa * height(a.first, a.second) + wb * height(b.first, b.second) + wc * height(c.first, c.second);
                    if (std::abs(y - height(i, j)) > maxError) return false;
                    break;
                }
            }
        }
        return true;
    };
    // Cells only ever turn fine, and each may change its neighbours' fans: repeat until none changes.
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t cz = 0; cz < nz; ++cz) {
            for (size_t cx = 0; cx < nx; ++cx) {
                if (isFine(cx, cz)) continue;
                triangulate(cx, cz);
                if (fan.empty() || !close(cx, cz)) fine[cz * nx + cx] = 1, changed = true;
            }
        }
    }
    for (size_t cz = 0; cz < nz; ++cz) {
        for (size_t cx = 0; cx < nx; ++cx) {
            if (isFine(cx, cz)) {
                for (int j = zs[cz]; j < zs[cz + 1]; ++j) {
                    for (int i = xs[cx]; i < xs[cx + 1]; ++i) {
                        // Facing up: (a, d, c) and (a, c, b).
                        const uint32_t a = vertex(i, j), b = vertex(i + 1, j), c = vertex(i + 1, j + 1), d = vertex(i, j + 1);
                        piece->indices.insert(piece->indices.end(), {a, d, c, a, c, b});
                    }
                }
                continue;
            }
            triangulate(cx, cz);
            for (const auto& t : fan) {
                for (const Corner& k : t) piece->indices.push_back(vertex(k.first, k.second));
            }
        }
    }
    piece->MarkChanged();
    return piece;
}

std::vector<MeshPtr> CutTerrain(const Mesh& terrain, int cellsX, int cellsZ, int cellsPerPiece, int step, float maxError) {
    std::vector<MeshPtr> pieces;
    cellsX = std::max(cellsX, 1);
    cellsZ = std::max(cellsZ, 1);
    cellsPerPiece = std::max(cellsPerPiece, 1);
    const size_t row = size_t(cellsX) + 1;
    if (terrain.positions.size() != row * (size_t(cellsZ) + 1)) return pieces;
    for (int j0 = 0; j0 < cellsZ; j0 += cellsPerPiece) {
        for (int i0 = 0; i0 < cellsX; i0 += cellsPerPiece) {
            const int i1 = std::min(i0 + cellsPerPiece, cellsX), j1 = std::min(j0 + cellsPerPiece, cellsZ);
            pieces.push_back(TerrainPiece(terrain, row, i0, j0, i1, j1, std::max(step, 1), maxError));
        }
    }
    return pieces;
}

}  // namespace

std::vector<MeshPtr> TerrainPieces(const Mesh& terrain, int cellsX, int cellsZ, int cellsPerPiece) {
    return CutTerrain(terrain, cellsX, cellsZ, cellsPerPiece, 1, 0.0f);
}

std::vector<MeshPtr> TerrainFarPieces(const Mesh& terrain, int cellsX, int cellsZ, int cellsPerPiece, int step, float maxError) {
    return CutTerrain(terrain, cellsX, cellsZ, cellsPerPiece, step, maxError);
}

}  // namespace fw::MeshBuilder
