#!/usr/bin/env python3
"""Checks the interface catalogues (.ts) against the program's sources.

With --root, lupdate (with the arguments of scripts/update-translations.sh) first runs over
copies of the catalogues in a temporary folder, so the tree is never written; a text that the
sources have and a catalogue lacks then shows up as a new entry. Every message of every
catalogue must then carry a finished, non-empty translation that keeps the placeholders, HTML
tags and entities, the accelerator and the line breaks of its source.

Exit status: 0 all good, 1 faults found (one line each), 77 skipped (lupdate missing).
"""
import argparse
import collections
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

SKIP = 77
PLACEHOLDER = re.compile(r"%L?(?:[1-9][0-9]?|n)")
TAG = re.compile(r"<\s*(/?)\s*([A-Za-z][A-Za-z0-9]*)[^<>]*?(/?)\s*>")
ENTITY = re.compile(r"&(?:[A-Za-z][A-Za-z0-9]*|#[0-9]+|#[xX][0-9A-Fa-f]+);")
# Languages whose plural rules have a single form; the others here have two.
ONE_FORM = ("zh", "ja")

Message = collections.namedtuple("Message", "context source comment numerus type forms")


def read_catalogue(path):
    """The messages of a .ts file, in file order."""
    root = ET.parse(path).getroot()
    messages = []
    for context in root.iter("context"):
        name = context.findtext("name", "")
        for message in context.iter("message"):
            translation = message.find("translation")
            kind = translation.get("type", "") if translation is not None else "missing"
            numerus = message.get("numerus") == "yes"
            if translation is None:
                forms = []
            elif numerus:
                forms = [f.text or "" for f in translation.iter("numerusform")]
            else:
                forms = [translation.text or ""]
            messages.append(Message(name, message.findtext("source", ""),
                                    message.findtext("comment", ""), numerus, kind, forms))
    return root.get("language", ""), messages


def accelerators(text):
    """Number of mnemonic markers: an & before a character, not an entity, && is a plain &.
    An & joining two words ("Security&Privacy": a letter before it, a capital after it) is
    the word "and", not a marker."""
    text = ENTITY.sub("", text).replace("&&", "")
    return len(re.findall(r"(?<![^\W\d_])&(?=[^\s&])|(?<=[^\W\d_])&(?=[^\s&A-Z])", text))


def tags(text):
    return {(m.group(1) + m.group(2).lower() + m.group(3)) for m in TAG.finditer(text)}


def form_faults(source, text):
    """What a translation text loses or changes of its source; empty when it keeps all."""
    faults = []
    # Blank only where the source is a joiner between pieces (" at "): a language may join
    # them with a space alone.
    joiner = source[:1] == " " and source[-1:] == " "
    if not text or (not text.strip() and not joiner):
        return ["empty translation"]
    if collections.Counter(PLACEHOLDER.findall(source)) != collections.Counter(PLACEHOLDER.findall(text)):
        faults.append("placeholders %s became %s" % (sorted(PLACEHOLDER.findall(source)),
                                                     sorted(PLACEHOLDER.findall(text))))
    if tags(source) != tags(text):
        faults.append("tags %s became %s" % (sorted(tags(source)), sorted(tags(text))))
    if set(ENTITY.findall(source)) != set(ENTITY.findall(text)):
        faults.append("entities %s became %s" % (sorted(set(ENTITY.findall(source))),
                                                 sorted(set(ENTITY.findall(text)))))
    if accelerators(source) == 1 and accelerators(text) != 1:
        faults.append("the accelerator & is lost")
    if source.count("\n") != text.count("\n"):
        faults.append("%d line breaks became %d" % (source.count("\n"), text.count("\n")))
    return faults


def check_catalogue(path, name=None):
    """Fault lines for one catalogue, each naming catalogue, context and source."""
    name = name or os.path.splitext(os.path.basename(path))[0]
    language, messages = read_catalogue(path)
    plural_forms = 1 if language.split("_")[0] in ONE_FORM else 2
    faults = []
    for m in messages:
        where = "%s: [%s] %r%s: " % (name, m.context, m.source,
                                      " (%s)" % m.comment if m.comment else "")
        if m.type == "missing":
            faults.append(where + "no translation")
            continue
        if m.type in ("unfinished", "vanished", "obsolete"):
            faults.append(where + "translation marked " + m.type)
            continue
        if m.numerus and len(m.forms) != plural_forms:
            faults.append(where + "%d plural forms, the language has %d" % (len(m.forms), plural_forms))
        for text in m.forms:
            faults.extend(where + f for f in form_faults(m.source, text))
        if m.numerus and not m.forms:
            faults.append(where + "empty translation")
    return faults


def lupdate_arguments(root, script_name="update-translations.sh"):
    """The source folders and options that the update script gives lupdate."""
    with open(os.path.join(root, "scripts", script_name), encoding="utf-8") as script:
        for line in script:
            words = shlex.split(line, comments=True)
            if "lupdate" in words and "-ts" in words:
                start = words.index("lupdate") + 1
                return words[start:words.index("-ts")]
    raise RuntimeError("no lupdate command in scripts/" + script_name)


def keys(path):
    return {(m.context, m.source, m.comment) for m in read_catalogue(path)[1]}


def refreshed_copies(root, lupdate, catalogues, folder, script_name="update-translations.sh"):
    """Copies of the catalogues refreshed by lupdate, and a fault line per new text."""
    copies = []
    for path in catalogues:
        copy = os.path.join(folder, os.path.basename(path))
        shutil.copyfile(path, copy)
        copies.append(copy)
    run = subprocess.run([lupdate] + lupdate_arguments(root, script_name) + ["-ts"] + copies, cwd=root,
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, universal_newlines=True)
    if run.returncode != 0:
        raise RuntimeError("lupdate failed:\n" + run.stdout)
    faults = []
    for path, copy in zip(catalogues, copies):
        name = os.path.splitext(os.path.basename(path))[0]
        for context, source, comment in sorted(keys(copy) - keys(path)):
            faults.append("%s: [%s] %r%s: new text in the sources, not in the catalogue"
                          % (name, context, source, " (%s)" % comment if comment else ""))
    return copies, faults


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--root", help="source tree: refresh copies with lupdate from here first")
    parser.add_argument("--lupdate", default="lupdate")
    parser.add_argument("--script", default="update-translations.sh",
                        help="the script under scripts/ whose lupdate command refreshes these catalogues")
    parser.add_argument("catalogues", nargs="+")
    args = parser.parse_args(argv)
    faults = []
    with tempfile.TemporaryDirectory() as folder:
        checked = args.catalogues
        if args.root:
            lupdate = shutil.which(args.lupdate)
            if not lupdate:
                print("SKIP: lupdate (qttools5-dev-tools) is not installed")
                return SKIP
            checked, faults = refreshed_copies(args.root, lupdate, args.catalogues, folder, args.script)
        for path, copy in zip(args.catalogues, checked):
            new = {f.split(": new text")[0] for f in faults}
            faults.extend(f for f in check_catalogue(copy, os.path.splitext(os.path.basename(path))[0])
                          if f.split(": translation marked")[0] not in new)
    for fault in faults:
        print(fault)
    print("%d fault(s) in %d catalogue(s)" % (len(faults), len(args.catalogues)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
