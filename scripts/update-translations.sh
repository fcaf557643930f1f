#!/bin/sh
# Refreshes the ten interface catalogues from the program's sources: every text that goes
# through tr() gets an entry (new ones marked unfinished until translated), and entries
# whose text left the sources are dropped. Run from anywhere; needs Qt's lupdate
# (qttools5-dev-tools).
set -eu
cd "$(dirname "$0")/.."
exec lupdate -locations none -no-obsolete app preview platform -ts app/resources/translations/*.ts
