#!/usr/bin/python3
"""Grey-line windows reckoned independently with PyEphem, for the planner's tests.

Reads lines "HOME_LAT HOME_LON DX_LAT DX_LON FIRST_DAY_UNIX DAYS BELOW ABOVE" on standard input
and writes, for each, one line "START END HOME_WAY DX_WAY" a window (seconds since 1970 UTC,
ways "dawn" or "dusk") and then "end". The sun's centre is PyEphem's (VSOP87), geometric
(pressure 0: no refraction); between two meridian passages the elevation only rises or only
falls, and each edge is found by halving to the second.
"""
import math
import sys

import ephem

UNIX_EPOCH = ephem.Date("1970/1/1 00:00:00")


def to_ephem(t):
    return ephem.Date(UNIX_EPOCH + t / 86400.0)


def to_unix(d):
    return int(round((float(d) - float(UNIX_EPOCH)) * 86400))


class Place:
    def __init__(self, lat, lon):
        self.obs = ephem.Observer()
        self.obs.lat = str(lat)
        self.obs.lon = str(lon)
        self.obs.elevation = 0
        self.obs.pressure = 0  # no refraction: the geometric elevation
        self.sun = ephem.Sun()

    def elevation(self, t):
        self.obs.date = to_ephem(t)
        self.sun.compute(self.obs)
        return math.degrees(float(self.sun.alt))

    def turns(self, start, end):
        """The meridian passages (upper and lower) from start to end."""
        out = []
        for method in (self.obs.next_transit, self.obs.next_antitransit):
            self.obs.date = to_ephem(start)
            while True:
                d = method(self.sun)
                t = to_unix(d)
                if t > end:
                    break
                out.append(t)
                self.obs.date = ephem.Date(d + 1 / 1440.0)
        return sorted(out)

    def crossing(self, a, b, level):
        rising = self.elevation(a) < level
        while b - a > 1:
            mid = (a + b) // 2
            if (self.elevation(mid) < level) == rising:
                a = mid
            else:
                b = mid
        return a if abs(self.elevation(a) - level) <= abs(self.elevation(b) - level) else b

    def spans(self, start, end, below, above):
        turns = self.turns(start, end)
        spans = []
        for a, b in zip(turns, turns[1:]):
            ea, eb = self.elevation(a), self.elevation(b)
            rising = eb > ea
            if max(ea, eb) < below or min(ea, eb) > above:
                continue
            t_in, t_out = a, b
            if rising:
                if ea < below:
                    t_in = self.crossing(a, b, below)
                if eb > above:
                    t_out = self.crossing(a, b, above)
            else:
                if ea > above:
                    t_in = self.crossing(a, b, above)
                if eb < below:
                    t_out = self.crossing(a, b, below)
            if t_out > t_in:
                spans.append((t_in, t_out, "dawn" if rising else "dusk"))
        return spans


def main():
    for line in sys.stdin:
        if not line.strip():
            continue
        hlat, hlon, dlat, dlon, first, days, below, above = line.split()
        first, days = int(first), int(days)
        below, above = float(below), float(above)
        start, end = first - 86400, first + days * 86400 + 86400
        h = Place(hlat, hlon).spans(start, end, below, above)
        d = Place(dlat, dlon).spans(start, end, below, above)
        i = j = 0
        while i < len(h) and j < len(d):
            s, e = max(h[i][0], d[j][0]), min(h[i][1], d[j][1])
            if e > s and e > first and s < first + days * 86400:
                print(s, e, h[i][2], d[j][2])
            if h[i][1] < d[j][1]:
                i += 1
            else:
                j += 1
        print("end")
        sys.stdout.flush()


main()
