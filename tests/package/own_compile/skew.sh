#!/bin/sh
# A launcher that gives the chain's compiles a flag the programs' lack, as a
# setting no lending can see would.
for word; do
    case "$word" in
    *.pre.c | *.values.c) exec "$@" -fpack-struct=2 ;;
    esac
done
exec "$@"
