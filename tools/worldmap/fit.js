#!/usr/bin/env node
'use strict';
// Fits the world map's projection to the marks the list keeps
// (lib.KEPT_MARKS): which standard world projection, central meridian,
// scale and offsets put those marks on their places.
//
// Run from the repository root:
//   node tools/worldmap/fit.js              the map's projection (lib.js),
//                                           mark by mark, beside the old one
//   node tools/worldmap/fit.js --search     searches every projection below
//                                           (some minutes) and prints the
//                                           best fit of each
//   node tools/worldmap/fit.js --search --only "Wagner VI,Robinson" [--stretch]
//                                           only these; --stretch lets the
//                                           y scale differ from the x scale
//
// What a fit is judged by, in this order:
//  1. conditions: 1A0 Malta's dot and arrow's tip lie on Malta's dot (within
//     1.5 px of Malta's place); the sea at 590,158 (the Ionian Sea, which
//     the window's tests take for sea) stays 1.5 px clear of land; the oval
//     is not wider than the picture and does not reach below it; no land is
//     cut at the top (the northernmost land lies 3 px or more below the
//     edge; polar sea may be cut);
//  2. depth: every kept pointer of a country (Vietnam, Svalbard, Franz Josef
//     Land, New Zealand, the United States, Antarctica) has its dot (the
//     point x, y - 8 and the pixel there) and the pixel of its arrow's tip
//     on the country's land; depth is the smallest distance of these points
//     inside the land (inside the oval too), negative when one lies off it.
//     The fit makes it as large as it can, up to DEPTH_GOAL;
//  3. then the fewest pixels that small islands' dots must be moved to lie
//     under their kept marks (lib.DOT_AT_MARK: the mark's dot 1.5 px or less
//     from the island's place, or from its land where the map data shows
//     it; the rings: the dot's centre lib.RING_DOT_MARGIN px inside the
//     ring's square), plus two for every row of polar sea cut at the top.
// Cost: 1000 x (conditions missed, px) + 100 x max(0, DEPTH_GOAL - depth)
// + dot moves + 2 x rows cut; the search (Nelder-Mead from a fixed set of
// starts) is deterministic.

const d3 = require('d3-geo');
const d3p = require('d3-geo-projection');
const lib = require('./lib');

const W = lib.WIDTH;
const H = lib.HEIGHT;
const DEPTH_GOAL = 1;

// Standard world projections tried. The picture is "an oval world map":
// only projections with an oval-like outline are candidates; the
// rectangular ones are listed for comparison.
const RAWS = {
  'Wagner VI': d3p.geoWagner6Raw,
  'Kavrayskiy VII': d3p.geoKavrayskiy7Raw,
  'Robinson': d3p.geoRobinsonRaw,
  'Natural Earth': d3.geoNaturalEarth1Raw,
  'Natural Earth II': d3p.geoNaturalEarth2Raw,
  'Equal Earth': d3.geoEqualEarthRaw,
  'Winkel tripel': d3p.geoWinkel3Raw,
  'Eckert III': d3p.geoEckert3Raw,
  'Eckert IV': d3p.geoEckert4Raw,
  'Eckert V': d3p.geoEckert5Raw,
  'Eckert VI': d3p.geoEckert6Raw,
  'Wagner IV': d3p.geoWagner4Raw,
  'Wagner VII': d3p.geoWagnerRaw(65 * Math.PI / 180, 60 * Math.PI / 180, 0, 200),
  'Mollweide': d3p.geoMollweideRaw,
  'Hammer': d3p.geoHammerRaw(2),
  'Aitoff': d3p.geoAitoffRaw,
  'Times': d3p.geoTimesRaw,
  'Miller (rectangular)': d3p.geoMillerRaw,
  'Equirectangular (rectangular)': d3.geoEquirectangularRaw,
};

// A candidate: projection name, central meridian, scale factor k (1: the
// whole oval fitted to the picture), x offset dx and y offset dy of the
// centre from the picture's middle, and an optional stretch sy of y against
// x (1: none).
function makeProjection(c) {
  const raw = RAWS[c.name];
  const fitted = d3.geoProjection(raw).rotate([-c.lon0, 0]).fitSize([W, H], { type: 'Sphere' });
  const sy = c.sy || 1;
  const stretched = sy === 1 ? raw : Object.assign((l, p) => { const r = raw(l, p); return [r[0], r[1] * sy]; },
    { invert: (x, y) => raw.invert(x, y / sy) });
  return d3.geoProjection(stretched).rotate([-c.lon0, 0]).scale(fitted.scale() * c.k)
    .translate([W / 2 + c.dx, H / 2 + c.dy]);
}

// ---------------------------------------------------------------------------
// The kept marks and their places

const world = lib.loadWorld('50m');
const entities = lib.readEntities();
const kept = Object.entries(lib.KEPT_MARKS).map(([no, [text, code]]) => {
  const e = entities[Number(no) - 1];
  if (`${e.prefix}  ${e.name}` !== text) throw new Error(`entry ${no} is ${e.prefix} ${e.name}, expected ${text}`);
  return { no: Number(no), text, e, mark: lib.parseMark(code) };
});

function rings(features) {
  const out = [];
  for (const f of features) for (const q of lib.polygonsOf(f)) for (const r of q.coordinates) out.push(r);
  return out;
}

// Land near a place: the polygons and rings of some countries that come
// within 30 degrees of longitude and 15 of latitude of it.
function landNear(names, near) {
  const close = (r) => r.some((c) => Math.abs(c[0] - near[0]) < 30 && Math.abs(c[1] - near[1]) < 15);
  const polys = names.flatMap((n) => lib.polygonsOf(world.byName.get(n))).filter((q) => q.coordinates.some(close));
  for (const q of polys) {
    q.bounds = d3.geoBounds(q);
    // Polygons that neither wrap around the seam nor hold a pole are tested
    // in the plane of longitude and latitude (their edges are short).
    q.planar = q.bounds[0][0] <= q.bounds[1][0] && q.bounds[0][1] > -89.9 && q.bounds[1][1] < 89.9;
  }
  return { polys, rings: polys.flatMap((q) => q.coordinates) };
}

function planarContains(q, ll) {
  let inside = false;
  for (const ring of q.coordinates) {
    for (let i = 0, j = ring.length - 1; i < ring.length; j = i++) {
      const a = ring[j];
      const b = ring[i];
      if ((a[1] > ll[1]) !== (b[1] > ll[1]) && ll[0] < ((b[0] - a[0]) * (ll[1] - a[1])) / (b[1] - a[1]) + a[0]) inside = !inside;
    }
  }
  return inside;
}

// The country pointers, each with its land.
const COUNTRIES = kept.filter((k) => k.mark.kind === 'pointer' && !['Malta', ...lib.DOT_AT_MARK].includes(k.e.name))
  .map((k) => ({ ...k, land: landNear(lib.outlineNames(k.e), [k.e.lon, k.e.lat]) }));
const MALTA = kept.find((k) => k.e.name === 'Malta');
const MALTA_PLACE = [14.44, 35.9]; // Malta island (1A0's table point is the Order's seat in Rome)
// Small islands whose dot may be drawn under their kept mark. For islands
// the map data shows (DOT_LAND), the distance is taken from their land,
// otherwise from their place.
const DOT_LAND = { 'Samoa': ['Samoa'], 'Franz Josef Land': ['Russia'] };
const DOTS = kept.filter((k) => k.mark.kind === 'pointer' && lib.DOT_AT_MARK.has(k.e.name)).map((k) => (
  { ...k, land: DOT_LAND[k.e.name] ? landNear(DOT_LAND[k.e.name], [k.e.lon, k.e.lat]) : null }));
// Entries that share a kept ring: the kept ones, and Saint Martin (FS),
// whose ring the program's tests give.
const RINGS = kept.filter((k) => k.mark.kind === 'ring');
const saintMartin = entities.findIndex((e) => e.prefix === 'FS');
RINGS.push({ no: saintMartin + 1, text: 'FS  Saint Martin', e: entities[saintMartin], mark: lib.parseMark(lib.CARIBBEAN_RING) });
const IONIAN = [590, 158];
const IONIAN_LAND = landNear(['Greece', 'Italy', 'Albania', 'Libya', 'Malta', 'Tunisia'], [17, 37]);
const NORTHMOST = (() => {
  let best = null;
  for (const r of rings(world.countries)) for (const c of r) if (!best || c[1] > best[1]) best = c;
  return best;
})();

// ---------------------------------------------------------------------------
// Distances in the picture

function segmentDistance(a, b, p) {
  const dx = b[0] - a[0];
  const dy = b[1] - a[1];
  const l2 = dx * dx + dy * dy;
  const t = l2 > 0 ? Math.max(0, Math.min(1, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / l2)) : 0;
  return Math.hypot(p[0] - (a[0] + t * dx), p[1] - (a[1] + t * dy));
}

// The drawn coast of some land near a place (vertices within a few degrees
// of its longitude and latitude, or all of them when ll is null), projected:
// a list of polylines.
function projectedCoast(land, proj, ll) {
  const kx = ll ? 5 / Math.max(0.2, Math.cos(ll[1] * Math.PI / 180)) : 360;
  const lines = [];
  for (const ring of land.rings) {
    let line = null;
    for (const c of ring) {
      if (ll && (Math.abs(c[0] - ll[0]) > kx || Math.abs(c[1] - ll[1]) > 4)) { line = null; continue; }
      if (!line) { line = []; lines.push(line); }
      line.push(proj(c));
    }
  }
  return lines;
}

// Distance from a picture point to projected coast lines (segments that
// jump across the seam are left out).
function coastDistance(lines, px) {
  let best = Infinity;
  for (const line of lines) {
    for (let i = 1; i < line.length; i++) {
      const a = line[i - 1];
      const b = line[i];
      if (Math.abs(b[0] - a[0]) + Math.abs(b[1] - a[1]) > 70) continue;
      if (Math.min(a[0], b[0]) > px[0] + best || Math.max(a[0], b[0]) < px[0] - best
        || Math.min(a[1], b[1]) > px[1] + best || Math.max(a[1], b[1]) < px[1] - best) continue;
      best = Math.min(best, segmentDistance(a, b, px));
    }
  }
  return best;
}

// The oval's outline, as a polygon in the picture.
function oval(proj, lon0) {
  const pts = [];
  for (let f = -90; f <= 90; f += 0.5) pts.push(proj([lon0 + 179.9999, f]));
  for (let f = 90; f >= -90; f -= 0.5) pts.push(proj([lon0 - 179.9999, f]));
  return pts;
}

// Signed distance from a picture point to a polygon: negative inside.
function polygonSigned(pts, px) {
  let inside = false;
  let best = Infinity;
  for (let i = 0, j = pts.length - 1; i < pts.length; j = i++) {
    const a = pts[j];
    const b = pts[i];
    if ((a[1] > px[1]) !== (b[1] > px[1]) && px[0] < ((b[0] - a[0]) * (px[1] - a[1])) / (b[1] - a[1]) + a[0]) inside = !inside;
    best = Math.min(best, segmentDistance(a, b, px));
  }
  return inside ? -best : best;
}

// Signed distance (px) of picture points from some land: negative on it
// (and inside the oval), positive off it. The points lie close together.
function landSigned(land, proj, outline, pxs) {
  const ll0 = proj.invert(pxs[0]);
  let lines = ll0 ? projectedCoast(land, proj, ll0) : [];
  if (!lines.some((l) => l.length > 1)) lines = projectedCoast(land, proj, null);
  return pxs.map((px) => {
    const ll = proj.invert(px);
    const d = coastDistance(lines, px);
    const on = ll && land.polys.some((q) => {
      const [[x0, y0], [x1, y1]] = q.bounds;
      if (x0 <= x1 && (ll[0] < x0 - 0.01 || ll[0] > x1 + 0.01)) return false;
      if (ll[1] < y0 - 0.01 || ll[1] > y1 + 0.01) return false;
      return q.planar ? planarContains(q, ll) : d3.geoContains(q, ll);
    });
    const o = polygonSigned(outline, px);
    return o >= 0 ? Math.max(d, o, 0.01) : Math.max(on ? -d : d, o);
  });
}

// The projected place of a point, taken on the given side of the seam: a
// point just beyond the seam is put outside the oval's edge on that side, as
// far out as it lies beyond the seam.
function placeOnSide(proj, lon0, ll, right) {
  const rel = ((ll[0] - lon0 + 540) % 360) - 180;
  if (right && rel < -90) {
    const e = proj([lon0 + 179.999, ll[1]]);
    const e2 = proj([lon0 + 178.999, ll[1]]);
    return [e[0] + (rel + 180) * (e[0] - e2[0]), e[1]];
  }
  if (!right && rel > 90) {
    const e = proj([lon0 - 179.999, ll[1]]);
    const e2 = proj([lon0 - 178.999, ll[1]]);
    return [e[0] - (180 - rel) * (e2[0] - e[0]), e[1]];
  }
  return proj(ll);
}

// Everything about a projection and the kept marks.
function evaluate(proj, lon0) {
  const outline = oval(proj, lon0);
  const r = { countries: [], dots: [], rings: [], conditions: 0, soft: 0 };
  let depth = Infinity;
  for (const c of COUNTRIES) {
    const { x, y } = c.mark;
    // The point the checker takes back to the map, the pixel there, and the
    // pixel of the arrow's tip (pixel centres).
    const ds = landSigned(c.land, proj, outline, [[x, y - 8], [x + 0.5, y - 7.5], [x - 0.5, y - 6.5]]);
    const worst = Math.max(...ds);
    r.countries.push({ k: c, off: worst });
    depth = Math.min(depth, -worst);
  }
  r.depth = depth;
  const mp = proj(MALTA_PLACE);
  r.malta = Math.max(Math.hypot(mp[0] - MALTA.mark.x, mp[1] - (MALTA.mark.y - 8)), Math.hypot(mp[0] - (MALTA.mark.x - 1), mp[1] - (MALTA.mark.y - 7)));
  r.conditions += Math.max(0, r.malta - 1.5);
  for (const d of DOTS) {
    const at = [d.mark.x, d.mark.y - 7];
    let move;
    let raw;
    if (d.land) {
      raw = landSigned(d.land, proj, outline, [at])[0];
      move = Math.max(0, raw - 1.5);
    } else {
      const p = placeOnSide(proj, lon0, [d.e.lon, d.e.lat], d.mark.x > W / 2);
      raw = Math.hypot(p[0] - at[0], p[1] - at[1]);
      move = Math.max(0, raw - 1.5);
    }
    r.dots.push({ k: d, move, raw });
    r.soft += move;
  }
  for (const g of RINGS) {
    const s = lib.ringSquare(g.mark);
    const p = placeOnSide(proj, lon0, [g.e.lon, g.e.lat], g.mark.x > W / 2);
    const m = lib.RING_DOT_MARGIN;
    const dx = Math.max(s.left + m - p[0], 0, p[0] - (s.right - m));
    const dy = Math.max(s.top + m - p[1], 0, p[1] - (s.bottom - m));
    const move = Math.hypot(dx, dy);
    const outside = Math.hypot(Math.max(s.left - p[0], 0, p[0] - s.right), Math.max(s.top - p[1], 0, p[1] - s.bottom));
    r.rings.push({ k: g, move, outside, place: p });
    r.soft += move;
  }
  r.ionian = landSigned(IONIAN_LAND, proj, outline, [IONIAN])[0];
  r.conditions += Math.max(0, 1.5 - r.ionian);
  const b = d3.geoPath(proj).bounds({ type: 'Sphere' });
  r.bounds = b;
  r.conditions += Math.max(0, -b[0][0]) + Math.max(0, b[1][0] - W) + Math.max(0, b[1][1] - H);
  r.cut = Math.max(0, -b[0][1]);
  r.northLand = proj(NORTHMOST)[1];
  r.conditions += Math.max(0, 3 - r.northLand);
  r.soft += 2 * r.cut;
  r.cost = 1000 * r.conditions + 100 * Math.max(0, DEPTH_GOAL - depth) + r.soft;
  return r;
}

// ---------------------------------------------------------------------------
// The search

function nelderMead(f, x0, steps, iterations) {
  const n = x0.length;
  let pts = [x0.slice()];
  for (let i = 0; i < n; i++) {
    const p = x0.slice();
    p[i] += steps[i];
    pts.push(p);
  }
  let vals = pts.map(f);
  for (let it = 0; it < iterations; it++) {
    const order = vals.map((_, i) => i).sort((a, b) => vals[a] - vals[b] || a - b);
    pts = order.map((i) => pts[i]);
    vals = order.map((i) => vals[i]);
    const c = new Array(n).fill(0);
    for (let i = 0; i < n; i++) for (let j = 0; j < n; j++) c[j] += pts[i][j] / n;
    const worst = pts[n];
    const refl = c.map((cj, j) => cj + (cj - worst[j]));
    const fr = f(refl);
    if (fr < vals[0]) {
      const exp = c.map((cj, j) => cj + 2 * (cj - worst[j]));
      const fe = f(exp);
      if (fe < fr) { pts[n] = exp; vals[n] = fe; } else { pts[n] = refl; vals[n] = fr; }
    } else if (fr < vals[n - 1]) {
      pts[n] = refl;
      vals[n] = fr;
    } else {
      const con = c.map((cj, j) => cj + 0.5 * (worst[j] - cj));
      const fc = f(con);
      if (fc < vals[n]) {
        pts[n] = con;
        vals[n] = fc;
      } else {
        for (let i = 1; i <= n; i++) {
          pts[i] = pts[i].map((v, j) => pts[0][j] + 0.5 * (v - pts[0][j]));
          vals[i] = f(pts[i]);
        }
      }
    }
  }
  const best = vals.indexOf(Math.min(...vals));
  return { x: pts[best], cost: vals[best] };
}

function search(name, stretch) {
  const cand = (v) => ({ name, lon0: v[0], k: v[1], dx: v[2], dy: v[3], sy: stretch ? v[4] : 1 });
  const cost = (v) => evaluate(makeProjection(cand(v)), v[0]).cost;
  const starts = [];
  for (const lon0 of [7, 8.5, 10, 11.5, 13]) {
    for (const k of [0.97, 1, 1.03]) {
      for (const dy of [-12, -6, 0]) starts.push(stretch ? [lon0, k, -6, dy, 1] : [lon0, k, -6, dy]);
    }
  }
  const steps = stretch ? [0.3, 0.01, 2, 2, 0.01] : [0.3, 0.01, 2, 2];
  const found = starts.map((s) => nelderMead(cost, s, steps, 150)).sort((a, b) => a.cost - b.cost);
  const refined = found.slice(0, 5).map((f) => {
    let r = nelderMead(cost, f.x, steps.map((s) => s / 2), 300);
    r = nelderMead(cost, r.x, steps.map((s) => s / 10), 300);
    return nelderMead(cost, r.x, steps.map((s) => s / 100), 200);
  }).sort((a, b) => a.cost - b.cost);
  return cand(refined[0].x);
}

// ---------------------------------------------------------------------------
// Output

function describe(title, proj, lon0) {
  const r = evaluate(proj, lon0);
  console.log(`${title}`);
  console.log(`  cost ${r.cost.toFixed(2)}; conditions missed by ${r.conditions.toFixed(2)} px; depth ${r.depth.toFixed(3)} px; `
    + `small-island dot moves ${(r.soft - 2 * r.cut).toFixed(1)} px; polar sea cut ${r.cut.toFixed(1)} px`);
  console.log(`  oval ${r.bounds.map((p) => p.map((v) => v.toFixed(1)).join(',')).join(' to ')}; `
    + `northernmost land at y ${r.northLand.toFixed(1)}; Malta's place ${r.malta.toFixed(2)} px from 1A0's dot and tip; `
    + `the sea at ${IONIAN.join(',')} ${r.ionian.toFixed(1)} px from land`);
  const seen = new Set();
  for (const c of r.countries) {
    const key = `${c.k.e.name}|${c.k.mark.x},${c.k.mark.y}`;
    if (seen.has(key)) continue;
    seen.add(key);
    console.log(`  ${c.k.text.padEnd(42)} ${c.off > 0 ? `${c.off.toFixed(2)} px off its land` : `on its land, ${(-c.off).toFixed(2)} px inside`}`);
  }
  console.log(`  ${MALTA.text.padEnd(42)} ${r.malta <= 1.5 ? 'on Malta\'s dot' : `${(r.malta - 1.5).toFixed(2)} px past Malta's dot`}`);
  for (const d of r.dots) {
    const from = d.k.land ? (d.raw > 0 ? `${d.raw.toFixed(1)} px off its land` : 'on its land') : `${d.raw.toFixed(1)} px from its place`;
    console.log(`  ${d.k.text.padEnd(42)} tip ${from}; ${d.move > 0 ? `its dot to move ${d.move.toFixed(1)} px` : 'on its island\'s dot'}`);
  }
  for (const g of r.rings) {
    const where = g.outside > 0 ? `its place ${g.outside.toFixed(1)} px outside the ring` : 'its place inside the ring';
    console.log(`  ${g.k.text.padEnd(42)} ${where}; ${g.move > 0 ? `its dot to move ${g.move.toFixed(1)} px into it` : 'no dot to move'}`);
  }
  return r;
}

function main() {
  if (process.argv.includes('--search')) {
    const only = process.argv.indexOf('--only');
    const names = only >= 0 ? process.argv[only + 1].split(',') : Object.keys(RAWS);
    const stretch = process.argv.includes('--stretch');
    const rows = [];
    for (const name of names) {
      const c = search(name, stretch);
      const proj = makeProjection(c);
      const r = evaluate(proj, c.lon0);
      rows.push({ c, r, proj });
      console.log(`${name.padEnd(30)} cost ${r.cost.toFixed(1).padStart(8)}  depth ${r.depth.toFixed(2).padStart(6)} px  dot moves ${(r.soft - 2 * r.cut).toFixed(1).padStart(6)} px  sea cut ${r.cut.toFixed(1).padStart(5)} px  `
        + `centre ${c.lon0.toFixed(3)} E, scale ${proj.scale().toFixed(3)}${stretch ? ` (y x ${c.sy.toFixed(4)})` : ''}, translate ${proj.translate().map((v) => v.toFixed(3)).join(', ')}`);
    }
    rows.sort((a, b) => a.r.cost - b.r.cost);
    const best = rows[0];
    console.log();
    describe(`best: ${best.c.name}`, best.proj, best.c.lon0);
    return;
  }
  const m = lib.MAP_PROJECTION;
  describe(`the map's projection: ${m.name}, centre ${m.lon0} E, scale ${m.scale}, translate ${m.translate.join(', ')}`,
    lib.projection(), m.lon0);
  console.log();
  describe('the earlier picture\'s projection: Robinson, centre 10 E, fitted to the picture',
    d3p.geoRobinson().rotate([-10, 0]).fitSize([W, H], { type: 'Sphere' }), 10);
}

main();
