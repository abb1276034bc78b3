// Writes data/land-<detail>.txt: the land outlines of the great-circle map, from Natural Earth's
// land polygons (public domain) as npm world-atlas ships them in TopoJSON.
//
// Format (read by src/azmap/land_file.cpp): '#' lines are comments; every other line is one
// closed ring (the first point is not repeated at the end): the first point in thousandths of a
// degree "lon lat" (east and north positive), then each next point as its difference from the
// one before, all integers separated by blanks. Rings are outer coasts and lake or sea holes
// alike: the map fills them by the even-odd rule. Usage: node generate.js [110m|50m]
'use strict';
const fs = require('fs');
const path = require('path');
const topojson = require('topojson-client');

const detail = process.argv[2] || '50m';
if (!['110m', '50m'].includes(detail)) {
  console.error('usage: node generate.js [110m|50m]');
  process.exit(2);
}
const atlasVersion = require('world-atlas/package.json').version;
const topology = require(`world-atlas/land-${detail}.json`);
const land = topojson.feature(topology, topology.objects.land);

const lines = [
  `# Land outlines of the world: Natural Earth 1:${detail.replace('m', '')} million land polygons (public domain),`,
  `# from npm world-atlas ${atlasVersion}, written by tools/land/generate.js. One ring per line: the first point`,
  '# in thousandths of a degree "lon lat" (east and north positive), then differences to the point before.',
];
let rings = 0;
let points = 0;
for (const f of land.features) {
  const polygons = f.geometry.type === 'Polygon' ? [f.geometry.coordinates] : f.geometry.coordinates;
  for (const polygon of polygons) {
    for (const ring of polygon) {
      const q = ring.map(([lon, lat]) => [Math.round(lon * 1000), Math.round(lat * 1000)]);
      // Closed rings repeat the first point; points that round together are one.
      const kept = [];
      for (const p of q) {
        const last = kept[kept.length - 1];
        if (!last || last[0] !== p[0] || last[1] !== p[1]) kept.push(p);
      }
      while (kept.length > 1 && kept[0][0] === kept[kept.length - 1][0] && kept[0][1] === kept[kept.length - 1][1]) kept.pop();
      // The data's line along the pole, which the conversion keeps as a ring of its own round
      // the South Pole at 89.999 S: no land, and it would cut a hole at the pole.
      if (kept.length < 3 || kept.every(([, lat]) => Math.abs(lat) > 89990)) continue;
      const out = [kept[0][0], kept[0][1]];
      for (let i = 1; i < kept.length; ++i) out.push(kept[i][0] - kept[i - 1][0], kept[i][1] - kept[i - 1][1]);
      lines.push(out.join(' '));
      ++rings;
      points += kept.length;
    }
  }
}
const target = path.join(__dirname, '..', '..', 'data', `land-${detail}.txt`);
fs.writeFileSync(target, lines.join('\n') + '\n');
console.log(`${path.relative(process.cwd(), target)}: ${rings} rings, ${points} points`);
