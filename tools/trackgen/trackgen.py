#!/usr/bin/env python3
"""Makes a track's scenes, race lines, object lines and road geometry from its data file.

A track is a closed centre line with a width; this writes, for a track with prefix P:
  Scenes/P_<Variant>.scene.json       the track scene: race singletons, road and walls
  P/raceline/<line>.template.json     per race line: the gate chain (Start, Finish), the parallel
                                      AI chain, the grid and the time check points; a line may
                                      start further round ("startAt", a lap fraction) and ride the
                                      loop the other way ("reverse"); "firstTimeCheck" places the
                                      first time check point that many metres from the start
  P/objline/<line>.template.json      per object line: pick-up spawners (prop boxes, coins, energy
                                      cells) with one anchor per pick-up, and acceleration fields;
                                      the tutorial's lesson trigger volumes and named marks
  P/mesh/Road.json, P/mesh/Walls.json collision meshes (layers "29_Road" and "28_Wall"); the walls
                                      are solid pieces ("wallThickness", 2 m by default, reaching
                                      "wallDepth" below the road, "wallHeight" high and
                                      "bendWallHeight" in the bends), drawn by their surface
  P/mesh/WallFaces.json               with "wallSetback": the walls' faces as a smooth surface that
                                      far in front of the pieces
  P/mesh/RoadView_<k>.json            the road as drawn, in pieces of 128 m: the road's surface with
                                      texture coordinates (across 0..1, along one picture every ~16 m)
  P/mesh/WallView_<k>.json            the walls as drawn, in the same pieces (a view draws the pieces
                                      in sight)
  P/mesh/Cliff.json                   trigger curtains behind the walls and lids over them, with a
                                      trigger slab under the track (layer "10_Cliff"): whatever
                                      leaves the road is dropped back onto it
  MiniMap/...                         shared by every track: the minimap's render texture, its round
                                      mask, and the markers (MiniMap_Tag_Player, _Ai, _StartLine)
  MiniMap/P.png                       the minimap's picture of the track from above (1 m a pixel, north
                                      up), and per scene the sprite <scene>.asset.json showing it: the
                                      minimap camera loads its level's picture by the scene's name
and adds the scenes to Scenes/BuildSettings.json. Each scene is drawn with the variant's look (sky,
sun, fog and ambient light; Day, Dusk or Night), the road in Textures/Road with the chequer of
Textures/StartLine across it at the start (tools/texgen makes both), walls and a ground plane.

Usage: trackgen.py <assets dir> <track file> ...
"""
import json
import math
import os
import sys

sys.dont_write_bytecode = True  # nothing written beside the tools
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "texgen"))
from texgen import png  # noqa: E402  (one PNG writer for the generated pictures)


def catmull_rom(points, per_segment):
    """A closed smooth curve through the control points."""
    out = []
    n = len(points)
    for i in range(n):
        p0, p1, p2, p3 = points[(i - 1) % n], points[i], points[(i + 1) % n], points[(i + 2) % n]
        for k in range(per_segment):
            t = k / per_segment
            t2, t3 = t * t, t * t * t
            out.append(tuple(
                0.5 * (2 * p1[c] + (-p0[c] + p2[c]) * t + (2 * p0[c] - 5 * p1[c] + 4 * p2[c] - p3[c]) * t2 +
                       (-p0[c] + 3 * p1[c] - 3 * p2[c] + p3[c]) * t3) for c in range(3)))
    return out


def resample(curve, step):
    """Points every `step` metres along the closed curve, starting at its first point."""
    segs = []
    total = 0.0
    n = len(curve)
    for i in range(n):
        a, b = curve[i], curve[(i + 1) % n]
        d = math.dist(a, b)
        segs.append((a, b, total, d))
        total += d
    count = max(8, int(round(total / step)))
    step = total / count
    out = []
    j = 0
    for k in range(count):
        s = k * step
        while segs[j][2] + segs[j][3] < s:
            j += 1
        a, b, start, d = segs[j]
        t = 0.0 if d == 0 else (s - start) / d
        out.append(tuple(a[c] + (b[c] - a[c]) * t for c in range(3)))
    return out, total


def sub(a, b):
    return tuple(a[i] - b[i] for i in range(3))


def add(a, b):
    return tuple(a[i] + b[i] for i in range(3))


def mul(a, s):
    return tuple(x * s for x in a)


def norm(a):
    m = math.sqrt(sum(x * x for x in a))
    return a if m == 0 else mul(a, 1.0 / m)


def right_of(forward):
    """The right-hand direction on the ground of a forward direction (y up, z forward, x right)."""
    f = norm((forward[0], 0.0, forward[2]))
    return (f[2], 0.0, -f[0])


def yaw_of(forward):
    return math.degrees(math.atan2(forward[0], forward[2]))


def r(v, nd=4):
    return [round(x, nd) for x in v]


def frames(points):
    """Per point: the position, the direction to the next point and its right."""
    n = len(points)
    out = []
    for i in range(n):
        fwd = norm(sub(points[(i + 1) % n], points[i]))
        tangent = norm(sub(points[(i + 1) % n], points[(i - 1) % n]))
        out.append((points[i], fwd, right_of(tangent)))
    return out


def chain(name, gates, half_width, node_type, typed):
    """A waypoint chain child: gates facing their next, closed, with precomputed links."""
    n = len(gates)
    children = []
    for i, (pos, fwd, _) in enumerate(gates):
        rt = right_of(fwd)
        nxt = gates[(i + 1) % n][0]
        pre = gates[(i - 1) % n][0]
        fields = {
            "Index": i, "HalfWidth": half_width, "Manager": {"ref": name},
            "NextPoint": {"ref": f"{name}/wp {(i + 1) % n}"}, "PrePoint": {"ref": f"{name}/wp {(i - 1) % n}"},
            "NextDistance": round(math.dist(pos, nxt), 4), "PreDistance": round(math.dist(pos, pre), 4),
            "Left": r(sub(pos, mul(rt, half_width))), "Right": r(add(pos, mul(rt, half_width))),
        }
        if typed and i == 0:
            fields["Type"] = 2
        elif typed and i == 1:
            fields["Type"] = 3
        children.append({"name": f"wp {i}", "position": r(pos), "rotation": [0, round(yaw_of(fwd), 4), 0],
                         "components": [{"type": node_type, "fields": fields}]})
    manager = {"WaypointList": [{"ref": f"{name}/wp {i}"} for i in range(n)]}
    if typed:
        manager["StartPoint"] = {"ref": f"{name}/wp 0"}
        manager["FinishPoint"] = {"ref": f"{name}/wp 1"}
    return {"name": name, "components": [{"type": "Game.WaypointManager", "fields": manager}], "children": children}


def band_mesh(rings, closed=True):
    """Quads between consecutive lines (each a list of points; closed loops unless told), as a
    collision mesh."""
    verts, tris = [], []
    n = len(rings[0])
    for ring in rings:
        verts += [r(p) for p in ring]
    for k in range(len(rings) - 1):
        a0, b0 = k * n, (k + 1) * n
        for i in range(n if closed else n - 1):
            j = (i + 1) % n
            tris += [a0 + i, a0 + j, b0 + i, b0 + i, a0 + j, b0 + j]
    return verts, tris


def merge(meshes):
    verts, tris = [], []
    for v, t in meshes:
        base = len(verts)
        verts += v
        tris += [base + i for i in t]
    return {"vertices": verts, "triangles": tris}


def offset_line(dense_frames, side, distance, height):
    """The line `distance` metres from the centre on one side (-1 left, 1 right), `height` above it
    (one height for the whole line, or one per point)."""
    heights = height if isinstance(height, list) else [height] * len(dense_frames)
    return [add(add(p, mul(rt, side * distance)), (0, h, 0)) for (p, _, rt), h in zip(dense_frames, heights)]


def raised(heights, by):
    return [h + by for h in heights]


def bend_radii(dense):
    """Per point of the closed line, the radius of its bend over 6 m either side (flat)."""
    n = len(dense)
    out = []
    for i in range(n):
        a, b, c = dense[(i - 3) % n], dense[i], dense[(i + 3) % n]
        cross = (b[0] - a[0]) * (c[2] - a[2]) - (b[2] - a[2]) * (c[0] - a[0])
        sides = math.dist((a[0], a[2]), (b[0], b[2])) * math.dist((b[0], b[2]), (c[0], c[2])) * \
            math.dist((c[0], c[2]), (a[0], a[2]))
        out.append(sides / (2 * abs(cross)) if abs(cross) > 1e-9 else math.inf)
    return out


def wall_heights(dense, track):
    """Per point, the walls' height: "wallHeight" on the straights, "bendWallHeight" in bends
    tighter than the first "bendRadius" (fading out up to the second), reached "bendLead" metres
    before the bend and kept as long after it, so the top rises and falls gently."""
    base = float(track.get("wallHeight", 2))
    bend = max(base, float(track.get("bendWallHeight", base)))
    full, none = (float(v) for v in track.get("bendRadius", [150, 300]))
    n = len(dense)
    weight = [min(1.0, max(0.0, (none - r) / (none - full))) for r in bend_radii(dense)]
    lead = int(round(float(track.get("bendLead", 20)) / 2))
    spread = [max(weight[(i + k) % n] for k in range(-lead, lead + 1)) for i in range(n)]
    smooth = [sum(spread[(i + k) % n] for k in range(-5, 6)) / 11 for i in range(n)]
    return [round(base + (bend - base) * w, 3) for w in smooth]


def wall_mesh(dense_frames, half, thickness, heights, depth, setback=0.0):
    """Both walls as solid pieces, one per stretch of the centre line: from the road's edge to
    `thickness` behind it and from `depth` below the road to the wall's height. A bike pressed into
    a solid is pushed back out through its nearest face, which must be the face on the road's side:
    through a face without depth it would be pushed on through, out of a thin or low piece over its
    top, its back or under the road. The pieces are the collision shape; the triangles (face, top
    and back, facing out) are the drawing."""
    parts, surfaces = [], []
    n = len(dense_frames)
    for side in (-1, 1):
        rings = wall_rings(dense_frames, side, half, thickness, heights, depth)
        face_low, face_top, back_top, back_low = rings if side > 0 else rings[::-1]
        surfaces.append(band_mesh(rings))
        if setback > 0:
            face_low = offset_line(dense_frames, side, half + setback, -depth)
            face_top = offset_line(dense_frames, side, half + setback, heights)
        corners = [face_low, face_top, back_low, back_top]
        for i in range(n):
            parts.append([r(c[k]) for c in corners for k in (i, (i + 1) % n)])
    mesh = merge(surfaces)
    mesh["convexParts"] = parts
    return mesh


def wall_faces(dense_frames, half, heights, depth):
    """The walls' faces on the road's side alone, as one surface of triangles facing the road."""
    bands = []
    for side in (-1, 1):
        low, top = offset_line(dense_frames, side, half, -depth), offset_line(dense_frames, side, half, heights)
        bands.append(band_mesh([low, top] if side > 0 else [top, low]))
    return merge(bands)


def wall_rings(dense_frames, side, half, thickness, heights, depth):
    """One wall's face, top and back as lines along the track (face low, face top, back top, back
    low), in the order that makes its triangles face out."""
    face_low, face_top = offset_line(dense_frames, side, half, -depth), offset_line(dense_frames, side, half, heights)
    back_top = offset_line(dense_frames, side, half + thickness, heights)
    back_low = offset_line(dense_frames, side, half + thickness, -depth)
    rings = [face_low, face_top, back_top, back_low]
    return rings if side > 0 else rings[::-1]


# The drawn road and walls come in pieces of this many centre-line points (2 m apart), so that a
# view draws only the pieces in sight; one mesh round the whole track costs its every vertex in
# every view (the projector's shadow included) wherever the bike is.
VIEW_PIECE = 64


def pieces(n):
    """The [first, last] point ranges of the drawn pieces round a loop of n points."""
    return [(a, min(a + VIEW_PIECE, n)) for a in range(0, n, VIEW_PIECE)]


def wall_views(dense_frames, half, thickness, heights, depth):
    """The walls' drawn surfaces, one mesh per piece (both walls)."""
    n = len(dense_frames)
    out = []
    for a, b in pieces(n):
        idx = [k % n for k in range(a, b + 1)]
        bands = []
        for side in (-1, 1):
            rings = wall_rings(dense_frames, side, half, thickness, heights, depth)
            bands.append(band_mesh([[ring[k] for k in idx] for ring in rings], closed=False))
        out.append(merge(bands))
    return out


def cliff_mesh(dense_frames, half, thickness, heights, depth):
    """Trigger curtains a metre behind each wall's back, from below the walls to well above them,
    with a lid just over the wall's top."""
    out = half + thickness + 1
    parts = []
    for side in (-1, 1):
        parts.append(band_mesh([offset_line(dense_frames, side, half + 0.2, raised(heights, 0.3)),
                                offset_line(dense_frames, side, out, raised(heights, 0.3))]))
        parts.append(band_mesh([offset_line(dense_frames, side, out, -depth - 2),
                                offset_line(dense_frames, side, out, raised(heights, 8))]))
    return merge(parts)


def below_box(dense, reach, depth):
    """A slab 20 m thick whose top lies 2 m under the walls' feet at the lowest road, covering the
    track and its walls."""
    xs, zs, ys = [p[0] for p in dense], [p[2] for p in dense], [p[1] for p in dense]
    margin = reach + 60
    size = (max(xs) - min(xs) + 2 * margin, 20.0, max(zs) - min(zs) + 2 * margin)
    centre = ((max(xs) + min(xs)) / 2, min(ys) - depth - 2 - 10, (max(zs) + min(zs)) / 2)
    return centre, size


def road_views(left, right, length):
    """The drawn road between the walls' faces in pieces, with texture coordinates running on
    round the loop without a seam."""
    whole = road_view(left, right, length)
    out = []
    for a, b in pieces(len(left)):
        verts = whole["vertices"][2 * a:2 * b + 2]
        uvs = whole["uvs"][2 * a:2 * b + 2]
        tris = [t - 2 * a for t in whole["triangles"][6 * a:6 * b]]
        out.append({"vertices": verts, "uvs": uvs, "triangles": tris})
    return out


def road_view(left, right, length):
    """The drawn road between the walls' faces, its first edge pair repeated at the end so
    the texture runs on round the loop without a seam, with texture coordinates."""
    tile = length / max(1, round(length / 16.0))
    verts, uvs, tris = [], [], []
    along = 0.0
    n = len(left)
    for i in range(n + 1):
        k = i % n
        if i > 0:
            prev = (i - 1) % n
            mid_a = mul(add(left[prev], right[prev]), 0.5)
            mid_b = mul(add(left[k], right[k]), 0.5)
            along += math.dist(mid_a, mid_b)
        verts += [r(left[k]), r(right[k])]
        v = round(along / tile, 4)
        uvs += [[0, v], [1, v]]
    for i in range(n):
        a, b, c, d = 2 * i, 2 * i + 1, 2 * i + 2, 2 * i + 3
        tris += [a, c, b, b, c, d]
    return {"vertices": verts, "uvs": uvs, "triangles": tris}


# How each variant is lit: sky (the camera's clear colour), fog, sun (rotation, colour, intensity),
# ambient light and the ground's colour.
LOOKS = {
    "Day": {"sky": [0.45, 0.68, 0.92], "fog": [0.66, 0.78, 0.9], "fogEnd": 700, "sunRotation": [50, 30, 0],
            "sun": [1.0, 0.96, 0.86], "sunIntensity": 1.0, "ambient": [0.45, 0.47, 0.5], "ground": [0.33, 0.5, 0.26]},
    "Dusk": {"sky": [0.86, 0.52, 0.34], "fog": [0.8, 0.55, 0.42], "fogEnd": 600, "sunRotation": [12, 250, 0],
             "sun": [1.0, 0.7, 0.45], "sunIntensity": 0.9, "ambient": [0.42, 0.36, 0.36], "ground": [0.45, 0.35, 0.22]},
    "Night": {"sky": [0.04, 0.06, 0.14], "fog": [0.06, 0.08, 0.16], "fogEnd": 500, "sunRotation": [60, 120, 0],
              "sun": [0.62, 0.7, 0.95], "sunIntensity": 0.7, "ambient": [0.38, 0.4, 0.48], "ground": [0.12, 0.14, 0.12]},
}


def look_objects(variant, prefix, width, start_pos, start_fwd):
    """The scene's drawn dressing: sun, render settings, ground, and the chequer at the start."""
    look = LOOKS.get(variant, LOOKS["Day"])
    return [
        {"name": "Sun", "rotation": look["sunRotation"], "components": [{"type": "Engine.Light", "fields": {
            "type": 1, "color": look["sun"], "intensity": look["sunIntensity"]}}]},
        {"name": "RenderSettings", "components": [{"type": "Engine.SceneRenderSettings", "fields": {
            "fog": True, "fogMode": 1, "fogColor": look["fog"], "fogStartDistance": 60,
            "fogEndDistance": look["fogEnd"], "ambientLight": look["ambient"]}}]},
        {"name": "Ground", "position": [0, -0.3, 0], "scale": [300, 1, 300], "components": [
            {"type": "Engine.MeshFilter", "fields": {"primitive": "Plane"}},
            # Drawn after the road and walls, so the road hides it before it is shaded.
            {"type": "Engine.MeshRenderer", "fields": {"shader": "Vantor/Lit", "color": look["ground"],
                                                       "sortingOrder": 10}}]},
        {"name": "StartStripe", "position": r(add(start_pos, (0, 0.03, 0))),
         "rotation": [90, round(yaw_of(start_fwd), 4), 0], "scale": [width, 2, 1], "components": [
            {"type": "Engine.MeshFilter", "fields": {"primitive": "Quad"}},
            {"type": "Engine.MeshRenderer", "fields": {"shader": "Vantor/Lit", "texture": "Textures/StartLine",
                                                       "textureScale": [round(width / 4), 1]}}]},
    ]


def segments_cross(a, b, c, d):
    """Whether the ground-plane segments a-b and c-d cross."""
    def orient(p, q, r):
        return (q[0] - p[0]) * (r[2] - p[2]) - (q[2] - p[2]) * (r[0] - p[0])
    return (orient(a, b, c) * orient(a, b, d) < 0) and (orient(c, d, a) * orient(c, d, b) < 0)


def check_gate_spacing(prefix, gates, half):
    """Neighbouring gates must not cross: a bike between them would pass both at once."""
    n = len(gates)
    for i in range(n):
        (p, f, _), (q, g, _) = gates[i], gates[(i + 1) % n]
        rp, rq = right_of(f), right_of(g)
        if segments_cross(sub(p, mul(rp, half)), add(p, mul(rp, half)), sub(q, mul(rq, half)), add(q, mul(rq, half))):
            raise SystemExit(f"{prefix}: gates {i} and {(i + 1) % n} cross; widen the spacing or ease the bend")


def race_line(prefix, line, dense, width, track):
    """One race line over the dense centre line: gates, AI chain, grid and time check points."""
    half = width / 2
    spacing = float(line.get("gateSpacing", track.get("gateSpacing", 25)))
    start_stretch = float(line.get("startStretch", track.get("startStretch", 40)))
    reverse = bool(line.get("reverse", False))
    # A line may start further round the loop and may ride it the other way round.
    shift = int(round(float(line.get("startAt", 0)) * len(dense))) % len(dense)
    points = dense[shift:] + dense[:shift]
    if reverse:
        points = points[:1] + points[1:][::-1]
    dense_frames = frames(points)
    length = sum(math.dist(points[i], points[(i + 1) % len(points)]) for i in range(len(points)))

    # Gates: the start at the line's first point, the finish start_stretch on (the grid lies
    # between them, so the first crossing of the finish counts no lap), then every `spacing`.
    step_len = length / len(points)
    def at(s):
        return dense_frames[int(round(s / step_len)) % len(points)]
    marks = [0.0, start_stretch]
    rest = length - start_stretch
    count = max(4, int(round(rest / spacing)))
    marks += [start_stretch + rest * k / count for k in range(1, count)]
    gates = [at(s) for s in marks]
    # Each gate faces the next gate's centre.
    gates = [(g[0], norm(sub(gates[(i + 1) % len(gates)][0], g[0])), g[2]) for i, g in enumerate(gates)]
    check_gate_spacing(f"{prefix}/{line['name']}", gates, half)

    # The AI chain runs gate for gate beside the track chain, shifted to the racing side.
    ai_offset = float(line.get("aiOffset", track.get("aiOffset", 0)))
    ai_gates = [(add(p, mul(rt, ai_offset)), f, rt) for p, f, rt in gates]

    # Grid: rows of `gridColumns` across the road between the start and the finish gate, 5 m apart,
    # front row nearest the finish; the last slot (the player's offline) at the back.
    slots = int(track.get("gridSlots", 20))
    columns = int(track.get("gridColumns", 4))
    if (slots + columns - 1) // columns * 5 + 6 + float(track.get("gridPlayerGap", 0)) > start_stretch:
        raise SystemExit(f"{prefix}: {slots} grid slots do not fit before the finish")
    # "gridLane" (metres between neighbours, the road's width shared out by default) keeps the
    # bikes of a row beyond a rider's reach of each other while they hold their lanes off the line.
    lane = float(track.get("gridLane", width / columns))
    # The last slot, the player's offline, stands a row behind the one before it: the player's
    # rider strikes whatever comes within reach, so its neighbours start out of it. "gridPlayerAcross"
    # (metres right of the centre line) sets it in the middle of the road, clear of the walls too.
    back = float(track.get("gridPlayerGap", 0))
    grid = []
    for k in range(slots):
        row, col = divmod(k, columns)
        p, f, rt = at(start_stretch - 6 - 5 * row - (back if k == slots - 1 else 0))
        across = (col - (columns - 1) / 2) * lane
        if k == slots - 1 and "gridPlayerAcross" in track:
            across = float(track["gridPlayerAcross"])
        grid.append(add(add(p, mul(rt, across)), (0, 0.1, 0)))

    checks = int(line.get("timeChecks", track.get("timeChecks", 4)))
    check_gates = [round(len(gates) * (k + 1) / (checks + 1)) for k in range(checks)]
    # A Timing race starts with 10 s on the clock: "firstTimeCheck" (metres from the start) puts the
    # first check point where a bike still gathering speed reaches it; the rest share the lap after it.
    first = line.get("firstTimeCheck", track.get("firstTimeCheck"))
    if first is not None and checks > 0:
        g0 = min(range(2, len(gates)), key=lambda i: abs(marks[i] - float(first)))
        check_gates = [g0 + round((len(gates) - g0) * k / checks) for k in range(checks)]

    children = [chain("Track", gates, half, "Game.WaypointNode", True),
                # The AI chain marks its start and finish too: a chain without them logs an error when enabled.
                chain("AI", ai_gates, half, "Game.WaypointNodeAi", True)]
    children.append({"name": "Grid",
                     "components": [{"type": "Game.SpawnpointManager", "fields": {
                         "SpawnpointList": [{"ref": f"Grid/sp {k}"} for k in range(slots)]}}],
                     "children": [{"name": f"sp {k}", "position": r(p), "rotation": [0, round(yaw_of(gates[0][1]), 4), 0],
                                   "components": [{"type": "Game.SpawnpointNode"}]} for k, p in enumerate(grid)]})
    children.append({"name": "TimeCheck",
                     "components": [{"type": "Game.TimeCheckerManager", "fields": {
                         "TimeCheckPointList": [{"ref": f"TimeCheck/tc {k}"} for k in range(checks)]}}],
                     "children": [{"name": f"tc {k}", "position": r(gates[g][0]),
                                   "rotation": [0, round(yaw_of(gates[g][1]), 4), 0],
                                   "components": [{"type": "Game.TimeCheckerSpawner", "fields": {
                                       "WayPoint": {"ref": f"Track/wp {g}"},
                                       "NormalFieldWidth": width + 4}}]} for k, g in enumerate(check_gates)]})
    template = {"name": line["name"],
                "components": [{"type": "Game.RaceLine", "fields": {
                    "IsReverse": reverse, "WaypointManager": {"ref": "Track"}, "WaypointManagerAI": {"ref": "AI"},
                    "SpawnpointManager": {"ref": "Grid"}, "TimeCheckerManager": {"ref": "TimeCheck"}}}],
                "children": children}
    print(f"{prefix}/raceline/{line['name']}: lap {length:.1f} m, {len(gates)} gates, {checks} check points")
    return template, gates


# Pick-up kinds of an object line: the key in the track file, the group's name and its template.
PICKUPS = [("propBoxes", "PropBoxes", "Race/PropBox"),
           ("coins", "Coins", "Race/PropCoin"),
           ("energy", "EnergyCells", "Race/PropEnergy")]


def placements(dense_frames, spec, width):
    """Anchors for a placement list: `at` are lap fractions along the centre line, `across` how many
    side by side at each, `along` how many one behind the other (`gap` metres apart)."""
    n = len(dense_frames)
    across = int(spec.get("across", 1))
    along = int(spec.get("along", 1))
    gap_pts = max(1, int(round(float(spec.get("gap", 4)) / 2.0)))  # the centre line is sampled every 2 m
    out = []
    for frac in spec.get("at", []):
        for j in range(along):
            p, f, rt = dense_frames[(int(round(frac * n)) + j * gap_pts) % n]
            for k in range(across):
                side = 0.0 if across == 1 else (k / (across - 1) - 0.5) * width * 0.6
                out.append((add(add(p, mul(rt, side)), (0, 1, 0)), f))
    return out


def obj_line(prefix, line, dense_frames, width):
    """An object line: a spawner per pick-up kind with one anchor per pick-up, and speed fields."""
    children = []
    for key, group, template in PICKUPS:
        anchors = placements(dense_frames, line.get(key, {}), width)
        if not anchors:
            continue
        children.append({"name": group,
                         "components": [{"type": "Game.PropSpawner", "fields": {"Prefab": {"ResourcePath": template}}}],
                         "children": [{"name": f"pt {k}", "position": r(p), "rotation": [0, round(yaw_of(f), 4), 0]}
                                      for k, (p, f) in enumerate(anchors)]})
    fields = placements(dense_frames, line.get("accelerate", {}), width)
    if fields:
        children.append({"name": "SpeedFields",
                         "components": [{"type": "Game.AccelerateFieldManager", "fields": {
                             "AccelerateFields": [{"ref": f"SpeedFields/af {k}"} for k in range(len(fields))]}}],
                         "children": [{"name": f"af {k}", "layer": "12_Accelerate", "position": r(sub(p, (0, 0.5, 0))),
                                       "rotation": [0, round(yaw_of(f), 4), 0],
                                       "components": [{"type": "Engine.BoxCollider", "fields": {
                                                          "isTrigger": True, "size": [round(width * 0.5, 4), 3, 6]}},
                                                      {"type": "Game.AccelerateField"}]}
                                      for k, (p, f) in enumerate(fields)]})
    # "triggers": the tutorial's lesson volumes across the road, in lap order; "marks": named empty
    # objects (where the tutorial puts its racers), each at a lap fraction, "across" metres right.
    volumes = placements(dense_frames, line.get("triggers", {}), width)
    if volumes:
        children.append({"name": "GuideTriggers",
                         "children": [{"name": f"trigger {k}", "position": r(p),
                                       "rotation": [0, round(yaw_of(f), 4), 0],
                                       "components": [{"type": "Engine.BoxCollider", "fields": {
                                                          "isTrigger": True, "size": [round(width + 4, 4), 4, 3]}},
                                                      {"type": "GameClient.StoryGuide_1_Game_Trigger"}]}
                                      for k, (p, f) in enumerate(volumes)]})
    marks = []
    n = len(dense_frames)
    for name, mark in line.get("marks", {}).items():
        p, f, rt = dense_frames[int(round(float(mark["at"]) * n)) % n]
        marks.append({"name": name, "position": r(add(add(p, mul(rt, float(mark.get("across", 0)))), (0, 0.1, 0))),
                      "rotation": [0, round(yaw_of(f), 4), 0]})
    if marks:
        children.append({"name": "Marks", "children": marks})
    counts = ", ".join(f"{len(c['children'])} {c['name']}" for c in children) or "empty"
    print(f"{prefix}/objline/{line['name']}: {counts}")
    return {"name": line["name"], "components": [{"type": "Game.ObjLine"}], "children": children}


# The minimap: a world of its own far under the track (layer 20, which only the minimap camera
# draws), looked at from above by an orthographic camera that follows the player's marker and draws
# into the render texture the HUD's minimap frame shows. The markers sit between the camera and the
# picture (the player's at -50, the rivals' at -52, the start line's at -53).
MINIMAP_LAYER = 20
MINIMAP_PICTURE_Y = -55
MINIMAP_CAMERA_Y = -45
MINIMAP_VIEW = 90  # metres from the player to the edge of the round view
MINIMAP_METRES_PER_PIXEL = 1.0


def minimap_picture(path, dense, half):
    """The road from above: a light band with white edges on a clear ground, one pixel a metre.
    Returns the world centre and the size in metres of the picture."""
    mpp = MINIMAP_METRES_PER_PIXEL
    margin = half + 12
    xs, zs = [p[0] for p in dense], [p[2] for p in dense]
    x0, z1 = min(xs) - margin, max(zs) + margin
    w = int(math.ceil((max(xs) + margin - x0) / mpp))
    h = int(math.ceil((z1 - (min(zs) - margin)) / mpp))
    # Per pixel, the distance to the centre line, filled segment by segment within reach of each.
    far = half + 2
    dist = [[far] * w for _ in range(h)]
    n = len(dense)
    for i in range(n):
        a, b = dense[i], dense[(i + 1) % n]
        ax, az, bx, bz = a[0], a[2], b[0], b[2]
        dx, dz = bx - ax, bz - az
        ll = dx * dx + dz * dz or 1.0
        c0 = max(0, int((min(ax, bx) - far - x0) / mpp))
        c1 = min(w - 1, int((max(ax, bx) + far - x0) / mpp) + 1)
        r0 = max(0, int((z1 - max(az, bz) - far) / mpp))
        r1 = min(h - 1, int((z1 - min(az, bz) + far) / mpp) + 1)
        for row in range(r0, r1 + 1):
            pz = z1 - (row + 0.5) * mpp
            line = dist[row]
            for col in range(c0, c1 + 1):
                px = x0 + (col + 0.5) * mpp
                t = max(0.0, min(1.0, ((px - ax) * dx + (pz - az) * dz) / ll))
                d = math.hypot(px - ax - dx * t, pz - az - dz * t)
                if d < line[col]:
                    line[col] = d
    def pixel(x, y):
        d = dist[y][x]
        if d <= half - 1.5:
            return (150, 156, 166, 255)
        if d <= half + 1.5:
            return (245, 245, 240, 255)
        return (0, 0, 0, 0)
    png(path, w, h, pixel)
    return (x0 + w * mpp / 2, z1 - h * mpp / 2), (w * mpp, h * mpp)


def minimap_shared(assets):
    """What every track's minimap shares: the render texture, the round mask (a ring from radius 1
    to 2 facing both ways) and the markers' shapes (an arrow pointing along +z, a dot, a bar)."""
    write_json(os.path.join(assets, "MiniMap", "MiniMap.asset.json"),
               {"type": "Engine.RenderTexture", "fields": {"width": 256, "height": 256}}, compact=True)

    def both_ways(tris):
        return tris + [t for k in range(0, len(tris), 3) for t in (tris[k], tris[k + 2], tris[k + 1])]

    seg = 48
    verts, tris = [], []
    for k in range(seg):
        a = 2 * math.pi * k / seg
        verts += [[round(math.cos(a), 5), round(math.sin(a), 5), 0], [round(2 * math.cos(a), 5), round(2 * math.sin(a), 5), 0]]
        i, j = 2 * k, 2 * ((k + 1) % seg)
        tris += [i, i + 1, j + 1, i, j + 1, j]
    write_json(os.path.join(assets, "MiniMap", "Mask.json"), {"vertices": verts, "triangles": both_ways(tris)}, compact=True)
    arrow = {"vertices": [[0, 0, 1], [0.7, 0, -0.8], [0, 0, -0.4], [-0.7, 0, -0.8]], "triangles": both_ways([0, 1, 2, 0, 2, 3])}
    write_json(os.path.join(assets, "MiniMap", "Arrow.json"), arrow, compact=True)
    dot = {"vertices": [[0, 0, 0]] + [[round(math.sin(2 * math.pi * k / 12), 5), 0, round(math.cos(2 * math.pi * k / 12), 5)]
                                      for k in range(12)],
           "triangles": both_ways([t for k in range(12) for t in (0, 1 + k, 1 + (k + 1) % 12)])}
    write_json(os.path.join(assets, "MiniMap", "Dot.json"), dot, compact=True)
    bar = {"vertices": [[-0.5, 0, -0.5], [-0.5, 0, 0.5], [0.5, 0, 0.5], [0.5, 0, -0.5]], "triangles": both_ways([0, 1, 2, 0, 2, 3])}
    write_json(os.path.join(assets, "MiniMap", "Bar.json"), bar, compact=True)

    def marker(name, mesh, scale, color):
        # The root takes the place and heading the race gives it; the shape lies flat under it.
        return {"name": name, "layer": MINIMAP_LAYER, "children": [
            {"name": "Shape", "layer": MINIMAP_LAYER, "scale": scale, "components": [
                {"type": "Engine.MeshFilter", "fields": {"mesh": f"MiniMap/{mesh}"}},
                {"type": "Engine.MeshRenderer", "fields": {"shader": "Vantor/Unlit", "color": color}}]}]}
    write_json(os.path.join(assets, "MiniMap_Tag_Player.template.json"),
               marker("MiniMap_Tag_Player", "Arrow", [7, 1, 7], [1, 0.85, 0.1, 1]))
    write_json(os.path.join(assets, "MiniMap_Tag_Ai.template.json"), marker("MiniMap_Tag_Ai", "Dot", [3.5, 1, 3.5], [0.95, 0.2, 0.15, 1]))
    write_json(os.path.join(assets, "MiniMap_Tag_StartLine.template.json"),
               marker("MiniMap_Tag_StartLine", "Bar", [24, 1, 4], [1, 1, 1, 1]))


def minimap_objects(prefix, centre, start_pos):
    """The minimap's root: its camera (with the round mask just in front of it) and the picture."""
    cx, cz = centre
    scale = round(100 * MINIMAP_METRES_PER_PIXEL, 4)  # a sprite is 100 pixels a unit
    return {"name": "MiniMap", "layer": MINIMAP_LAYER, "children": [
        {"name": "MiniMapCamera", "layer": MINIMAP_LAYER,
         "position": r((start_pos[0], MINIMAP_CAMERA_Y, start_pos[2])), "rotation": [90, 0, 0],
         "components": [
             {"type": "Engine.Camera", "fields": {
                 "orthographic": True, "orthographicSize": MINIMAP_VIEW, "nearClipPlane": 0.3, "farClipPlane": 20,
                 "depth": -5, "clearFlags": 2, "backgroundColor": [0.05, 0.08, 0.12, 0.55],
                 "cullingMask": 1 << MINIMAP_LAYER, "targetTexture": "MiniMap/MiniMap"}},
             {"type": "Game.MiniMapCamera", "fields": {"Minimap": {"ref": "MiniMap/Picture"}}}],
         "children": [
             # Clear (alpha 0) beyond the round view: the frame turns with the player, a circle does not
             # show it.
             {"name": "Mask", "layer": MINIMAP_LAYER, "position": [0, 0, 1],
              "scale": [MINIMAP_VIEW, MINIMAP_VIEW, 1], "components": [
                  {"type": "Engine.MeshFilter", "fields": {"mesh": "MiniMap/Mask"}},
                  {"type": "Engine.MeshRenderer", "fields": {"shader": "Vantor/Unlit", "color": [0, 0, 0, 0]}}]}]},
        {"name": "Picture", "layer": MINIMAP_LAYER, "position": r((cx, MINIMAP_PICTURE_Y, cz)),
         "rotation": [90, 0, 0], "scale": [scale, scale, 1],
         "components": [{"type": "Engine.SpriteRenderer"}]}]}


def build(track, assets):
    prefix = track["prefix"]
    width = float(track["width"])
    half = width / 2
    pts = [tuple(p) if len(p) == 3 else (p[0], 0.0, p[1]) for p in track["centre"]]

    curve = catmull_rom(pts, 24)
    dense, length = resample(curve, 2.0)
    dense_frames = frames(dense)
    wall_height = wall_heights(dense, track)
    wall_depth = float(track.get("wallDepth", 1))
    wall_setback = float(track.get("wallSetback", 0))

    lines = track.get("raceLines", [{"name": "L1"}])
    built = [race_line(prefix, line, dense, width, track) for line in lines]
    for line, (template, _) in zip(lines, built):
        write_json(os.path.join(assets, prefix, "raceline", line["name"] + ".template.json"), template)
    for line in track.get("objLines", []):
        write_json(os.path.join(assets, prefix, "objline", line["name"] + ".template.json"),
                   obj_line(prefix, line, dense_frames, width))

    # Road and walls along the dense centre line.
    thickness = float(track.get("wallThickness", 2))
    # The road runs on under the walls, so a bike pressed against a wall keeps its wheels on it.
    reach = half + thickness
    road = band_mesh([offset_line(dense_frames, -1, reach, 0), offset_line(dense_frames, 1, reach, 0)])
    write_json(os.path.join(assets, prefix, "mesh", "Road.json"), merge([road]), compact=True)
    write_json(os.path.join(assets, prefix, "mesh", "Walls.json"),
               wall_mesh(dense_frames, half, thickness, wall_height, wall_depth, wall_setback), compact=True)
    if wall_setback > 0:
        write_json(os.path.join(assets, prefix, "mesh", "WallFaces.json"),
                   wall_faces(dense_frames, half, wall_height, wall_depth), compact=True)
    # Cliff triggers take whatever leaves the road back to it: a curtain beside each wall's back
    # with a lid over the wall, and a slab under the whole track.
    write_json(os.path.join(assets, prefix, "mesh", "Cliff.json"),
               cliff_mesh(dense_frames, half, thickness, wall_height, wall_depth), compact=True)
    below_centre, below_size = below_box(dense, half + thickness, wall_depth)
    # The road as drawn, as wide as the road between the walls' faces.
    left, right = offset_line(dense_frames, -1, half, 0), offset_line(dense_frames, 1, half, 0)
    mesh_dir = os.path.join(assets, prefix, "mesh")
    for f in os.listdir(mesh_dir):
        if f.startswith(("RoadView", "WallView")):
            os.remove(os.path.join(mesh_dir, f))
    road_pieces = road_views(left, right, length)
    wall_pieces = wall_views(dense_frames, half, thickness, wall_height, wall_depth)
    for k, (road_piece, wall_piece) in enumerate(zip(road_pieces, wall_pieces)):
        write_json(os.path.join(mesh_dir, f"RoadView_{k}.json"), road_piece, compact=True)
        write_json(os.path.join(mesh_dir, f"WallView_{k}.json"), wall_piece, compact=True)

    # The start line marker and the fly-by follow the first race line.
    gates = built[0][1]
    start_pos, start_fwd, _ = gates[1]
    # Fly-by placements in pairs: from high behind a gate to low beside the next stretch, round the
    # track and back to the start.
    movie = []
    segments = max(1, int(track.get("flyBySegments", 3)))
    for k in range(segments):
        p, f, rt = gates[(len(gates) * k) // segments]
        a = add(add(p, mul(f, -30)), (0, 25, 0))
        b = add(add(add(p, mul(f, 40)), mul(rt, width)), (0, 6, 0))
        movie.append({"name": f"mp {2 * k}", "position": r(a), "rotation": [35, round(yaw_of(f), 4), 0]})
        movie.append({"name": f"mp {2 * k + 1}", "position": r(b), "rotation": [10, round(yaw_of(f) - 30, 4), 0]})
    map_centre, _ = minimap_picture(os.path.join(assets, "MiniMap", prefix + ".png"), dense, half)
    for variant in track.get("variants", ["Day"]):
        scene = {"objects": [
            {"name": "RaceManager", "components": [{"type": "Game.RaceManager"}]},
            {"name": "BikeManager", "components": [{"type": "Game.BikeManager"}]},
            # One view: the countdown camera moves it until GO, the follow camera from GO on.
            {"name": "MainCamera", "tag": "MainCamera", "components": [
                {"type": "Engine.Camera", "fields": {"fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 1500,
                                                     "clearFlags": 2, "cullingMask": ~(1 << MINIMAP_LAYER),
                                                     "backgroundColor": LOOKS.get(variant, LOOKS["Day"])["sky"]}},
                {"type": "Game.CountDownCamera", "fields": {
                    "CountDownCameraPos": {"ResourcePath": "Race/CountDownCameraPos"},
                    "MovieFadeCurve": [[0, 1], [0.2, 0], [0.8, 0], [1, 1]]}},
                {"type": "Game.BikeCamera", "fields": {"glassBroken": {"ref": "MainCamera"}}},
                {"type": "Game.MainCamera"},
                # The sound manager puts its music and effect sources on the view's listener.
                {"type": "Engine.AudioListener"},
                # The follow camera's effects in the order they draw: grading, the boost's blur, the
                # crash's broken glass (each waits off until the bike asks for it).
                {"type": "Game.MFColorCorrectionEffect", "fields": {"shader": "Hidden/ColorCorrection"}},
                {"type": "Game.RadialBlurAdvanced", "fields": {"shader": "Hidden/RadialBlur", "Strength": -0.05},
                 "enabled": False},
                {"type": "Game.GlassBroken", "fields": {"shader": "Hidden/GlassBroken", "GlassTex": "Textures/GlassBroken"},
                 "enabled": False},
                {"type": "Game.BikeCameraEffect", "fields": {
                    "RadialBlurEffect": {"ref": "MainCamera"}, "GlassBroken": {"ref": "MainCamera"},
                    "ColorCorrection": {"ref": "MainCamera"}}}]},
            # The level's looks for the camera effects (normal, boost, crash) and the bike's shadow.
            {"name": "LevelOverrideArg", "components": [{"type": "Game.LevelOverrideArg", "fields": {
                "NitroColorCorrectArg": {"Brightness": 1.05, "Contrast": 1.1, "Saturation": 1.35},
                "CrashColorCorrectArg": {"Brightness": 0.85, "Contrast": 1.05, "Saturation": 0.25}}}]},
            # The player's bike alone, drawn from above into a picture that the projector lays over
            # the road; bikes do not receive it.
            {"name": "ProjectorShadow", "components": [
                {"type": "Engine.Camera", "fields": {"orthographic": True, "orthographicSize": 2.5, "nearClipPlane": 0.3,
                                                     "farClipPlane": 40, "depth": -10, "clearFlags": 2,
                                                     "backgroundColor": [1, 1, 1, 1], "cullingMask": 1 << 15,
                                                     "replacementShader": "Hidden/ShadowCaster"}},
                {"type": "Engine.Projector", "fields": {"orthographic": True, "orthographicSize": 2.5,
                                                        "nearClipPlane": 0.3, "farClipPlane": 40,
                                                        "ignoreLayers": (1 << 15) | (1 << 16)}},
                {"type": "ProjectorShadow.ProjectorShadow", "fields": {"Size": [256, 256], "Offset": [11, 10, -1],
                                                                       "shader": "Vantor/ProjectorShadow"}}]},
            {"name": "CountDownMoviePos", "components": [{"type": "Game.CountDownMoviePos", "fields": {
                "MoviePos": [{"ref": f"CountDownMoviePos/{m['name']}"} for m in movie]}}], "children": movie},
            {"name": "Lines", "components": [{"type": "Game.RaceLineManager"}, {"type": "Game.ObjLineManager"}]},
            {"name": "StartLine", "position": r(start_pos), "rotation": [0, round(yaw_of(start_fwd), 4), 0],
             "components": [{"type": "Game.StartLine"}]},
            {"name": "Road", "layer": "29_Road",
             "components": [{"type": "Engine.MeshCollider", "fields": {"mesh": f"{prefix}/mesh/Road"}}],
             "children": [{"name": f"View {k}", "layer": "29_Road", "components": [
                 {"type": "Engine.MeshFilter", "fields": {"mesh": f"{prefix}/mesh/RoadView_{k}"}},
                 {"type": "Engine.MeshRenderer", "fields": {"shader": "Vantor/LitDoubleSided", "texture": "Textures/Road"}}]}
                 for k in range(len(road_pieces))]},
            {"name": "Walls", "layer": "28_Wall",
             "components": [{"type": "Engine.MeshCollider", "fields": {"mesh": f"{prefix}/mesh/Walls"}}],
             "children": [{"name": f"View {k}", "layer": "28_Wall", "components": [
                 {"type": "Engine.MeshFilter", "fields": {"mesh": f"{prefix}/mesh/WallView_{k}"}},
                 {"type": "Engine.MeshRenderer", "fields": {"shader": "Vantor/LitDoubleSided", "color": [0.72, 0.7, 0.66]}}]}
                 for k in range(len(wall_pieces))] + ([{"name": "Faces", "layer": "28_Wall", "components": [
                     {"type": "Engine.MeshCollider", "fields": {"mesh": f"{prefix}/mesh/WallFaces"}}]}]
                     if wall_setback > 0 else [])},
            {"name": "CliffBeside", "layer": "10_Cliff",
             "components": [{"type": "Engine.MeshCollider", "fields": {"mesh": f"{prefix}/mesh/Cliff",
                                                                         "isTrigger": True}}]},
            {"name": "CliffBelow", "layer": "10_Cliff", "position": r(below_centre),
             "components": [{"type": "Engine.BoxCollider", "fields": {"size": r(below_size), "isTrigger": True}}]},
            minimap_objects(prefix, map_centre, start_pos),
        ] + look_objects(variant, prefix, width, start_pos, start_fwd)}
        name = f"{prefix}_{variant}"
        write_json(os.path.join(assets, "Scenes", name + ".scene.json"), scene)
        write_json(os.path.join(assets, name + ".asset.json"),
                   {"type": "Engine.Sprite", "fields": {"texture": f"MiniMap/{prefix}"}}, compact=True)
        settings_path = os.path.join(assets, "Scenes", "BuildSettings.json")
        with open(settings_path) as f:
            settings = json.load(f)
        if name not in settings["scenes"]:
            settings["scenes"].append(name)
            write_json(settings_path, settings, compact=True)
    print(f"{prefix}: road {length:.1f} m, {len(lines)} race lines, scenes {', '.join(track.get('variants', ['Day']))}")


def write_json(path, value, compact=False):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        if compact:
            json.dump(value, f, separators=(", ", ": "))
        else:
            json.dump(value, f, indent=1)
        f.write("\n")


def main(argv):
    if len(argv) < 3:
        print(__doc__)
        return 2
    minimap_shared(argv[1])
    for path in argv[2:]:
        with open(path) as f:
            build(json.load(f), argv[1])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
