#!/usr/bin/env python3
"""The catalogue check, fed tiny made-up catalogues that each carry one fault."""
import os
import shutil
import sys
import tempfile
import unittest
from xml.sax.saxutils import escape

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_catalogues as cc  # noqa: E402


def catalogue(messages, language="fr_FR"):
    """A .ts text; each message is (source, translation, type) or (source, [forms], type)."""
    body = []
    for source, translation, kind in messages:
        attrs = ' type="%s"' % kind if kind else ""
        if translation is None:
            body.append("<message><source>%s</source></message>" % escape(source))
        elif isinstance(translation, list):
            forms = "".join("<numerusform>%s</numerusform>" % escape(f) for f in translation)
            body.append('<message numerus="yes"><source>%s</source><translation%s>%s</translation></message>'
                        % (escape(source), attrs, forms))
        else:
            body.append("<message><source>%s</source><translation%s>%s</translation></message>"
                        % (escape(source), attrs, escape(translation)))
    return ('<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n<TS version="2.1" language="%s">'
            "<context><name>Page</name>%s</context></TS>\n" % (language, "".join(body)))


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


class CatalogueFaults(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.folder)

    def write(self, name, text):
        path = os.path.join(self.folder, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def faults(self, messages, language="fr_FR"):
        return cc.check_catalogue(self.write("French.ts", catalogue(messages, language)))

    def test_each_fault_is_named(self):
        cases = [
            # (what, source, translation, type, expected words in the fault)
            ("no translation", "Open", None, "", "no translation"),
            ("empty", "Open", "", "", "empty translation"),
            ("blank", "Open", "  ", "", "empty translation"),
            ("a blank joiner", " at ", " ", "", None),
            ("unfinished", "Open", "Ouvrir", "unfinished", "marked unfinished"),
            ("vanished", "Open", "Ouvrir", "vanished", "marked vanished"),
            ("obsolete", "Open", "Ouvrir", "obsolete", "marked obsolete"),
            ("placeholder lost", "%1 free of %2", "%1 libre", "", "placeholders"),
            ("placeholder renumbered", "Open %1", "Ouvrir %2", "", "placeholders"),
            ("placeholder doubled", "Open %1", "%1 ouvrir %1", "", "placeholders"),
            ("locale form dropped", "Size %L1", "Taille %1", "", "placeholders"),
            ("%n lost", "%n files", "des fichiers", "", "placeholders"),
            ("two digits lost", "%10 and %1", "%1 et %1", "", "placeholders"),
            ("tag lost", "<b>Scan</b> now", "Analyser maintenant", "", "tags"),
            ("closing tag lost", "<p>Scan</p>", "<p>Analyser", "", "tags"),
            ("entity lost", "A&nbsp;B", "A B", "", "entities"),
            ("accelerator lost", "&Open", "Ouvrir", "", "accelerator"),
            ("accelerator doubled", "&Open", "&Ou&vrir", "", "accelerator"),
            ("mid-word accelerator lost", "E&xit", "Quitter", "", "accelerator"),
            ("an & joining words is no accelerator", "Security&Privacy", "Sécurité et confidentialité", "", None),
            ("line break lost", "Line one\nLine two", "Ligne un, ligne deux", "", "line breaks"),
            ("line break added", "One line", "Une\nligne", "", "line breaks"),
        ]
        for what, source, translation, kind, expected in cases:
            with self.subTest(what):
                faults = self.faults([(source, translation, kind)])
                if expected is None:
                    self.assertEqual(faults, [])
                    continue
                self.assertEqual(len(faults), 1, faults)
                self.assertIn(expected, faults[0])
                self.assertTrue(faults[0].startswith("French: [Page] %r" % source), faults[0])

    def test_plural_forms(self):
        cases = [
            ("a form loses %n", "%n files", ["%n fichier", "des fichiers"], "fr_FR", "placeholders"),
            ("an empty form", "%n files", ["%n fichier", ""], "fr_FR", "empty translation"),
            ("too few forms", "%n files", ["%n fichiers"], "fr_FR", "plural forms"),
            ("too many forms", "%n files", ["%n 个", "%n 个文件"], "zh_CN", "plural forms"),
        ]
        for what, source, forms, language, expected in cases:
            with self.subTest(what):
                faults = self.faults([(source, forms, "")], language)
                self.assertEqual(len(faults), 1, faults)
                self.assertIn(expected, faults[0])

    def test_sound_catalogue_passes(self):
        messages = [
            ("Open", "Ouvrir", ""),
            ("%1%", "%1 %", ""),
            ("%2 of %1", "%1 sur %2", ""),
            ("Size %L1", "Taille %L1", ""),
            ("<p style='x'>%1 <a href=\"a\">more</a></p>", "<p>%1 <a href=\"b\">plus</a></p>", ""),
            ("Tom && Jerry", "Tom && Jerry", ""),
            ("&Open", "(&O) Ouvrir", ""),
            ("R&amp;D", "R&amp;D", ""),
            ("One\nTwo", "Un\nDeux", ""),
            ("%n files", ["%n fichier", "%n fichiers"], ""),
        ]
        self.assertEqual(self.faults(messages), [])
        self.assertEqual(self.faults([("%n files", ["%n 个文件"], "")], "zh_CN"), [])


@unittest.skipUnless(shutil.which("lupdate"), "lupdate (qttools5-dev-tools) is not installed")
class NewTexts(unittest.TestCase):
    def test_text_missing_from_catalogue_is_found_without_writing_it(self):
        root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, root)
        os.makedirs(os.path.join(root, "scripts"))
        os.makedirs(os.path.join(root, "app"))
        with open(os.path.join(root, "scripts", "update-translations.sh"), "w") as f:
            f.write("#!/bin/sh\nexec lupdate -locations none -no-obsolete app -ts x/*.ts\n")
        with open(os.path.join(root, "app", "Page.cpp"), "w") as f:
            f.write('#include <QObject>\nclass Page : public QObject {\n  Q_OBJECT\n'
                    '  void f() { tr("Open"); tr("Close"); }\n};\n')
        path = os.path.join(root, "French.ts")
        with open(path, "w", encoding="utf-8") as f:
            f.write(catalogue([("Open", "Ouvrir", "")]))
        before = read(path)
        with tempfile.TemporaryDirectory() as folder:
            _, faults = cc.refreshed_copies(root, shutil.which("lupdate"), [path], folder)
        self.assertEqual(faults, ["French: [Page] 'Close': new text in the sources, not in the catalogue"])
        self.assertEqual(read(path), before)
        self.assertEqual(cc.main(["--root", root, path]), 1)
        self.assertEqual(cc.main([path]), 0)


if __name__ == "__main__":
    unittest.main()
