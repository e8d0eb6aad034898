# Sourced by scripts/run, scripts/atualiza-banco and scripts/cria-banco (after setting $root): the
# program's folder, with its connection files, and the private MariaDB that scripts/run keeps.
bin="$root/build"
dbdir="$root/var/db"
marker="$bin/.servidor-privado"
# The login window takes passwords of at most this many characters.
senha_maxima=7

first_line() { [ -f "$1" ] && head -n 1 "$1" | tr -d '\r' || true; }

# Whether the connection files beside the program are scripts/run's own (or missing, so that
# scripts/run makes them for its private server).
usa_servidor_privado() { [ ! -f "$bin/sys.txt" ] || [ -f "$marker" ]; }

# Starts the private server when it is stopped, and points the client library at its socket
# ("localhost" in sys.txt).
liga_servidor_privado() {
  "$root/scripts/db-server" start "$dbdir" "$1"
  export MYSQL_UNIX_PORT="$dbdir/sock"
}

# The client library reaches a server named "localhost" through the local socket, never through
# porta.txt: a shop's own server named so must have one, or the commands fail after the build.
confere_localhost() {
  [ "$(first_line "$bin/sys.txt")" = localhost ] || return 0
  local socket=${MYSQL_UNIX_PORT:-$(mariadb_config --socket 2>/dev/null || echo /run/mysqld/mysqld.sock)}
  [ -S "$socket" ] && return 0
  echo "$bin/sys.txt diz localhost, e o programa alcança esse servidor pelo socket local ($socket), que não" \
    "existe. Escreva 127.0.0.1 em $bin/sys.txt para usar a porta de porta.txt, ou defina MYSQL_UNIX_PORT com o" \
    "caminho do socket do servidor. Nada foi instalado nem compilado." >&2
  exit 1
}

# What is wrong with a password for the first user (ADMIN), or nothing. Its length is counted as
# the login window counts it, in UTF-16 units (an accented letter is one, an emoji two), whatever
# the locale of the shell.
problema_senha() {
  local unidades
  if [ -z "$1" ]; then
    echo "A senha do primeiro usuário não pode ficar vazia."
  elif ! unidades=$(set -o pipefail; printf '%s' "$1" | iconv -f UTF-8 -t UTF-16LE 2>/dev/null | wc -c); then
    echo "A senha tem caracteres que não são texto UTF-8."
  elif [ $((unidades / 2)) -gt $senha_maxima ]; then
    echo "A senha do login tem no máximo $senha_maxima caracteres."
  fi
}
