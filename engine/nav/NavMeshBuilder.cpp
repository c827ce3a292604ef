/*
 * Turns world-space triangles into a finished Detour navigation mesh of a single tile.
 * BuildNavMesh converts the settings to cell counts, rasterizes the triangles into a height field,
 * filters and shrinks its walkable part, traces that into polygons and packs them into a buffer
 * the mesh takes over. TriangleAreas decides beforehand which triangles count as ground. Each
 * stage reads the result of the one before, so their order is fixed; a failed stage sets `error`
 * and returns null, and the owning pointers free the intermediate data.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace qv {

namespace {

// A default dtQueryFilter accepts a polygon when it has at least one flag set, so a polygon left
// at 0 is invisible to queries.
constexpr unsigned short kWalkFlag = 1;

// Recast objects must go back through their own rcFree function; as a template argument it costs
// the pointer no storage.
template <class T, void (*Free)(T*)>
struct RecastDeleter {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastDeleter<rcHeightfield, rcFreeHeightField>>;
using Compact = std::unique_ptr<rcCompactHeightfield, RecastDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using Contours = std::unique_ptr<rcContourSet, RecastDeleter<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastDeleter<rcPolyMesh, rcFreePolyMesh>>;
using DetailMesh = std::unique_ptr<rcPolyMeshDetail, RecastDeleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Walkable ground whose slope the agent can climb; everything else still blocks as solid.
std::vector<unsigned char> TriangleAreas(const NavGeometry& g, float maxSlopeDegrees) {
    // The clamp keeps the cosine above zero, so vertical and downward faces fail at any setting;
    // 45 degrees gives about 0.707.
    const float minNormalY = std::cos(glm::radians(std::clamp(maxSlopeDegrees, 0.0f, 89.9f)));
    std::vector<unsigned char> areas(static_cast<std::size_t>(g.triangleCount()), RC_NULL_AREA);
    for (int t = 0; t < g.triangleCount(); ++t) {
        if (!g.walkable[t]) continue;
        auto vertex = [&](int k) {
            const int i = g.triangles[t * 3 + k] * 3;
            return Vec3(g.vertices[i], g.vertices[i + 1], g.vertices[i + 2]);
        };
        // Winding decides which side is up: (0,0,0), (0,0,1), (1,0,0) gives the normal (0,1,0) and
        // passes, the reverse order gives y = -1 and fails.
        const Vec3 n = glm::cross(vertex(1) - vertex(0), vertex(2) - vertex(0));
        const float len = glm::length(n);
        // A triangle without area has no normal; testing the length first avoids dividing by zero
        // and leaves it unwalkable.
        if (len > 0 && n.y / len >= minNormalY) areas[t] = RC_WALKABLE_AREA;
    }
    return areas;
}

}  // namespace

NavMeshPtr BuildNavMesh(const NavGeometry& g, const NavBakeSettings& s, std::string& error) {
    if (g.triangleCount() == 0) {
        error = "no static colliders to bake from";
        return nullptr;
    }
    // Logging and timers are off, so failures show only in the return values checked below.
    rcContext ctx(false);
    rcConfig cfg{};
    cfg.cs = s.resolvedCellSize();
    cfg.ch = s.resolvedCellHeight();
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Rounded against the agent, so that the grid never promises more room than there is: with
    // cells of 0.2, a height of 1.9 needs 10 cells, a climb of 0.5 allows 2 and a radius of 0.5
    // takes 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    // Recast wants this in cells: 12 world units are 48 cells of 0.25.
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas are in cells too, so their real size follows the cell size: 64 cells of 0.25 cover 4
    // square units.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Detour stores at most 6 vertices per polygon and refuses data with more.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;

    const int nv = static_cast<int>(g.vertices.size() / 3);
    rcCalcBounds(g.vertices.data(), nv, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "out of memory for a " + std::to_string(cfg.width) + " x " + std::to_string(cfg.height) + " grid";
        return nullptr;
    }
    const std::vector<unsigned char> areas = TriangleAreas(g, s.agentMaxSlope);
    if (!rcRasterizeTriangles(&ctx, g.vertices.data(), nv, g.triangles.data(), areas.data(), g.triangleCount(), *solid,
                              cfg.walkableClimb)) {
        error = "the triangles could not be rasterized";
        return nullptr;
    }
    // This pass makes spans walkable, such as a kerb low enough to step on, while the next two
    // take walkability away; running it last could bring back spans they had ruled out.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Compact chf(rcAllocCompactHeightfield());
    Contours contours(rcAllocContourSet());
    PolyMesh poly(rcAllocPolyMesh());
    DetailMesh detail(rcAllocPolyMeshDetail());
    // The chain stops at the first failure. Eroding by the radius lets later queries treat the
    // agent as a point, and the regions need the distance field built just before them.
    if (!chf || !contours || !poly || !detail ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea) ||
        !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) ||
        !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly) ||
        !rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail)) {
        error = "the walkable surface could not be turned into polygons";
        return nullptr;
    }
    // Every stage can succeed and still leave no polygons, for instance when erosion eats all the
    // ground.
    if (poly->npolys == 0) {
        error = "nothing is walkable for an agent of radius " + std::to_string(s.agentRadius) + " and height " +
                std::to_string(s.agentHeight);
        return nullptr;
    }
    for (int i = 0; i < poly->npolys; ++i) poly->flags[i] = poly->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = poly->verts;
    params.vertCount = poly->nverts;
    params.polys = poly->polys;
    params.polyAreas = poly->areas;
    params.polyFlags = poly->flags;
    params.polyCount = poly->npolys;
    params.nvp = poly->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // World units here, unlike the cell counts in `cfg`.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, poly->bmin);
    rcVcopy(params.bmax, poly->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        error = "the polygons could not be packed (too many vertices for one tile?)";
        return nullptr;
    }
    NavMeshPtr mesh(dtAllocNavMesh());
    // DT_TILE_FREE_DATA hands the buffer to the mesh only when init succeeds; until then it must
    // be freed here.
    if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        error = "the navigation mesh could not be created";
        return nullptr;
    }
    return mesh;
}

}  // namespace qv
