#!/bin/sh
# Host mode against the batch report, side by side, on the connected family (bench_reader
# --shape=connected) of SIZE persons: "rootpress /BNQ -Kbench FILE {I1}" from its start to Status
# "0", and "rwcli report FILE --subject I1 --format pdf" with the same options, each from a fresh
# home (no report cache), alternating, RUNS times (default 3); the best wall and user seconds of
# each and their ratio. The host-mode run counts as fast enough at a ratio of 1.5 or less.
#
#   bench/host-mode-speed.sh BUILD_DIR [SIZE]
set -eu
build_dir=${1:?usage: host-mode-speed.sh BUILD_DIR [SIZE]}
size=${2:-100000}
runs=${RUNS:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

ged=$work/connected$size.ged
"$build_dir/bench/bench_reader" --write="$ged" --people="$size" --shape=connected >/dev/null
printf 'PDEN=0\r\nPDFE=1\r\nOUTP=1\r\n' >"$work/pdf.ini"

least() { echo "if ($1 < $2) $1 else $2" | bc -l; }

fresh_home() {
  rm -rf "$work/home"
  mkdir -p "$work/home/.config/rootweave" "$work/home/.local/share/Rootpress - BNQ" "$work/out"
  rm -f "$work/out"/*
  cp "$work/pdf.ini" "$work/home/.local/share/Rootpress - BNQ/rtpsbnq.ini"
}

# No display for either run; $work holds no blank.
in_home="env -u DISPLAY -u WAYLAND_DISPLAY HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
    XDG_DATA_HOME=$work/home/.local/share"

cli_wall=999999 cli_user=999999 host_wall=999999 host_user=999999
i=0
while [ "$i" -lt "$runs" ]; do
  i=$((i + 1))
  fresh_home
  /usr/bin/time -f '%e %U' -o "$work/time" $in_home "$build_dir/bin/rwcli" report "$ged" \
      --subject I1 --out "$work/out" --format pdf --options "$work/pdf.ini" >/dev/null 2>"$work/err" \
      || { cat "$work/err" >&2; exit 1; }
  read -r wall user <"$work/time"
  cli_wall=$(least "$wall" "$cli_wall"); cli_user=$(least "$user" "$cli_user")

  fresh_home
  printf '[Rootpress/RTPS_BNQ\\\\bench]\nResult=%s\n' "$work/out/book.pdf" \
      >"$work/home/.config/rootweave/registry.ini"
  /usr/bin/time -f '%e %U' -o "$work/time" $in_home "$build_dir/bin/rootpress" /BNQ -Kbench \
      "$ged" '{I1}' 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
  grep -q '^Status=0$' "$work/home/.config/rootweave/registry.ini" \
      || { echo "no Status 0 after the host-mode run" >&2; exit 1; }
  read -r wall user <"$work/time"
  host_wall=$(least "$wall" "$host_wall"); host_user=$(least "$user" "$host_user")
done

printf '%-22s %8s %8s\n' run wall_s user_s
printf '%-22s %8.2f %8.2f\n' "rwcli report pdf" "$cli_wall" "$cli_user"
printf '%-22s %8.2f %8.2f\n' "rootpress /BNQ" "$host_wall" "$host_user"
printf 'ratio (wall) %.2f\n' "$(echo "$host_wall / $cli_wall" | bc -l)"
