#!/usr/bin/env bash
# A throw-away PostgreSQL cluster for the tests: "inicia FOLDER" makes one
# in a temporary folder, on a free port of 127.0.0.1, with a random password
# for its one user, and writes into FOLDER the URL ("url"), the password
# ("senha") and where the cluster lives ("dados"); "para FOLDER" stops it and
# removes it. Nothing outside those folders is touched. The server refuses
# to run as root, so as root the cluster runs as the user "nobody".
# The tests' cluster skips flushing to disk; "inicia FOLDER duravel" keeps
# the flushes, as an office's server does, for benchmarks against the file.
set -euo pipefail

acao=${1:?inicia or para}
pasta=${2:?folder}
modo=${3:-}
bin=${TAVO_PG_BIN:-$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)}

como_dono() {
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"
  else
    "$@"
  fi
}

porta_livre() {
  local p
  for _ in $(seq 1 200); do
    p=$((20000 + RANDOM % 40000))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; then
      echo "$p"
      return 0
    fi
  done
  return 1
}

case "$acao" in
  inicia)
    [ -x "$bin/initdb" ] || { echo "servidor-teste: no initdb under $bin" >&2; exit 1; }
    rm -rf "$pasta"
    mkdir -p "$pasta"
    chmod 700 "$pasta"
    dados=$(mktemp -d /tmp/tavo-pg.XXXXXX)
    [ "$(id -u)" -ne 0 ] || chown nobody:nogroup "$dados"
    senha=$(head -c 18 /dev/urandom | base64 | tr -d '/+=')
    printf '%s\n' "$senha" > "$dados/senha"
    [ "$(id -u)" -ne 0 ] || chown nobody:nogroup "$dados/senha"
    chmod 600 "$dados/senha"
    como_dono "$bin/initdb" -D "$dados/cluster" -U tavo --pwfile="$dados/senha" --auth=scram-sha-256 \
      -E UTF8 --locale=C.UTF-8 >"$pasta/initdb.log" 2>&1
    porta=$(porta_livre)
    sem_flush="-c fsync=off"
    [ "$modo" != duravel ] || sem_flush=""
    como_dono "$bin/pg_ctl" -D "$dados/cluster" -l "$dados/servidor.log" -w -t 60 \
      -o "-p $porta -k $dados -c listen_addresses=127.0.0.1 $sem_flush -c max_connections=200" start >/dev/null
    printf '%s\n' "$dados" > "$pasta/dados"
    printf 'postgresql://tavo@127.0.0.1:%s/postgres\n' "$porta" > "$pasta/url"
    cp "$dados/senha" "$pasta/senha"
    chmod 600 "$pasta/senha"
    echo "servidor-teste: cluster on 127.0.0.1:$porta in $dados"
    ;;
  para)
    [ -f "$pasta/dados" ] || exit 0
    dados=$(cat "$pasta/dados")
    como_dono "$bin/pg_ctl" -D "$dados/cluster" -m immediate -w stop >/dev/null 2>&1 || true
    case "$dados" in /tmp/tavo-pg.*) rm -rf "$dados" ;; esac
    rm -rf "$pasta"
    ;;
  *)
    echo "usage: servidor-teste.sh inicia|para FOLDER" >&2
    exit 2
    ;;
esac
