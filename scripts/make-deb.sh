#!/usr/bin/env bash
# Lays the package out from a built tree (cmake --install under /usr) and
# writes tavo-mensal36_<version>_<arch>.deb into the output folder, then
# prints its path. scripts/package.sh and the suite's package test both come
# through here, so there is one layout.
# usage: scripts/make-deb.sh BUILD_FOLDER OUTPUT_FOLDER
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 BUILD_FOLDER OUTPUT_FOLDER" >&2; exit 2; }
fonte=$(cd "$(dirname "$0")/.." && pwd)
construcao=$(realpath "$1")
mkdir -p "$2"
saida=$(realpath "$2")
umask 022

versao=$(sed -n 's/^project(TAVOMensal36 VERSION \([0-9.]*\).*/\1/p' "$fonte/CMakeLists.txt")
arquitetura=$(dpkg --print-architecture)
trabalho=$(mktemp -d)
trap 'rm -rf "$trabalho"' EXIT
raiz="$trabalho/raiz"

DESTDIR="$raiz" cmake --install "$construcao" --prefix /usr --strip >/dev/null

# The libraries the two programs link, as Debian's packages that hold them.
# dpkg-shlibdeps wants a debian/control where it runs, though it reads nothing from it.
mkdir -p "$trabalho/shlibs/debian"
touch "$trabalho/shlibs/debian/control"
dependencias=$(cd "$trabalho/shlibs" \
    && dpkg-shlibdeps -O -e"$raiz/usr/lib/tavo-mensal36/TAVOMensal36" -e"$raiz/usr/lib/tavo-mensal36/tavo" \
    | sed -n 's/^shlibs:Depends=//p')
[ -n "$dependencias" ] || { echo "make-deb: no dependencies found" >&2; exit 1; }

tamanho=$(du -sk --apparent-size "$raiz/usr" | cut -f1)
mkdir -p "$raiz/DEBIAN"
sed -e "s|@VERSAO@|$versao|" -e "s|@ARQUITETURA@|$arquitetura|" -e "s|@TAMANHO@|$tamanho|" \
    -e "s|@DEPENDENCIAS@|$dependencias|" "$fonte/packaging/control.in" > "$raiz/DEBIAN/control"
(cd "$raiz" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum) > "$raiz/DEBIAN/md5sums"

pacote="$saida/tavo-mensal36_${versao}_${arquitetura}.deb"
dpkg-deb --root-owner-group -Zxz --build "$raiz" "$pacote" >/dev/null
echo "$pacote"
