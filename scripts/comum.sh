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

# What is wrong with a password for the first user (ADMIN), or nothing.
problema_senha() {
  if [ -z "$1" ]; then
    echo "A senha do primeiro usuário não pode ficar vazia."
  elif [ ${#1} -gt $senha_maxima ]; then
    echo "A senha do login tem no máximo $senha_maxima caracteres."
  fi
}
