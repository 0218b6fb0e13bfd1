#!/bin/bash
# Runs one fuzz target of a libFuzzer build (cmake -DTAVO_FUZZ=ON with
# clang) on its seed corpus for a given time, at the lowest priority, and
# prints libFuzzer's final figures. New inputs go to a working corpus under
# OUT, never into fuzz/corpus; a finding's input lands in OUT/<target>/.
#
# Usage: scripts/fuzz.sh BUILD TARGET SECONDS [OUT]
#   e.g. scripts/fuzz.sh build-fuzz copia 1800 /tmp/fuzz
set -u
[ $# -ge 3 ] || { sed -n '2,9p' "$0"; exit 2; }
build=$1 alvo=$2 segundos=$3 saida=${4:-${TMPDIR:-/tmp}/tavo-fuzz}
here=$(cd "$(dirname "$0")/.." && pwd)
binario="$build/fuzz/fuzz_$alvo"
[ -x "$binario" ] || { echo "fuzz: $binario not built" >&2; exit 2; }

mkdir -p "$saida/$alvo/corpus"
export QT_QPA_PLATFORM=offscreen LC_ALL=pt_BR.UTF-8
exec nice -n 19 "$binario" "$saida/$alvo/corpus" "$here/fuzz/corpus/$alvo" \
  -max_total_time="$segundos" -print_final_stats=1 -rss_limit_mb=4096 -timeout=25 \
  -artifact_prefix="$saida/$alvo/"
