#!/bin/sh
# Starts TAVO Mensal 3.6 from its folder beside this one; the program requires
# Brazilian regional settings, so other settings give way to them.
case "${LC_ALL:-${LANG:-}}" in
pt_BR*) ;;
*)
    LANG=pt_BR.UTF-8
    LC_ALL=pt_BR.UTF-8
    export LANG LC_ALL
    ;;
esac
exec "$(dirname "$(readlink -f "$0")")/../lib/tavo-mensal36/TAVOMensal36" "$@"
