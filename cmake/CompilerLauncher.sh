#!/bin/sh
# The compiler launcher of the build: cmake/CompilerLauncher.sh CCACHE COMPILER ARGS...
# runs the compile through the compiler cache. A precompiled header is made
# with its previous output removed first: GCC would otherwise read the old
# header while making the new one (it includes the header it is making), and
# the cache would key the new one on the old one's bytes, which no other
# checkout has.
ccache=$1
shift
previous=
for arg; do
  if [ "$previous" = "-o" ]; then
    case $arg in
      *.gch) rm -f -- "$arg" ;;
    esac
    break
  fi
  previous=$arg
done
exec "$ccache" "$@"
