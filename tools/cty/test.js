'use strict';
// Tests of the country-file writer and of its checks.  Run:  npm test --prefix tools/cty
//
// The strongest test rebuilds Debian's cty.dat (package hamradio-files) from the cty.csv that
// ships beside it, through the same package parser that made the package's data, and compares
// the two files entity by entity. It is skipped where hamradio-files is not installed.

const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const { BIGCTY, parseCountryFile } = require('@ham2k/lib-country-files');
const lib = require('./lib');

const DEBIAN_DIR = '/usr/share/hamradio-files';
const haveDebian = fs.existsSync(`${DEBIAN_DIR}/cty.csv`) && fs.existsSync(`${DEBIAN_DIR}/cty.dat`);

test('time offsets keep the country file sign and decimals', () => {
  const cases = [
    ['GMT-1', -1, '-1.0'], ['GMT0', 0, '0.0'], ['GMT+5', 5, '5.0'], ['GMT-5.5', -5.5, '-5.5'],
    ['GMT-5.75', -5.75, '-5.75'], ['GMT-12.75', -12.75, '-12.75'], ['GMT+4.5', 4.5, '4.5'],
  ];
  for (const [tz, hours, text] of cases) {
    assert.strictEqual(lib.offsetFromTz(tz), hours, tz);
    assert.strictEqual(lib.formatOffset(hours), text, tz);
  }
  assert.throws(() => lib.offsetFromTz('UTC+1'), /time offset/);
});

test('names longer than the name column are cut at the last word that fits', () => {
  const cases = [
    ['Tristan da Cunha & Gough Islands', 'Tristan da Cunha & Gough'],
    ['San Felix & San Ambrosio', 'San Felix & San Ambrosio'],
    ['Juan de Nova & Europa', 'Juan de Nova & Europa'],
    ['Aaaaaaaaaa Bbbbbbbbbbbb & Cccc', 'Aaaaaaaaaa Bbbbbbbbbbbb'],
    ['Aaaaaaaaaa Bbbbbbbbbbbbb Cccc', 'Aaaaaaaaaa Bbbbbbbbbbbbb'],
  ];
  for (const [name, cut] of cases) assert.strictEqual(lib.columnName(name), cut);
  assert.throws(() => lib.columnName('Aaaaaaaaaaaaaaaaaaaaaaaaaaaa'), /does not fit/);
  assert.throws(() => lib.columnName('Bad: name'), /":"/);
});

test('entity lines have the fixed columns of the country file', () => {
  const entity = (name, cq, itu, continent, lat, lon, offset, prefix) =>
    ({ name, cq, itu, continent, lat, lon, offset, prefix });
  const cases = [
    [entity('Sov Mil Order of Malta', 15, 28, 'EU', 41.9, -12.43, -1, '1A'),
      'Sov Mil Order of Malta:   15:  28:  EU:   41.90:   -12.43:    -1.0:  1A:'],
    [entity('San Felix & San Ambrosio', 12, 14, 'SA', -26.28, 80.07, 4, 'CE0X'),
      'San Felix & San Ambrosio: 12:  14:  SA:  -26.28:    80.07:     4.0:  CE0X:'],
    [entity('Chatham Islands', 32, 60, 'OC', -43.85, 176.48, -12.75, 'ZL7'),
      'Chatham Islands:          32:  60:  OC:  -43.85:   176.48:  -12.75:  ZL7:'],
    [entity('Shetland Islands', 14, 27, 'EU', 60.5, 1.5, 0, '*GM/s'),
      'Shetland Islands:         14:  27:  EU:   60.50:     1.50:     0.0:  *GM/s:'],
  ];
  for (const [e, line] of cases) assert.strictEqual(lib.formatHeader(e), line);
});

test('prefix lists wrap before 100 characters and end with ";"', () => {
  const aliases = Array.from({ length: 60 }, (_, i) => `=K${i}ABCDEF`);
  const lines = lib.formatList(aliases);
  assert.ok(lines.length > 1);
  for (const l of lines) {
    assert.ok(l.startsWith('    '), l);
    assert.ok(l.length <= 100, `${l.length}: ${l}`);
  }
  assert.ok(lines.at(-1).endsWith(';'));
  assert.ok(lines.slice(0, -1).every((l) => l.endsWith(',')));
  assert.deepStrictEqual(lines.join('').replace(/ /g, '').slice(0, -1).split(','), aliases);
  const long = '=' + 'A'.repeat(120);
  assert.deepStrictEqual(lib.formatList(['K', long]), ['    K,', `    ${long};`]);
  assert.throws(() => lib.formatList([]), /without prefixes/);
});

test('exact calls of WAE areas are listed under their DXCC entity only where needed', () => {
  const entity = (prefix, name) => ({ entityPrefix: prefix, name, continent: 'EU', cqZone: 14,
    ituZone: 27, lat: 56, lon: 4, tz: 'GMT0' });
  const indexes = {
    entities: { G: entity('G', 'England'), GM: entity('GM', 'Scotland'), '*GM/s': entity('*GM/s', 'Shetland Islands') },
    prefix: { G: { p: 'G' }, GM: { p: 'GM' } },
    prefixWAE: {},
    exactWAE: { G0FBJ: { p: '*GM/s' }, GM4S: { p: '*GM/s' }, 'GM0GFL/P': { p: '*GM/s' }, GM3ZET: { p: '*GM/s', c: 14 } },
    exact: {
      G0FBJ: { p: 'GM' }, GM4S: { p: 'GM' }, 'GM0GFL/P': { p: 'GM' }, GM3ZET: { p: 'GM', c: 14 },
      GM5ZZZ: { p: 'GM', c: 14, i: 27 },
    },
  };
  const byPrefix = Object.fromEntries(lib.entitiesFromIndexes(indexes).map((e) => [e.prefix, e.aliases]));
  assert.deepStrictEqual(byPrefix['*GM/s'], ['=G0FBJ', '=GM4S', '=GM0GFL/P', '=GM3ZET(14)']);
  // G0FBJ would read as England and GM0GFL/P has a "/": listed; GM4S and GM3ZET read as
  // Scotland by their prefix; GM5ZZZ is Scotland's own exact call.
  assert.deepStrictEqual(byPrefix.GM, ['GM', '=G0FBJ', '=GM0GFL/P', '=GM5ZZZ(14)[27]']);
  assert.deepStrictEqual(byPrefix.G, ['G']);
});

test('the written file reads back the same', () => {
  const entities = lib.entitiesFromIndexes(BIGCTY);
  const back = lib.readCty(lib.writeCty(entities));
  assert.strictEqual(back.length, entities.length);
  back.forEach((b, i) => {
    const e = entities[i];
    for (const k of ['prefix', 'name', 'cq', 'itu', 'continent', 'lat', 'lon', 'offset', 'aliases'])
      assert.deepStrictEqual(b[k], e[k], `${e.prefix} ${k}`);
  });
});

test('the check finds a missing marker, a marker of another date, a lost entity and a broken line', () => {
  const entities = lib.entitiesFromIndexes(BIGCTY);
  const text = lib.writeCty(entities);
  const version = '1.0.202605301';
  assert.deepStrictEqual(lib.checkCty(text, entities, version), []);

  const noMarker = text.replace(/=VER\d{8},/, '');
  assert.ok(lib.checkCty(noMarker, entities, version).some((p) => p.includes('no =VERyyyymmdd marker')));
  assert.ok(lib.checkCty(text, entities, '1.0.202607011').some((p) => p.includes('the marker says 20260530')));
  assert.ok(lib.checkCty(text, entities, '1.0.0').some((p) => p.includes('carries no date')));

  const lines = text.split('\n');
  const firstHeader = lines.findIndex((l, i) => i > 0 && !l.startsWith(' '));
  const oneLess = lines.slice(firstHeader).join('\n');
  assert.ok(lib.checkCty(oneLess, entities, version).some((p) => p.includes('entities read back')));

  const broken = text.replace('Monaco:                   14:', 'Monaco:                   1x:');
  assert.match(lib.checkCty(broken, entities, version)[0], /does not read back: line \d+: "1x"/);
  const latin1 = text.replace('Monaco', 'M\u00f6naco');
  assert.ok(lib.checkCty(latin1, entities, version).some((p) => p.includes('plain ASCII')));
});

test('the DXCC numbers are written sorted by prefix, and the check finds a missing, shared or orphan number', () => {
  const entity = (prefix, name, dxcc) => ({ prefix, name, dxcc });
  const entities = [entity('I', 'Italy', 248), entity('*IT9', 'Sicily', 248), entity('K', 'United States', 291),
    entity('3D2/c', 'Conway Reef', 489)];
  assert.strictEqual(lib.writeDxccNumbers(entities, '1.0.202605301').split('\n').slice(3).join('\n'),
    '{"3D2/c", 489},  // Conway Reef\n{"I", 248},  // Italy\n{"IT9", 248},  // Sicily (WAE only)\n' +
    '{"K", 291},  // United States\n');
  assert.deepStrictEqual(lib.checkDxccNumbers(entities), []);
  const problems = lib.checkDxccNumbers([entity('I', 'Italy', 248), entity('F', 'France', 248),
    entity('*IT9', 'Sicily', 999), entity('K', 'United States', undefined)]);
  assert.deepStrictEqual(problems, [
    'F and I share the DXCC number 248',
    'K: the DXCC number undefined is not a whole number from 1 to 999',
    'the WAE area *IT9 has the number 999, which no DXCC entity has',
  ]);
  // The package's data: every entity numbered, as the check wants it.
  assert.deepStrictEqual(lib.checkDxccNumbers(lib.entitiesFromIndexes(BIGCTY)), []);
});

test("Debian's cty.dat is rebuilt from its cty.csv", { skip: !haveDebian && 'hamradio-files is not installed' }, () => {
  const indexes = parseCountryFile(fs.readFileSync(`${DEBIAN_DIR}/cty.csv`, 'latin1'));
  const datText = fs.readFileSync(`${DEBIAN_DIR}/cty.dat`, 'latin1');
  const ours = lib.entitiesFromIndexes(indexes);
  const theirs = lib.readCty(datText);
  const theirHeaders = datText.split('\n').filter((l) => l && !l.startsWith(' '));
  assert.strictEqual(ours.length, theirs.length);
  assert.strictEqual(theirHeaders.length, theirs.length);
  // Two names differ between AD1C's two forms of the same data; everything else on the entity
  // lines is the same byte for byte, and so are the prefix lists, in their order.
  const otherNames = { 'United States': 'United States of America', 'Juan de Nova & Europa': 'Juan de Nova, Europa' };
  const isExact = (a) => a.startsWith('=');
  const callOf = (a) => a.slice(1).replace(/[([].*$/, '');
  const datCalls = new Map();
  theirs.forEach((t) => t.aliases.filter(isExact).forEach((a) => datCalls.set(callOf(a), t.prefix)));
  let compared = 0;
  const extra = [];
  ours.forEach((e, i) => {
    const named = { ...e, name: otherNames[e.name] || e.name };
    assert.strictEqual(lib.formatHeader(named), theirHeaders[i]);
    assert.deepStrictEqual(e.aliases.filter((a) => !isExact(a)), theirs[i].aliases.filter((a) => !isExact(a)));
    // The comma-separated form lists fewer exact calls than cty.dat; each one both list must
    // stand under the same entity with the same zones.
    const mine = new Set(e.aliases);
    for (const a of theirs[i].aliases.filter(isExact)) {
      const call = callOf(a);
      if (!(call in indexes.exact) && !(call in indexes.exactWAE)) continue;
      compared++;
      assert.ok(mine.has(a), `${e.prefix}: ${a} is missing`);
    }
    const their = new Set(theirs[i].aliases);
    for (const a of e.aliases.filter(isExact))
      if (datCalls.has(callOf(a)) && !their.has(a)) extra.push(`${e.prefix} ${a}`);
  });
  assert.ok(compared > 18000, `${compared} exact calls compared`);
  // The only additions are copies of WAE exact calls with a "/" (the package cannot tell which
  // of those the file lists twice): 47 in the 2023-05-02 data, for Scotland, Italy, Svalbard
  // and Turkey.
  for (const x of extra) assert.match(x, /^(GM|I|JW|TA|OE) =[A-Z0-9]*\/[A-Z0-9/]+$/, x);
  assert.ok(extra.length <= 60, `${extra.length} additions`);
});
