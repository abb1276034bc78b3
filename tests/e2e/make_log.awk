# A log of n QSOs (awk -v n=100000 -f make_log.awk) gathered around 40 places where hams are
# many, as a real log is, each QSO with its LAT and LON in ADIF's location form, a band, a
# call and a date; the same log for the same n (fixed seed).
function loc(v, pos, neg,   t) {
  t = int((v < 0 ? -v : v) * 60000 + 0.5)  # thousandths of a minute
  return sprintf("%s%03d %02d.%03d", v < 0 ? neg : pos, int(t / 60000), int((t % 60000) / 1000), t % 1000)
}
BEGIN {
  srand(20261213)
  split("42 -71 37 -122 42 -88 33 -84 44 -79 52 -1 51 10 47 2 42 12 40 -4 36 138 -34 151 -41 174 -23 -46 " \
        "-34 -58 -26 28 56 38 55 83 39 116 19 73 21 -158 61 -150 19 -99 -33 -70 60 25 59 18 60 10 52 21 " \
        "50 14 47 19 44 26 32 35 25 55 14 100 1 104 14 121 37 127 23 -82 18 -66 49 -123", c, " ")
  split("W1 K6 W9 N4 VE3 G4 DL1 F5 I2 EA4 JA1 VK2 ZL2 PY2 LU1 ZS6 UA3 UA9 BY1 VU2 KH6 KL7 XE1 CE3 OH2 SM5 LA9 SP3 " \
        "OK1 HA5 YO3 4X4 A65 HS0 9V1 DU1 HL1 CO2 KP4 VE7", pre, " ")
  split("160m 80m 40m 30m 20m 17m 15m 12m 10m 6m", band, " ")
  print "Generated log\n<ADIF_VER:5>3.1.6 <PROGRAMID:4>test <EOH>"
  for (i = 0; i < n; i++) {
    k = int(rand() * rand() * 40) + 1  # some places much more often than others
    lat = c[2 * k - 1] + (rand() + rand() + rand() - 1.5) * 6
    lon = c[2 * k] + (rand() + rand() + rand() - 1.5) * 9
    if (lat > 89) lat = 89
    if (lat < -89) lat = -89
    if (lon > 180) lon -= 360
    if (lon < -180) lon += 360
    call = pre[k] sprintf("%c%c%c", 65 + int(rand() * 26), 65 + int(rand() * 26), 65 + int(rand() * 26))
    b = band[int(rand() * 10) + 1]
    printf "<CALL:%d>%s <QSO_DATE:8>2026%02d%02d <BAND:%d>%s <LAT:11>%s <LON:11>%s <EOR>\n", length(call), call,
           1 + int(rand() * 12), 1 + int(rand() * 28), length(b), b, loc(lat, "N", "S"), loc(lon, "E", "W")
  }
}
