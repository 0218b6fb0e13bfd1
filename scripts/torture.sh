#!/bin/bash
# Sudden death: runs the tool's writing commands (importar, restaurar,
# copiar, gravar) and the window program's start-up (repair of interrupted
# operations and compaction), kills each with SIGKILL at random instants, and
# after every kill checks what a user would meet next:
#   partida      the next start (tavo listar) succeeds at once
#   integridade  PRAGMA integrity_check says ok
#   declaracao   the rows of every declaration table equal those before the
#                command or those after it (counted per table)
#   marca        no declaration keeps an In_Operacao mark
#   temporario   no temporary file is left in the target folder (a copy killed
#                between naming and renaming its finished file is told apart)
#   arquivo      the target file is the old whole file or the new whole file
# and prints a summary (kills per command, each check's count, failures).
#
# Usage: scripts/torture.sh [-n KILLS] [-b BUILD] [-s SEED] [COMMAND...]
#   KILLS per command landing while it runs (default 100); BUILD the build folder (default build);
#   COMMAND among importar restaurar copiar gravar partida (default all).
# Exit status 0 when every check passed.
set -u

kills=100
build=build
seed=$$
while getopts "n:b:s:" opt; do
  case $opt in
    n) kills=$OPTARG ;;
    b) build=$OPTARG ;;
    s) seed=$OPTARG ;;
    *) sed -n '2,20p' "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
commands=("$@")
[ ${#commands[@]} -eq 0 ] && commands=(importar restaurar copiar gravar partida)

here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$build" && pwd)
programa="$build/TAVOMensal36"
tavo="$programa/tavo"
janela="$programa/TAVOMensal36"
corpus="$here/fuzz/corpus"
export QT_QPA_PLATFORM=offscreen LC_ALL=pt_BR.UTF-8
RANDOM=$seed

for needed in "$tavo" "$programa/TAVOMensal36.mdb" "$corpus/copia/limpa36.dbk" "$corpus/importacao/ouro-36.txt"; do
  [ -e "$needed" ] || { echo "torture: missing $needed (build the tool and the seed first)" >&2; exit 2; }
done
command -v sqlite3 >/dev/null || { echo "torture: sqlite3 is needed" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tavo-torture.XXXXXX")
trap 'rm -rf "$work"' EXIT

declare -A count fail
checks=(partida integridade declaracao marca temporario arquivo)

sql() { LC_ALL=C sqlite3 -batch -noheader "$1/TAVOMensal36.mdb" "$2"; }

# The rows of every table but the import's error list and keys, which the
# import rewrites outside the declaration's transaction: one count per table.
rows_query() {
  local t q=""
  for t in $(sql "$1" "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'
                       AND name NOT IN ('ERRO', 'CHAVES_TXT') ORDER BY name"); do
    q+="${q:+ UNION ALL }SELECT '$t=' || COUNT(*) FROM \"$t\""
  done
  echo "$q"
}
rows() { sql "$1" "$query" | tr '\n' ' '; }

# A fresh data folder with the clean declaration restored; the window
# program's start-up needs its binary and help file beside the database.
base() {
  mkdir -p "$1"
  cp "$programa"/TAVOMensal36.{mdb,mdw,ini} "$1"/
  "$tavo" restaurar "$corpus/copia/limpa36.dbk" --programa "$1" >/dev/null || exit 2
}

# Per command: the invocation, the target folder and file (relative to the
# run's folder), and how its template is made.
dec_rel="Declaracoes Gravadas/11222333000181-TAVOM36-201606-ORIGI/11222333000181-TAVOM36-201606-ORIGI.dec"
dbk_rel="copias/11222333/11222333000181-TAVOM36-201606-ORIGI.DBK"

invocation() {
  local w=$1
  case $2 in
    importar) echo "$tavo importar $w/entrada.txt --substituir --programa $w" ;;
    restaurar) echo "$tavo restaurar $w/entrada.dbk --substituir --programa $w" ;;
    copiar) echo "$tavo copiar --todas --pasta $w/copias --substituir --programa $w" ;;
    gravar) echo "$tavo gravar --todas --substituir --programa $w" ;;
    partida) echo "$w/TAVOMensal36" ;;
  esac
}

target_file() {
  case $1 in
    copiar) echo "$dbk_rel" ;;
    gravar) echo "$dec_rel" ;;
    *) echo "TAVOMensal36.mdb" ;;
  esac
}

# The old contents of the target make a write distinguishable: the written
# file and the backup are made, then the declaration's name changes.
template() {
  local t=$1 c=$2
  base "$t"
  case $c in
    importar) cp "$corpus/importacao/ouro-36.txt" "$t/entrada.txt"
              "$tavo" importar "$t/entrada.txt" --programa "$t" >/dev/null ;;
    restaurar) cp "$corpus/copia/copia36.dbk" "$t/entrada.dbk"
               "$tavo" restaurar "$t/entrada.dbk" --programa "$t" >/dev/null
               sql "$t" "UPDATE DECLARACAO SET No_Nome_Empresarial = 'ANTES' WHERE In_mofg = '201606'" ;;
    copiar|gravar) mkdir "$t/copias"
                   "$tavo" copiar --todas --pasta "$t/copias" --programa "$t" >/dev/null
                   "$tavo" gravar --todas --programa "$t" >/dev/null
                   sql "$t" "UPDATE DECLARACAO SET No_Nome_Empresarial = 'DEPOIS'" ;;
    partida) ln "$janela" "$t/TAVOMensal36"
             ln "$programa/TAVOMensal36.qch" "$t/TAVOMensal36.qch"
             # Work for the compaction, and an import left half done for the repair.
             sql "$t" "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000)
                       INSERT INTO ERRO (id_declaracao, No_Mensagem) SELECT i, printf('%.200c', 'x') FROM n"
             cp "$corpus/importacao/ouro-36.txt" "$t/entrada.txt"
             "$tavo" importar "$t/entrada.txt" --programa "$t" >/dev/null
             sql "$t" "UPDATE DECLARACAO SET In_Operacao = 1 WHERE Id_Declaracao = (SELECT MAX(Id_Declaracao) FROM DECLARACAO)" ;;
  esac
  rm -f "$t/TAVOMensal36.lock"
}

inert_journal() {
  [ -e "$1/TAVOMensal36.mdb-journal" ] &&
    [ "$(head -c 8 "$1/TAVOMensal36.mdb-journal" | od -An -tx1 | tr -d ' \n')" != d9d505f920a163d7 ]
}

# A copy killed in the instant between giving its finished temporary file a
# name and renaming it over the target leaves "<target>.XXXXXX" holding the
# whole new file: no rename can replace a file without a name for the new
# one. The program sweeps such names from its own folders at its next start;
# in a folder of the user's (the backups' here) it stays, whole and inert.
rename_leftover() {
  local f=$1
  [[ "$(basename "$f")" =~ ^$(basename "$dbk_rel" | sed 's/\./\\./g')\.[A-Za-z0-9]{6}$ ]] && cmp -s "$f" "$new"
}

# The files a folder may hold after the next start.
unexpected_files() {
  local w=$1 c=$2
  case $c in
    copiar) ls -A "$w/$(dirname "$dbk_rel")" | grep -vx "$(basename "$dbk_rel")" ;;
    gravar) ls -A "$w/$(dirname "$dec_rel")" | grep -vx "$(basename "$dec_rel")" ;;
    *) ls -A "$w" | grep -vxE 'TAVOMensal36\.(mdb|mdw|ini|lock|qch)|TAVOMensal36|Declaracoes Gravadas|copias|entrada\.(txt|dbk)' ;;
  esac | while read -r f; do
    # SQLite writes a rollback journal's header only once its content is on
    # disk, before any page of the database changes: a journal killed before
    # that is inert (the database is untouched) and SQLite reuses it at its
    # next write. A journal with its header is rolled back and removed by
    # the next start, so one left is a fault.
    if [ "$f" = TAVOMensal36.mdb-journal ]; then inert_journal "$w" || echo "$f"
    elif [ "$c" = copiar ]; then rename_leftover "$w/$(dirname "$dbk_rel")/$f" || echo "$f"
    else echo "$f"; fi
  done
}

record() { # check ok|falha detail
  count[$cmd.$1]=$(( ${count[$cmd.$1]:-0} + 1 ))
  if [ "$2" != ok ]; then
    fail[$cmd.$1]=$(( ${fail[$cmd.$1]:-0} + 1 ))
    echo "  FALHA $cmd kill $i (${delay}s): $1: $3" >&2
    keep=1
  fi
}

# Runs the command to its end and gives its duration in seconds.
timed_run() {
  local start end
  start=$(date +%s.%N)
  if [ "$2" = partida ]; then
    # The start-up is done when the compaction has replaced the database.
    local inode
    inode=$(stat -c %i "$1/TAVOMensal36.mdb")
    $(invocation "$1" partida) >/dev/null 2>&1 &
    local pid=$!
    while [ "$(stat -c %i "$1/TAVOMensal36.mdb" 2>/dev/null)" = "$inode" ] && kill -0 $pid 2>/dev/null; do sleep 0.005; done
    end=$(date +%s.%N)
    kill -9 $pid 2>/dev/null; wait $pid 2>/dev/null
  else
    $(invocation "$1" "$2") >/dev/null 2>&1
    end=$(date +%s.%N)
  fi
  LC_ALL=C awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }'
}

status=0
for cmd in "${commands[@]}"; do
  t="$work/modelo-$cmd"
  template "$t" "$cmd"
  query=$(rows_query "$t")
  before=$(rows "$t")
  target=$(target_file "$cmd")
  old="$work/antigo-$cmd"; new="$work/novo-$cmd"
  cp "$t/$target" "$old" 2>/dev/null || : > "$old"
  ref="$work/referencia-$cmd"
  rm -rf "$ref"; cp -a "$t" "$ref"
  duration=$(timed_run "$ref" "$cmd")
  # The shortest of three runs: a run slowed by the machine's load would
  # send most kills past the end.
  for _ in 1 2; do
    rm -rf "$work/medida"; cp -a "$t" "$work/medida"
    d=$(timed_run "$work/medida" "$cmd")
    duration=$(LC_ALL=C awk -v a="$duration" -v b="$d" 'BEGIN { print (b < a ? b : a) }')
  done
  "$tavo" listar --programa "$ref" >/dev/null 2>&1
  after=$(rows "$ref")
  cp "$ref/$target" "$new"
  if { [ "$cmd" = copiar ] || [ "$cmd" = gravar ]; } && cmp -s "$old" "$new"; then
    echo "torture: $cmd wrote the same file as before; nothing to tell apart" >&2
    exit 2
  fi
  # Kill instants spread over the command's run and a little after.
  window_us=$(LC_ALL=C awk -v d="$duration" 'BEGIN { printf "%d", d * 1.2 * 1000000 + 1 }')
  echo "$cmd: run of ${duration}s, $kills kills within $(LC_ALL=C awk -v w="$window_us" 'BEGIN { printf "%.3f", w / 1e6 }')s"
  killed=0; finished=0; compacting=0; inert=0; named=0; rows_after=0; files_new=0
  # Until KILLS kills landed while the command ran; those that land after
  # its end are checked too, and counted apart.
  for ((i = 1; killed < kills && i <= 3 * kills; i++)); do
    w="$work/run"
    rm -rf "$w"; cp -a "$t" "$w"
    delay=$(LC_ALL=C awk -v r="$(( (RANDOM << 15 | RANDOM) % window_us ))" 'BEGIN { printf "%.6f", r / 1e6 }')
    $(invocation "$w" "$cmd") >/dev/null 2>&1 &
    pid=$!
    sleep "$delay"
    kill -9 $pid 2>/dev/null
    wait $pid 2>/dev/null
    if [ $? = 137 ]; then killed=$((killed + 1)); else finished=$((finished + 1)); fi
    [ -e "$w/NwTAVOMensal36.mdb" ] && compacting=$((compacting + 1))
    keep=0

    if out=$(timeout 30 "$tavo" listar --programa "$w" 2>&1); then
      record partida ok
    else
      record partida falha "$out"
    fi
    integrity=$(sql "$w" "PRAGMA integrity_check" 2>&1)
    [ "$integrity" = ok ] && record integridade ok || record integridade falha "$integrity"
    now=$(rows "$w")
    if [ "$now" = "$before" ] || [ "$now" = "$after" ]; then record declaracao ok
    else record declaracao falha "$now"; fi
    [ "$now" != "$before" ] && [ "$now" = "$after" ] && rows_after=$((rows_after + 1))
    marks=$(sql "$w" "SELECT COUNT(*) FROM DECLARACAO WHERE In_Operacao <> 0" 2>&1)
    [ "$marks" = 0 ] && record marca ok || record marca falha "$marks"
    inert_journal "$w" && inert=$((inert + 1))
    if [ "$cmd" = copiar ]; then
      for f in "$w/$(dirname "$dbk_rel")"/*; do rename_leftover "$f" && named=$((named + 1)); done
    fi
    left=$(unexpected_files "$w" "$cmd" 2>/dev/null)
    [ -z "$left" ] && record temporario ok || record temporario falha "$(echo $left)"
    if [ "$cmd" = copiar ] || [ "$cmd" = gravar ]; then
      if [ ! -e "$w/$target" ] && [ ! -s "$old" ]; then record arquivo ok
      elif cmp -s "$w/$target" "$old"; then record arquivo ok
      elif cmp -s "$w/$target" "$new"; then record arquivo ok; files_new=$((files_new + 1))
      else record arquivo falha "neither the old nor the new file"; fi
    fi
    if [ $keep = 1 ]; then
      mkdir -p "$work/../tavo-torture-falhas"
      cp -a "$w" "$work/../tavo-torture-falhas/$cmd-$i"
      status=1
    fi
  done
  summary+="$(printf '%-10s kills %4d while running (%d more after the end' "$cmd" "$killed" "$finished")"
  [ "$cmd" = partida ] && summary+=", $compacting during the compaction"
  [ $inert -gt 0 ] && summary+=", $inert left SQLite's inert journal"
  [ $named -gt 0 ] && summary+=", $named left the whole new copy under its temporary name"
  summary+=")"$'\n'
  [ "$before" != "$after" ] && summary+="    the rows were those after the command in $rows_after runs, before it in the rest"$'\n'
  { [ "$cmd" = copiar ] || [ "$cmd" = gravar ]; } &&
    summary+="    the target was the new file in $files_new runs, the old one in the rest"$'\n'
  for c in "${checks[@]}"; do
    [ -n "${count[$cmd.$c]:-}" ] &&
      summary+="$(printf '    %-12s %4d checked, %d failed' "$c" "${count[$cmd.$c]}" "${fail[$cmd.$c]:-0}")"$'\n'
  done
done

echo
echo "Sudden death: seed $seed"
printf '%s' "$summary"
total=0
for k in "${!fail[@]}"; do total=$((total + fail[$k])); done
echo "failures: $total"
[ $status = 1 ] && echo "failed runs kept in ${TMPDIR:-/tmp}/tavo-torture-falhas"
exit $status
