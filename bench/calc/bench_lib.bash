# Shared by the kestrel-calc benchmarks that make calls: the country file's prefixes (not its
# exact calls), one a line.
cty_prefixes() {  # $1 = the country file
  grep '^ ' "$1" | tr ',;' '\n\n' | sed 's/^ *//; s/[(\[<{~].*//' | grep -E '^[A-Z0-9/]+$'
}
