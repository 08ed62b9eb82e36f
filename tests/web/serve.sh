# Sourced by the web test and bench scripts: serve_folder FOLDER LOG serves FOLDER on a free port
# of 127.0.0.1 in the background; sets `server` (its process) and `port`, or returns 1 when the
# server did not start.
serve_folder() {
  # Debian's python3 itself when there is one: a launcher in front of it (pyenv's) would leave
  # `server` naming the launcher, and the server alive after it is stopped.
  local python=python3
  [ -x /usr/bin/python3 ] && python=/usr/bin/python3
  "$python" -m http.server --bind 127.0.0.1 --directory "$1" 0 >"$2" 2>&1 &
  server=$!
  port=
  for _ in $(seq 100); do
    port=$(grep -o 'port [0-9]*' "$2" | head -n1 | cut -d' ' -f2 || true)
    [ -n "$port" ] && return 0
    sleep 0.1
  done
  return 1
}
