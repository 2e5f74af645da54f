#!/usr/bin/env bash
# peer_test.sh CARSAVE WORKDIR SRCDIR
# For each car of cases/: (a) our `carsave write` file, read by Mono, prints the same graph
# member by member (floats as bits) as Mono's own copy of the car; (b) the file Mono's
# BinaryFormatter writes for the car, read by `carsave dump`, gives the same JSON as our own
# file. Byte identity of the two files is reported, not required (Mono numbers ids its way).
set -euo pipefail
carsave=$1
work=$2
src=$3
for tool in mcs mono; do
  command -v "$tool" >/dev/null || { echo "peer test: $tool is not installed (mono-mcs, mono-runtime)"; exit 1; }
done
rm -rf "$work"
mkdir -p "$work"
cd "$work"
mcs -nologo -target:library -out:BoltBuggies.Engine.dll "$src/Engine.cs"
mcs -nologo -target:library -r:BoltBuggies.Engine.dll -out:BoltBuggies.dll "$src/Game.cs"
mcs -nologo -r:BoltBuggies.dll -r:BoltBuggies.Engine.dll -out:peer.exe "$src/Peer.cs"

status=0
for json in "$src"/cases/*.json; do
  name=$(basename "$json" .json)
  "$carsave" write "$json" "$name.ours.save"
  mono peer.exe expect "$name" > "$name.expected.txt"
  mono peer.exe print "$name.ours.save" > "$name.mono-read.txt"
  if diff -u "$name.expected.txt" "$name.mono-read.txt" > "$name.a.diff"; then
    echo "ok   $name: Mono reads our file as the car ($(wc -l < "$name.expected.txt") members)"
  else
    echo "FAIL $name: Mono reads our file differently:"; head -20 "$name.a.diff"; status=1
  fi

  mono peer.exe write "$name" "$name.mono.save"
  "$carsave" dump "$name.ours.save" > "$name.ours.json"
  "$carsave" dump "$name.mono.save" > "$name.mono.json"
  if diff -u "$name.ours.json" "$name.mono.json" > "$name.b.diff"; then
    echo "ok   $name: we read Mono's file as the car"
  else
    echo "FAIL $name: we read Mono's file differently:"; head -20 "$name.b.diff"; status=1
  fi
  # Mono's reading of its own file closes the loop (its writer and reader agree).
  mono peer.exe print "$name.mono.save" | diff -q "$name.expected.txt" - >/dev/null ||
    { echo "FAIL $name: Mono does not read its own file back"; status=1; }
  if cmp -s "$name.ours.save" "$name.mono.save"; then
    echo "note $name: our file and Mono's are byte for byte identical"
  else
    echo "note $name: our file and Mono's differ in bytes (same graph)"
  fi
done
exit $status
