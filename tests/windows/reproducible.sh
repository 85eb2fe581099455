#!/usr/bin/env bash
# Builds the Windows program a second time, from a fresh copy of the same sources in another
# folder (other paths, other file times), and compares it byte for byte with the first.
#   reproducible.sh SOURCES WORK_FOLDER FIRST.exe QT_TOOLCHAIN_FILE
set -euo pipefail
fuentes=$1 trabajo=$2 primero=$3 cadena=$4
rm -rf "$trabajo"
mkdir -p "$trabajo/copia"
# The files of the tree as they are (committed or not), without build folders; tar -m gives
# them new times.
if git -C "$fuentes" rev-parse --show-toplevel >/dev/null 2>&1; then
    (cd "$fuentes" && git ls-files -z -co --exclude-standard | tar --null -T - -cf -)
else
    (cd "$fuentes" && tar --exclude='./build*' -cf - .)
fi | tar -xmf - -C "$trabajo/copia"
# Its own compiler cache, so that nothing built before is reused.
export CCACHE_DISABLE=1
# The copy's own presets, as ./empaquetar-windows builds (they also give the build its
# SOURCE_DATE_EPOCH).
export LUNAVELA_QT_WINDOWS=${cadena%/lib/cmake/Qt6/qt.toolchain.cmake}
(cd "$trabajo/copia" && cmake --preset windows >/dev/null &&
    nice cmake --build --preset windows --target lunavela -j2) >"$trabajo/construir.log" 2>&1 ||
    { tail -n 30 "$trabajo/construir.log"; exit 1; }
segundo=$trabajo/copia/build-windows/lunavela.exe
if ! cmp "$primero" "$segundo"; then
    echo "the two builds of lunavela.exe differ ($(cmp -l "$primero" "$segundo" | wc -l) bytes)"
    exit 1
fi
echo "lunavela.exe: the same $(stat -c %s "$primero") bytes from both builds"
rm -rf "$trabajo"
