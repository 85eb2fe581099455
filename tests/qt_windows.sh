#!/usr/bin/env bash
# tools/qt-windows hands a built Qt on: an export imported elsewhere is the same tree, and
# an archive of another key, or of an unfinished build, is refused and leaves nothing.
#   qt_windows.sh SOURCES SCRATCH
set -euo pipefail
herramienta=$1/tools/qt-windows trabajo=$2
rm -rf "$trabajo"; mkdir -p "$trabajo"
nombre=$("$herramienta" --nombre)
fallo() { echo "FAIL: $*"; exit 1; }

# A small stand-in for a built Qt in one cache, exported, imported into another.
mkdir -p "$trabajo/uno/$nombre/lib/cmake" "$trabajo/uno/$nombre/bin"
echo qt >"$trabajo/uno/$nombre/lib/cmake/Qt6Config.cmake"
printf '#!/bin/sh\n' >"$trabajo/uno/$nombre/bin/qt-cmake"; chmod +x "$trabajo/uno/$nombre/bin/qt-cmake"
touch "$trabajo/uno/$nombre/.completo"
LUNAVELA_CACHE=$trabajo/dos "$herramienta" --ruta >/dev/null && fallo "--ruta found a Qt in an empty cache"
LUNAVELA_CACHE=$trabajo/uno "$herramienta" --exportar "$trabajo/qt.tar.xz" >/dev/null
ruta=$(LUNAVELA_CACHE=$trabajo/dos "$herramienta" --importar "$trabajo/qt.tar.xz")
[ "$ruta" = "$trabajo/dos/$nombre" ] || fallo "import printed '$ruta'"
[ "$(LUNAVELA_CACHE=$trabajo/dos "$herramienta" --ruta)" = "$ruta" ] || fallo "--ruta does not find the imported Qt"
diff -r "$trabajo/uno/$nombre" "$ruta" || fallo "the imported tree differs from the exported one"
[ -x "$ruta/bin/qt-cmake" ] || fallo "file modes were lost"

# Another key: refused, naming both keys, and nothing is left in the cache.
otro=qt-6.4.2-mingw-static-0000000000
mkdir -p "$trabajo/otro/$otro"; touch "$trabajo/otro/$otro/.completo"
tar -C "$trabajo/otro" -cJf "$trabajo/otro.tar.xz" "$otro"
if salida=$(LUNAVELA_CACHE=$trabajo/tres "$herramienta" --importar "$trabajo/otro.tar.xz" 2>&1); then
    fallo "an archive of another key was imported"
fi
grep -q "key 0000000000" <<<"$salida" && grep -q "key ${nombre##*-}" <<<"$salida" ||
    fallo "the refusal does not name both keys: $salida"
[ -z "$(ls -A "$trabajo/tres" 2>/dev/null)" ] || fallo "a refused import left files in the cache"

# The right key, but an unfinished build (no .completo): refused.
mkdir -p "$trabajo/medio/$nombre/lib"
tar -C "$trabajo/medio" -cJf "$trabajo/medio.tar.xz" "$nombre"
LUNAVELA_CACHE=$trabajo/cuatro "$herramienta" --importar "$trabajo/medio.tar.xz" >/dev/null 2>&1 &&
    fallo "an unfinished build was imported"
LUNAVELA_CACHE=$trabajo/cuatro "$herramienta" --ruta >/dev/null && fallo "an unfinished build is in the cache"
rm -rf "$trabajo"
echo "qt-windows: export, import and refusals as expected"
