#!/usr/bin/env python3
"""Resolves call signs with pyhamtools (Debian's python3-pyhamtools), fed a country file in
country-files.com's plist layout. Reads one call a line on standard input; writes its DXCC
number a line (0: none found). Run it in the folder that holds countryfilemapping.json
(entity name -> DXCC number), which pyhamtools reads from the current folder.

  python3 pyhamtools_peer.py cty.plist < calls
"""
import sys

from pyhamtools import Callinfo, LookupLib


def main():
    info = Callinfo(LookupLib(lookuptype='countryfile', filename=sys.argv[1]))
    out = []
    for line in sys.stdin:
        try:
            out.append(str(info.get_all(line.strip()).get('adif', 0)))
        except Exception:  # pyhamtools raises KeyError and others for calls it cannot read
            out.append('0')
    sys.stdout.write('\n'.join(out) + '\n')


if __name__ == '__main__':
    main()
