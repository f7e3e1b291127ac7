# The set-up that the compare-gramps*.sh scripts share; sourced by them, not run on its own.
#
#   gramps_bench_setup BUILD_DIR BENCH_DIR PEOPLE CHARSET
#
# checks that rwcli, the benchmark's file writer and Gramps are there, writes the generated
# file of PEOPLE persons in CHARSET to $file inside a temporary folder $work (removed on exit),
# and points HOME and the XDG folders of both programs at a fresh home inside it. Sets rwcli,
# reader, work, file and home. `seconds` tells the time for the scripts' timings, and
# `gramps_import` imports $file into Gramps' family tree "bench" (not timed).

seconds() { date +%s.%N; }

gramps_bench_setup() {
  rwcli="$1/bin/rwcli"
  reader="$2/bench/bench_reader"
  [ -x "$rwcli" ] || { echo "no $rwcli: build first" >&2; exit 1; }
  [ -x "$reader" ] || { echo "no $reader: build the benchmarks first" >&2; exit 1; }
  command -v gramps >/dev/null || { echo "gramps is not installed" >&2; exit 1; }
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  file="$work/people-$3.ged"
  "$reader" --write="$file" --people="$3" --charset="$4"
  home="$work/home"
  mkdir -p "$home"
  export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
      XDG_CACHE_HOME="$home/.cache"
}

gramps_import() {
  gramps -C bench -i "$file" </dev/null >"$work/import.txt" 2>&1 \
      || { tail -20 "$work/import.txt" >&2; exit 1; }
}
