#!/usr/bin/env bash
# The benchmark on the smallest generated shop, so it cannot rot: every scenario must print its
# figures (a best statement that gives other rows than the program's is an error line). Runs under CTest against the server scripts/test starts (TALISCAR_TEST_DB_*).
# Usage: smoke.sh TALISCAR_BENCH
set -euo pipefail
bench=${1:?usage: smoke.sh TALISCAR_BENCH}
root=$(cd "$(dirname "$0")/../.." && pwd)
db=t_bench_smoke

export TALISCAR_DB_HOST=${TALISCAR_TEST_DB_HOST:-127.0.0.1}
export TALISCAR_DB_PORT=${TALISCAR_TEST_DB_PORT:-3306}
export TALISCAR_DB_USER=${TALISCAR_TEST_DB_USER:-root}
export TALISCAR_DB_PASSWORD=${TALISCAR_TEST_DB_PASSWORD:-}
unset TALISCAR_DB_SOCKET
export QT_QPA_PLATFORM=offscreen

drop() {
  MYSQL_PWD=$TALISCAR_DB_PASSWORD mariadb --no-defaults --protocol=TCP --host="$TALISCAR_DB_HOST" \
    --port="$TALISCAR_DB_PORT" --user="$TALISCAR_DB_USER" -e "DROP DATABASE IF EXISTS $db" || true
}
trap drop EXIT

"$root/scripts/gen-data" 0.001 "$db"
status=0
out=$("$bench" --database "$db" --runs 1 --verdict-runs 1) || status=$?
printf '%s\n' "$out"
while read -r name; do
  if ! grep -Eq "^$name +[0-9.]+ +([0-9.]+|-) +([0-9.]+|-) " <<<"$out"; then
    echo "smoke.sh: no figures for $name" >&2
    status=1
  fi
done < <("$bench" --list)
pdf=$(mktemp --suffix=.pdf)
if ! "$bench" --database "$db" --pdf-listagem-simples "$pdf" || [ "$(head -c 5 "$pdf")" != "%PDF-" ]; then
  echo "smoke.sh: the open titles' listing was not saved as a PDF" >&2
  status=1
fi
rm -f "$pdf"
exit $status
