#!/usr/bin/env bash
# The private server of scripts/run (scripts/db-server): an install cut off, by a Ctrl-C or by a
# kill that leaves no chance to clean up, is never taken for a finished one; the next start
# installs it anew and the server answers.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
dir=$(mktemp -d "${TALISCAR_TEST_TMP:-/tmp}/servidor-cortado.XXXXXX")
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1]); s.close()')
trap '"$root/scripts/db-server" stop "$dir" "$port" || true; rm -rf "$dir"' EXIT

falha() { echo "tst_servidor_privado: $*" >&2; exit 1; }

# Starts the server in a process group of its own (as a terminal runs it) and sends the group
# `sinal` once the install is writing its files.
corta() {
  local sinal=$1 status=0
  set -m
  "$root/scripts/db-server" start "$dir" "$port" >"$dir/corte.log" 2>&1 &
  local job=$!
  set +m
  for _ in $(seq 1 600); do
    [ -e "$dir/data.nova/ibdata1" ] && break
    kill -0 "$job" 2>/dev/null || break
    sleep 0.1
  done
  [ -e "$dir/data.nova/ibdata1" ] || falha "a instalação não começou ($(cat "$dir/corte.log"))"
  kill "-$sinal" -- "-$job"
  if [ "$sinal" = KILL ]; then
    # The machine switched off: the install's own session goes too (found by its unique folder;
    # this script's own group, whose look-up names the folder too, is left out).
    local grupo eu
    eu=$(ps -o pgid= -p $$ | tr -d ' ')
    for grupo in $(ps -eo pgid=,args= | awk -v d="--datadir=$dir/data.nova" -v eu="$eu" \
        'index($0, d) && $1 != eu {print $1}' | sort -u); do
      kill -KILL -- "-$grupo" 2>/dev/null || true
    done
  fi
  wait "$job" || status=$?
  [ "$status" -ne 0 ] || falha "SIG$sinal não parou a instalação"
  # No process of the install is left (the server it runs would go on writing its folder).
  ! ps -eo args= | grep -v grep | grep -q -- "--datadir=$dir/data.nova" || falha "a instalação continuou depois de SIG$sinal"
  [ ! -d "$dir/data" ] || falha "uma instalação cortada (SIG$sinal) ficou no lugar da pronta"
}

corta INT
corta KILL
"$root/scripts/db-server" start "$dir" "$port" || falha "o servidor não foi instalado de novo"
[ "$(mariadb --no-defaults --socket="$dir/sock" -uroot -N -e 'SELECT 1')" = 1 ] || falha "o servidor não responde"
echo "tst_servidor_privado: ok"
