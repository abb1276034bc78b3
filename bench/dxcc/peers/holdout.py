#!/usr/bin/env python3
"""Takes the exact calls that hold a "/" out of a country file (cty.dat), for measuring how
well a resolver reads portable and other "/" forms: the file's own entity for each such call is
the answer, and the resolvers are asked with the calls no longer in the file.

  holdout.py CTY.DAT DXCC_NUMBERS.INC OUT_DIR

DXCC_NUMBERS.INC is Kestrel's src/dxcc/dxcc_numbers.inc, the DXCC number of each primary
prefix ({"K", 291},); a call listed under a WAE-only area ("*" before its primary prefix)
counts for the DXCC entity the area belongs to, whose number the area carries.

Writes into OUT_DIR:
  cty.dat      the file without those calls
  calls.tsv    call, DXCC number of the file's entity, form (one letter, several letters,
               digit, other: see form_of)
  cty.csv      the file without those calls in AD1C's comma-separated layout, which carries the
               DXCC numbers (what @ham2k/lib-country-files reads)
  cty.plist    the file without those calls in country-files.com's plist layout (pyhamtools)
  countryfilemapping.json   entity name -> DXCC number, for pyhamtools
"""
import json
import os
import plistlib
import re
import sys

ENTRY = re.compile(r'^(=?)([A-Z0-9/]+)((?:\(\d+\)|\[\d+\]|<[^>]*>|\{[A-Z]+\}|~[^~]*~)*)$')


def read_cty(path):
    """The entities of the file with their raw entries, in order."""
    entities = []
    current = None
    with open(path, encoding='latin-1') as f:
        for line in f:
            line = line.rstrip('\r\n')
            if current is None:
                if not line.strip():
                    continue
                fields = [x.strip() for x in line.split(':')]
                current = {'header': line, 'name': fields[0], 'cq': int(fields[1]),
                           'itu': int(fields[2]), 'continent': fields[3], 'lat': float(fields[4]),
                           'lon': float(fields[5]), 'offset': float(fields[6]),
                           'prefix': fields[7], 'entries': []}
                entities.append(current)
                continue
            body = line.strip()
            end = body.endswith(';')
            current['entries'] += [e for e in body.rstrip(',;').split(',') if e]
            if end:
                current = None
    return entities


def form_of(call):
    """The form of a "/" call, by what follows its last "/": one letter (W1AW/P), several
    letters (DH1TW/YOTA), a digit (AH0U/6); anything else is "other" (KH6/W1AW, W1AW/KH6)."""
    last = call.rsplit('/', 1)[1]
    if re.fullmatch(r'[A-Z]', last):
        return 'one letter'
    if re.fullmatch(r'[A-Z]{2,}', last):
        return 'several letters'
    if re.fullmatch(r'[0-9]', last):
        return 'digit'
    return 'other'


def main():
    cty_path, numbers_path, out = sys.argv[1:4]
    numbers = {}
    with open(numbers_path) as f:
        for line in f:
            m = re.match(r'\{"([^"]+)", (\d+)\}', line)
            if m:
                numbers[m.group(1)] = int(m.group(2))
    entities = read_cty(cty_path)
    os.makedirs(out, exist_ok=True)
    held = []
    kept_lists = []
    seen = set()  # a WAE area's call is listed under its DXCC entity too
    plist = {}
    with open(os.path.join(out, 'cty.dat'), 'w', encoding='latin-1') as f:
        for e in entities:
            kept = []
            for entry in e['entries']:
                m = ENTRY.match(entry)
                if m and m.group(1) == '=' and '/' in m.group(2):
                    if m.group(2) not in seen:
                        seen.add(m.group(2))
                        held.append((m.group(2), numbers.get(e['prefix'].lstrip('*'), 0)))
                    continue
                kept.append(entry)
                if m and not e['prefix'].startswith('*'):
                    over = m.group(3)
                    cq = re.search(r'\((\d+)\)', over)
                    itu = re.search(r'\[(\d+)\]', over)
                    plist.setdefault(m.group(2), {
                        'Country': e['name'], 'Prefix': e['prefix'],
                        'ADIF': numbers.get(e['prefix'], 0),
                        'CQZone': int(cq.group(1)) if cq else e['cq'],
                        'ITUZone': int(itu.group(1)) if itu else e['itu'],
                        'Continent': e['continent'], 'Latitude': e['lat'],
                        'Longitude': e['lon'], 'GMTOffset': e['offset'],
                        'ExactCallsign': m.group(1) == '='})
            if not kept:  # an entity needs one entry to stay readable: its primary prefix
                kept = [e['prefix'].lstrip('*').split('/')[0]]
            kept_lists.append(kept)
            f.write(e['header'] + '\n')
            for i in range(0, len(kept), 12):
                chunk = kept[i:i + 12]
                end = ';' if i + 12 >= len(kept) else ','
                f.write('    ' + ','.join(chunk) + end + '\n')
    with open(os.path.join(out, 'cty.csv'), 'w', encoding='latin-1') as f:
        for e, entries in zip(entities, kept_lists):
            f.write(','.join([e['prefix'], e['name'], str(numbers.get(e['prefix'].lstrip('*'), 0)),
                              e['continent'], str(e['cq']), str(e['itu']), f"{e['lat']:.2f}",
                              f"{e['lon']:.2f}", f"{e['offset']:.1f}",
                              ' '.join(entries) + ';']) + '\n')
    with open(os.path.join(out, 'calls.tsv'), 'w') as f:
        for call, number in held:
            f.write(f'{call}\t{number}\t{form_of(call)}\n')
    with open(os.path.join(out, 'cty.plist'), 'wb') as f:
        plistlib.dump(plist, f)
    mapping = {e['name']: numbers.get(e['prefix'].lstrip('*'), 0) for e in entities}
    with open(os.path.join(out, 'countryfilemapping.json'), 'w') as f:
        json.dump(mapping, f)
    print(f'{len(held)} calls with "/" held out of {len(entities)} entities', file=sys.stderr)


if __name__ == '__main__':
    main()
