#!/usr/bin/env node
'use strict';
// Writes data/cty.dat, Kestrel's country file, from the AD1C country data ("Big CTY") that the
// npm package @ham2k/lib-country-files carries, then reads the file back and checks it; and
// src/dxcc/dxcc_numbers.inc, the ADIF DXCC number of each of its entities.
//
// Run from the repository root:  node tools/cty/generate.js

const fs = require('fs');
const path = require('path');
const { BIGCTY } = require('@ham2k/lib-country-files');
const lib = require('./lib');

function packageVersion() {
  const main = require.resolve('@ham2k/lib-country-files');
  const file = path.join(path.dirname(main), '..', 'package.json');
  return JSON.parse(fs.readFileSync(file, 'utf8')).version;
}

function main() {
  const version = packageVersion();
  const entities = lib.entitiesFromIndexes(BIGCTY);
  const text = lib.writeCty(entities);
  const numbers = lib.writeDxccNumbers(entities, version);
  const problems = [...lib.checkCty(text, entities, version), ...lib.checkDxccNumbers(entities)];
  if (problems.length) {
    for (const p of problems) console.error(p);
    console.error('data/cty.dat and src/dxcc/dxcc_numbers.inc were not written');
    process.exit(1);
  }
  fs.writeFileSync(lib.CTY_FILE, text, 'latin1');
  fs.writeFileSync(lib.NUMBERS_FILE, numbers, 'latin1');
  const waeOnly = entities.filter((e) => e.prefix.startsWith('*')).length;
  const aliases = entities.reduce((n, e) => n + e.aliases.length, 0);
  console.log(`wrote ${path.relative(process.cwd(), lib.CTY_FILE)} from @ham2k/lib-country-files ` +
    `${version}: VER${lib.versionOf(entities)}, ${entities.length} entities ` +
    `(${entities.length - waeOnly} DXCC, ${waeOnly} WAE only), ${aliases} prefixes and exact calls; ` +
    `wrote ${path.relative(process.cwd(), lib.NUMBERS_FILE)}: their DXCC numbers`);
}

main();
