#!/bin/sh
# Refreshes the rescue copier's ten catalogues from its sources (as
# update-translations.sh does for the main program's). Run from anywhere; needs Qt's
# lupdate (qttools5-dev-tools).
set -eu
cd "$(dirname "$0")/.."
exec lupdate -locations none -no-obsolete rescue -ts rescue/translations/*.ts
