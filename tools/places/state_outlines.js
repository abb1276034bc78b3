// Writes tests/places/us_state_outlines.txt: the outlines of the 50 states, an independent
// source against which the tests check the state buttons' centres (src/places/state_table.cpp).
// From the US Census Bureau's cartographic boundaries as npm us-atlas ships them (states-10m).
//
// Format: '#' lines are comments; every other line is one closed ring of a state, "<state
// name><TAB><ring>", the ring as data/land-50m.txt writes one (read by src/azmap/land_file.cpp):
// the first point in thousandths of a degree "lon lat" (east and north positive), then each next
// point as its difference from the one before. Usage: node tools/places/state_outlines.js
'use strict';
const fs = require('fs');
const path = require('path');
const topojson = require('topojson-client');

const atlasVersion = require('us-atlas/package.json').version;
const topology = require('us-atlas/states-10m.json');
const states = topojson.feature(topology, topology.objects.states);
// The 50 states; the District of Columbia and the territories have no state button.
const notStates = new Set(['District of Columbia', 'Puerto Rico', 'Guam', 'American Samoa',
  'Commonwealth of the Northern Mariana Islands', 'United States Virgin Islands']);

const lines = [
  '# Outlines of the 50 US states: US Census Bureau cartographic boundaries (public domain), from',
  `# npm us-atlas ${atlasVersion} (states-10m), written by tools/places/state_outlines.js. One ring a line:`,
  '# the state\'s name, a tab, the first point in thousandths of a degree "lon lat" (east and north',
  '# positive), then differences to the point before.',
];
let count = 0;
const names = new Set();
for (const f of states.features) {
  const name = f.properties.name;
  if (notStates.has(name)) continue;
  names.add(name);
  const polygons = f.geometry.type === 'Polygon' ? [f.geometry.coordinates] : f.geometry.coordinates;
  for (const polygon of polygons) {
    for (const ring of polygon) {
      const kept = [];
      for (const [lon, lat] of ring) {
        const p = [Math.round(lon * 1000), Math.round(lat * 1000)];
        const last = kept[kept.length - 1];
        if (!last || last[0] !== p[0] || last[1] !== p[1]) kept.push(p);
      }
      while (kept.length > 1 && kept[0][0] === kept[kept.length - 1][0] && kept[0][1] === kept[kept.length - 1][1]) kept.pop();
      if (kept.length < 3) continue;
      const out = [kept[0][0], kept[0][1]];
      for (let i = 1; i < kept.length; ++i) out.push(kept[i][0] - kept[i - 1][0], kept[i][1] - kept[i - 1][1]);
      lines.push(`${name}\t${out.join(' ')}`);
      ++count;
    }
  }
}
if (names.size !== 50) throw new Error(`expected 50 states, found ${names.size}`);
const target = path.join(__dirname, '..', '..', 'tests', 'places', 'us_state_outlines.txt');
fs.writeFileSync(target, lines.join('\n') + '\n');
console.log(`${path.relative(process.cwd(), target)}: ${names.size} states, ${count} rings`);
