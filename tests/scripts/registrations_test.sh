#!/usr/bin/env bash
# No library registers a name from a static initialiser: a program leaves out
# the files of a static library it never references, and their initialisers
# with them. Registrations go inside the library's registration entry point
# (indented there), so one at the start of a line is at file scope.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
found=$(cd "$root" && grep -rnE '^(ENGINE_REGISTER_[A-Z_]+|\[\[maybe_unused\]\] static const .*Registration)' \
    --include='*.h' --include='*.cpp' engine framework game platform app || true)
if [ -n "$found" ]; then
    echo "FAIL: registrations at file scope (move them into the library's Register... entry point):"
    echo "$found"
    exit 1
fi
echo "ok: no registration at file scope"
