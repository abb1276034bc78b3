#!/usr/bin/env node
'use strict';
// Writes src/adif/adif_tables.cpp, the ADIF tables Kestrel is built with, from the ADIF
// standard's own exported tables (its all.json): the DXCC entity codes with their names
// and whether they are deleted, the bands with their frequency ranges, and the field names.
//
// Run from the repository root:  node tools/adif/generate.js PATH/TO/adif-3.1.6.json

const fs = require('fs');
const path = require('path');

const OUT = path.join(__dirname, '..', '..', 'src', 'adif', 'adif_tables.cpp');

function cString(s) {
  if (!/^[\x20-\x7e]*$/.test(s)) throw new Error(`"${s}" is not plain ASCII`);
  return '"' + s.replace(/\\/g, '\\\\').replace(/"/g, '\\"') + '"';
}

function main() {
  const file = process.argv[2];
  if (!file) {
    console.error('usage: node tools/adif/generate.js PATH/TO/adif-3.1.6.json');
    process.exit(2);
  }
  const adif = JSON.parse(fs.readFileSync(file, 'utf8')).Adif;
  const entities = Object.values(adif.Enumerations.DXCC_Entity_Code.Records)
    .map((r) => ({ code: Number(r['Entity Code']), name: r['Entity Name'], deleted: r.Deleted === 'true' }))
    .sort((a, b) => a.code - b.code);
  const fields = Object.keys(adif.Fields.Records).filter((f) => /^[A-Z0-9_]+$/.test(f)).sort();
  const bands = Object.values(adif.Enumerations.Band.Records)
    .map((r) => ({ band: r.Band, lower: Number(r['Lower Freq (MHz)']), upper: Number(r['Upper Freq (MHz)']) }))
    .sort((a, b) => a.lower - b.lower);
  // The checks: a code once, names and bands present, each band's range sane and apart.
  const codes = new Set();
  for (const e of entities) {
    if (!Number.isInteger(e.code) || e.code < 0 || e.code > 999 || codes.has(e.code) || !e.name)
      throw new Error(`a bad DXCC entity: ${JSON.stringify(e)}`);
    codes.add(e.code);
  }
  bands.forEach((b, i) => {
    if (!b.band || !(b.lower > 0) || !(b.upper > b.lower) || (i > 0 && b.lower <= bands[i - 1].upper))
      throw new Error(`a bad band: ${JSON.stringify(b)}`);
  });
  if (entities.length < 390 || bands.length < 30 || fields.length < 150)
    throw new Error('too few entities, bands or fields: not the ADIF tables');
  const lines = [
    `// Written by tools/adif/generate.js from the ADIF ${adif.Version} standard's exported tables`,
    '// (adif.org, BSD-3-Clause; its source is credited in the README); do not edit.',
    '#include "adif/adif_tables.h"',
    '',
    'namespace kestrel {',
    '',
    `const char* const kAdifVersion = ${cString(adif.Version)};`,
    '',
    '// The DXCC entity codes, by code: the code, ADIF\'s name, deleted.',
    'const AdifEntity kAdifEntities[] = {',
    ...entities.map((e) => `    {${e.code}, ${cString(e.name)}, ${e.deleted}},`),
    '};',
    'const size_t kAdifEntityCount = sizeof kAdifEntities / sizeof kAdifEntities[0];',
    '',
    '// The bands, by frequency: the name, the lowest and highest frequency in MHz.',
    'const AdifBand kAdifBands[] = {',
    ...bands.map((b) => `    {${cString(b.band)}, ${b.lower}, ${b.upper}},`),
    '};',
    'const size_t kAdifBandCount = sizeof kAdifBands / sizeof kAdifBands[0];',
    '',
    '// The fields the standard defines, sorted (others are user-defined or an application\'s).',
    'const char* const kAdifFields[] = {',
    ...fields.map((f) => `    ${cString(f)},`),
    '};',
    'const size_t kAdifFieldCount = sizeof kAdifFields / sizeof kAdifFields[0];',
    '',
    '}  // namespace kestrel',
    '',
  ];
  fs.writeFileSync(OUT, lines.join('\n'));
  console.log(`wrote ${path.relative(process.cwd(), OUT)} from ADIF ${adif.Version}: ${entities.length} DXCC entities ` +
    `(${entities.filter((e) => e.deleted).length} deleted), ${bands.length} bands, ${fields.length} fields`);
}

main();
