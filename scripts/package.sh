#!/usr/bin/env bash
# Sets up the machine, builds a release and makes the Debian package
# tavo-mensal36_<version>_<arch>.deb in the top folder, then checks it with
# lintian (no error allowed; warnings are listed), appstreamcli and
# desktop-file-validate.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh lintian appstream desktop-file-utils

# Debian's hardening flags, all of them; CMake takes no CPPFLAGS, so they join CXXFLAGS.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
export CXXFLAGS LDFLAGS
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release
# Only what the package holds: the tests stay with scripts/test.sh.
cmake --build build-release -j"$(nproc)" --target TAVOMensal36 tavo banco_semente arquivo_ajuda arquivos_pacote

pacote=$(scripts/make-deb.sh build-release .)
echo "pacote: $pacote"

lintian --fail-on error --info "$pacote"

conteudo=$(mktemp -d)
trap 'rm -rf "$conteudo"' EXIT
dpkg-deb -x "$pacote" "$conteudo"
appstreamcli validate --no-net "$conteudo"/usr/share/metainfo/*.metainfo.xml
desktop-file-validate "$conteudo"/usr/share/applications/*.desktop
echo "pacote conferido: $pacote"
