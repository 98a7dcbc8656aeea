#!/usr/bin/env bash
# Installs the two picture packages the level pictures come from into a scratch folder
# outside the repository (default /tmp/quillmere-pictures), for build_levels.py --packages.
set -euo pipefail
dest=${1:-/tmp/quillmere-pictures}
mkdir -p "$dest"
cd "$dest"
[ -f package.json ] || npm init -y >/dev/null
npm install --no-audit --no-fund fluentui-emoji@1.3.0 openmoji@17.0.0
echo "pictures installed under $dest/node_modules"
