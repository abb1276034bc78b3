// Resolves call signs with the ham2k libraries (@ham2k/lib-callsigns to read the call,
// @ham2k/lib-country-files to find its entity), fed a country file in AD1C's comma-separated
// layout. Reads one call a line on standard input; writes its DXCC number a line (0: none
// found).
//
//   node ham2k.mjs cty.csv < calls
import fs from 'node:fs';
import readline from 'node:readline';
import { parseCallsign } from '@ham2k/lib-callsigns';
import { parseCountryFile, setCountryFileData, analyzeFromCountryFile } from '@ham2k/lib-country-files';

setCountryFileData(parseCountryFile(fs.readFileSync(process.argv[2], 'latin1')));
const out = [];
for await (const line of readline.createInterface({ input: process.stdin })) {
  let dxcc = 0;
  try {
    dxcc = analyzeFromCountryFile(parseCallsign(line.trim())).dxccCode ?? 0;
  } catch {
    dxcc = 0;
  }
  out.push(dxcc);
}
process.stdout.write(out.join('\n') + '\n');
