#pragma once
// Procedural meshes for the ranges: primitives, extruded board outlines with bevelled edges, lathed
// and swept shapes, and heightfield terrain. Every builder returns faces that point outwards (see
// Mesh.h), unit normals, texture coordinates and white vertex colours.

#include <functional>
#include <vector>

#include "platform/render/Mesh.h"

namespace fw::MeshBuilder {

// A box centred on the origin; each face has its own vertices and the face normal.
MeshPtr Box(const Vector3& size = Vector3(1.0f));
// Around +y, centred on the origin; flat caps.
MeshPtr Cylinder(float radius, float height, int segments = 16);
// Base disc at y = 0, tip at y = height.
MeshPtr Cone(float radius, float height, int segments = 16);
MeshPtr Sphere(float radius, int segments = 16, int rings = 10);
// A flat rectangle in the xz-plane facing +y, centred on the origin.
MeshPtr Plane(float width, float depth);
// A rectangle in the xy-plane facing -z (towards a camera looking along +z), centred on the origin.
MeshPtr Quad(float width, float height);

// A closed 2D outline (x, y; either winding, not self-crossing) cut from a board of the given
// thickness along z (front face at -thickness/2 facing -z), with a bevel of that width on both edges.
// Texture coordinates: the outline's x, y times uvScale on the faces; length along the edge on the sides.
MeshPtr Extrude(const std::vector<Vector2>& outline, float thickness, float bevel = 0.0f, float uvScale = 1.0f);
// Revolves a profile of (radius, y) points, listed from bottom to top, about +y. Smooth shades
// across profile corners too (a sphere); otherwise each profile segment keeps its own normal.
MeshPtr Lathe(const std::vector<Vector2>& profile, int segments, bool smooth);
// Sweeps a closed cross-section (x, y around the origin) along a path; the section's x follows the
// path's side and y its up. Optionally the section is scaled at each path point (one scale per point,
// x and y apart: a tapering limb), and the two ends are closed with flat caps (convex sections).
MeshPtr Sweep(const std::vector<Vector2>& section, const std::vector<Vector3>& path,
              const std::vector<Vector2>& scales = {}, bool caps = false);
// A grid of cellsX × cellsZ cells covering sizeX × sizeZ in the xz-plane, centred on the origin, with
// heights from height(x, z) and smooth normals; colour(x, z, y) paints the vertices when given.
MeshPtr Terrain(int cellsX, int cellsZ, float sizeX, float sizeZ, const std::function<float(float, float)>& height,
                const std::function<Color(float, float, float)>& color = {});
// Cuts a grid made by Terrain(cellsX, cellsZ, ...) into square pieces of cellsPerPiece cells a side
// (the last row and column of pieces may be smaller), row by row, in the same frame as the grid.
// Each vertex keeps the whole grid's normal, so the light has no seam where two pieces meet. A
// piece can be left out when out of view and drawn more simply when far.
std::vector<MeshPtr> TerrainPieces(const Mesh& terrain, int cellsX, int cellsZ, int cellsPerPiece);
// The same pieces, lighter, for where they are seen from afar: inside each piece only every step-th
// grid vertex a way is kept, except where the coarser surface would pass more than maxError (metres,
// up or down) from the grid (a bank, a hill's foot: those cells stay whole). A piece's edge keeps every
// vertex of the grid, so that a far piece meets its neighbours, far or not, vertex for vertex: no crack.
// Every vertex is one of the grid's, with its normal, texture coordinates and colour.
std::vector<MeshPtr> TerrainFarPieces(const Mesh& terrain, int cellsX, int cellsZ, int cellsPerPiece, int step = 2,
                                      float maxError = 1e30f);

// The outline of a width × height rectangle centred on the origin with corners rounded to radius,
// counter-clockwise, stepsPerCorner segments to a corner.
std::vector<Vector2> RoundedRect(float width, float height, float radius, int stepsPerCorner = 5);

// Triangulates a simple polygon (ear clipping); three indices per triangle into outline.
std::vector<uint32_t> Triangulate(const std::vector<Vector2>& outline);
// Signed area: positive when counter-clockwise.
float SignedArea(const std::vector<Vector2>& outline);

}  // namespace fw::MeshBuilder
