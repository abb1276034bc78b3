'use strict';
// Turns the country data of @ham2k/lib-country-files back into the country file layout
// (cty.dat), and reads such a file back for the generator's own checks.
//
// The package keeps the data as indexes: entities by primary prefix, and every prefix and
// exact call ("=CALL") with its entity and its CQ and ITU zone overrides. The entities of the
// six WAE-only areas (primary prefix with "*") have indexes of their own; each of their exact
// calls is also copied into the main index under the DXCC entity the area belongs to.

const path = require('path');

const CTY_FILE = path.join(__dirname, '..', '..', 'data', 'cty.dat');
const NUMBERS_FILE = path.join(__dirname, '..', '..', 'src', 'dxcc', 'dxcc_numbers.inc');
const CONTINENTS = new Set(['AF', 'AN', 'AS', 'EU', 'NA', 'OC', 'SA']);
// A prefix line is at most this long, unless one entry alone is longer.
const LIST_WIDTH = 100;
const MARKER = /^=VER(\d{8})$/;
// The name column holds 24 characters and its ":" (programs that read the file by columns
// need the blank after it).
const NAME_WIDTH = 24;

// "GMT-5.5" of the package is the country file's -5.5: hours to add to local time to get UTC
// (west positive). The package only renamed the number.
function offsetFromTz(tz) {
  const m = /^GMT([+-]?\d+(?:\.\d+)?)$/.exec(tz);
  if (!m) throw new Error(`cannot read the time offset "${tz}"`);
  return Number(m[1]);
}

// The package takes its names from the comma-separated form of the data, where a few names are
// longer than the column ("Tristan da Cunha & Gough Islands"). Such a name is cut at the last
// word that fits, as the country file itself does ("Tristan da Cunha & Gough").
function columnName(name) {
  if (/[:;]/.test(name)) throw new Error(`the name "${name}" holds a ":" or ";"`);
  if (name.length <= NAME_WIDTH) return name;
  const blank = name.slice(0, NAME_WIDTH + 1).lastIndexOf(' ');
  const cut = blank > 0 ? name.slice(0, blank).replace(/[\s&,-]+$/, '') : '';
  if (!cut) throw new Error(`the name "${name}" does not fit the name column`);
  return cut;
}

function overrideText(match) {
  return (match.c ? `(${match.c})` : '') + (match.i ? `[${match.i}]` : '');
}

// The entity of the longest DXCC prefix that begins the text, or null.
function longestPrefixEntity(indexes, text) {
  for (let n = text.length; n > 0; n--) {
    const m = indexes.prefix[text.slice(0, n)];
    if (m) return m.p;
  }
  return null;
}

// Whether the main-index entry of an exact call is only the package's copy of a WAE area's
// exact call.
function isWaeCopy(indexes, call) {
  const wae = indexes.exactWAE[call];
  const main = indexes.exact[call];
  return Boolean(wae && main && main.p !== wae.p && main.c === wae.c && main.i === wae.i);
}

// The entities with their prefix lists, in the order of the package's data.
//
// The package does not record which exact calls of a WAE area the country file also lists
// under the DXCC entity; it copies all of them. A copy is written only where it is needed: when
// the call has a "/" or when its longest DXCC prefix names another entity (G0FBJ of the
// Shetland Islands is listed under Scotland, GM4S is not: GM already says Scotland).
function entitiesFromIndexes(indexes) {
  const entities = new Map();
  for (const [key, e] of Object.entries(indexes.entities)) {
    if (key !== e.entityPrefix) throw new Error(`entity ${key} names itself ${e.entityPrefix}`);
    entities.set(key, {
      prefix: e.entityPrefix,
      name: columnName(e.name),
      cq: e.cqZone,
      itu: e.ituZone,
      continent: e.continent,
      lat: e.lat,
      lon: e.lon,
      offset: offsetFromTz(e.tz),
      dxcc: e.dxccCode,
      prefixes: [],
      exact: [],
    });
  }
  const add = (list, key, match, exact) => {
    const e = entities.get(match.p);
    if (!e) throw new Error(`${key} belongs to the unknown entity ${match.p}`);
    e[list].push((exact ? '=' : '') + key + overrideText(match));
  };
  for (const [key, m] of Object.entries(indexes.prefix)) add('prefixes', key, m, false);
  for (const [key, m] of Object.entries(indexes.prefixWAE)) add('prefixes', key, m, false);
  for (const [key, m] of Object.entries(indexes.exactWAE)) add('exact', key, m, true);
  for (const [key, m] of Object.entries(indexes.exact)) {
    if (isWaeCopy(indexes, key) && !key.includes('/') && longestPrefixEntity(indexes, key) === m.p)
      continue;
    add('exact', key, m, true);
  }
  return [...entities.values()].map((e) => ({ ...e, aliases: [...e.prefixes, ...e.exact] }));
}

function formatOffset(hours) {
  return Number.isInteger(hours * 10) ? hours.toFixed(1) : hours.toFixed(2);
}

// "Sov Mil Order of Malta:   15:  28:  EU:   41.90:   -12.43:    -1.0:  1A:"
function formatHeader(e) {
  const two = (n) => String(n).padStart(2, '0');
  return `${e.name}:`.padEnd(26) + `${two(e.cq)}:  ${two(e.itu)}:  ${e.continent}:` +
    `${e.lat.toFixed(2).padStart(8)}:${e.lon.toFixed(2).padStart(9)}:` +
    `${formatOffset(e.offset).padStart(8)}:  ${e.prefix}:`;
}

// The prefix list: four blanks, entries parted by ",", the last one ended by ";".
function formatList(aliases) {
  if (aliases.length === 0) throw new Error('an entity without prefixes cannot be written');
  const lines = [];
  let line = '    ';
  aliases.forEach((a, i) => {
    const entry = a + (i === aliases.length - 1 ? ';' : ',');
    if (line.length > 4 && line.length + entry.length > LIST_WIDTH) {
      lines.push(line);
      line = '    ';
    }
    line += entry;
  });
  lines.push(line);
  return lines;
}

function writeCty(entities) {
  const lines = [];
  for (const e of entities) lines.push(formatHeader(e), ...formatList(e.aliases));
  return lines.join('\n') + '\n';
}

// Reads a country file strictly: any line out of the layout throws, naming the line.
function readCty(text) {
  const lines = text.split('\n');
  if (lines.pop() !== '') throw new Error('the file does not end with a line end');
  const entities = [];
  let current = null;
  lines.forEach((line, i) => {
    const where = `line ${i + 1}`;
    if (line.includes('\r')) throw new Error(`${where}: carriage return`);
    if (!current) {
      const f = line.split(':');
      if (f.length !== 9 || f[8] !== '') throw new Error(`${where}: not an entity line`);
      const num = (s, re) => {
        const t = s.trim();
        if (!re.test(t)) throw new Error(`${where}: "${t}" is not a number here`);
        return Number(t);
      };
      const e = {
        name: f[0].trimEnd(),
        cq: num(f[1], /^\d{2}$/),
        itu: num(f[2], /^\d{2}$/),
        continent: f[3].trim(),
        lat: num(f[4], /^-?\d+\.\d{2}$/),
        lon: num(f[5], /^-?\d+\.\d{2}$/),
        offset: num(f[6], /^-?\d+\.\d{1,2}$/),
        prefix: f[7].trim(),
        aliases: [],
      };
      if (!CONTINENTS.has(e.continent)) throw new Error(`${where}: unknown continent ${e.continent}`);
      if (!/^\*?[A-Z0-9]+(\/[a-z])?$/.test(e.prefix)) throw new Error(`${where}: bad prefix ${e.prefix}`);
      entities.push(e);
      current = e;
      return;
    }
    if (!line.startsWith('    ')) throw new Error(`${where}: a prefix line must begin with four blanks`);
    const body = line.slice(4);
    const last = body.endsWith(';');
    if (!last && !body.endsWith(',')) throw new Error(`${where}: a prefix line must end with "," or ";"`);
    for (const a of body.slice(0, -1).split(',')) {
      if (!/^=?[A-Z0-9/]+(\(\d+\))?(\[\d+\])?$/.test(a)) throw new Error(`${where}: bad entry "${a}"`);
      current.aliases.push(a);
    }
    if (last) current = null;
  });
  if (current) throw new Error(`the prefix list of ${current.prefix} has no ";"`);
  return entities;
}

// The yyyymmdd of the =VERyyyymmdd marker among the aliases, or null.
function versionOf(entities) {
  for (const e of entities)
    for (const a of e.aliases) {
      const m = MARKER.exec(a);
      if (m) return m[1];
    }
  return null;
}

// Checks a written file against the entities it was made from and against the package version
// (1.0.yyyymmddN carries the date of its data). Returns the problems found.
function checkCty(text, entities, packageVersion) {
  const problems = [];
  const odd = /[^\x20-\x7e\n]/.exec(text);
  if (odd) problems.push(`the file holds the character ${JSON.stringify(odd[0])}; it must be plain ASCII`);
  let back;
  try {
    back = readCty(text);
  } catch (err) {
    return [`the file does not read back: ${err.message}`];
  }
  if (back.length !== entities.length)
    problems.push(`${back.length} entities read back, ${entities.length} written`);
  entities.forEach((e, i) => {
    const b = back[i];
    if (!b) return;
    for (const k of ['prefix', 'name', 'cq', 'itu', 'continent', 'lat', 'lon', 'offset'])
      if (b[k] !== e[k]) problems.push(`${e.prefix}: ${k} reads back as ${b[k]}, not ${e[k]}`);
    if (b.aliases.join(',') !== e.aliases.join(','))
      problems.push(`${e.prefix}: the prefix list does not read back the same`);
    if (new Set(b.aliases).size !== b.aliases.length)
      problems.push(`${e.prefix}: an entry is listed twice`);
  });
  const waeOnly = back.filter((e) => e.prefix.startsWith('*')).length;
  const dxcc = back.length - waeOnly;
  // DXCC has had 340 current entities for years; a count far from that means broken data.
  if (dxcc < 330 || dxcc > 350) problems.push(`${dxcc} DXCC entities, expected about 340`);
  if (waeOnly < 1 || waeOnly > 10) problems.push(`${waeOnly} WAE-only entities, expected about 6`);
  const version = versionOf(back);
  if (!version) problems.push('the file has no =VERyyyymmdd marker');
  const m = /^\d+\.\d+\.(\d{8})\d*$/.exec(packageVersion || '');
  if (!m) problems.push(`the package version ${packageVersion} carries no date`);
  else if (version && version !== m[1])
    problems.push(`the marker says ${version}, the package version ${packageVersion}`);
  return problems;
}

// The ADIF DXCC entity number of each primary prefix, as C++ initialisers sorted by prefix, for
// src/dxcc/dxcc_numbers.inc. The country file itself carries no numbers; its comma-separated
// form does, and a WAE-only area carries the number of the DXCC entity it is part of.
function writeDxccNumbers(entities, packageVersion) {
  const rows = entities
    .map((e) => ({ prefix: e.prefix.replace(/^\*/, ''), dxcc: e.dxcc, name: e.name, wae: e.prefix.startsWith('*') }))
    .sort((a, b) => (a.prefix < b.prefix ? -1 : a.prefix > b.prefix ? 1 : 0));
  const lines = [
    `// Written by tools/cty/generate.js from @ham2k/lib-country-files ${packageVersion}; do not edit.`,
    '// The ADIF DXCC entity number of each primary prefix of the country file, sorted by prefix.',
    '// A WAE-only area (written with "*" in the file) carries the number of its DXCC entity.',
  ];
  for (const r of rows)
    lines.push(`{"${r.prefix}", ${r.dxcc}},  // ${r.name}${r.wae ? ' (WAE only)' : ''}`);
  return lines.join('\n') + '\n';
}

// Checks the DXCC numbers: every entity has one (a whole number from 1 to 999), no two DXCC
// entities share one, and each WAE-only area's number is a DXCC entity's.
function checkDxccNumbers(entities) {
  const problems = [];
  const owner = new Map();
  for (const e of entities) {
    if (!Number.isInteger(e.dxcc) || e.dxcc < 1 || e.dxcc > 999) {
      problems.push(`${e.prefix}: the DXCC number ${e.dxcc} is not a whole number from 1 to 999`);
      continue;
    }
    if (e.prefix.startsWith('*')) continue;
    if (owner.has(e.dxcc)) problems.push(`${e.prefix} and ${owner.get(e.dxcc)} share the DXCC number ${e.dxcc}`);
    else owner.set(e.dxcc, e.prefix);
  }
  for (const e of entities)
    if (e.prefix.startsWith('*') && Number.isInteger(e.dxcc) && !owner.has(e.dxcc))
      problems.push(`the WAE area ${e.prefix} has the number ${e.dxcc}, which no DXCC entity has`);
  return problems;
}

module.exports = {
  NUMBERS_FILE,
  writeDxccNumbers,
  checkDxccNumbers,
  CTY_FILE,
  offsetFromTz,
  columnName,
  entitiesFromIndexes,
  formatOffset,
  formatHeader,
  formatList,
  writeCty,
  readCty,
  versionOf,
  checkCty,
};
