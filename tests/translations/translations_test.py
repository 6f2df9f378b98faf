#!/usr/bin/env python3
"""Every text the program shows is translated in every language it ships, and translated whole.

Runs lupdate over the program's sources into copies of the shipped .ts files, as the
update_translations target would, so a text added or changed in the code and not yet translated
shows up here as unfinished. Each translation must keep its source's place markers (%1, %n) and
its line breaks at the ends, and plural texts need every form of their language.

Usage: translations_test.py <lupdate> <source folder> <generated folder> <ts file>...
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

MARKER = re.compile(r"%(?:\d+|n)")


def problems_of(path):
    found = []
    root = ET.parse(path).getroot()
    count = 0
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            count += 1
            source = message.findtext("source") or ""
            translation = message.find("translation")
            where = f"{os.path.basename(path)} [{name}] {source!r}"
            kind = translation.get("type") if translation is not None else "missing"
            if kind in ("unfinished", "vanished", "obsolete", "missing"):
                found.append(f"{where}: {kind}")
                continue
            if message.get("numerus") == "yes":
                forms = [form.text or "" for form in translation.iter("numerusform")]
                if len(forms) != 2:
                    found.append(f"{where}: {len(forms)} plural forms, not 2")
            else:
                forms = [translation.text or ""]
            for form in forms:
                if not form.strip():
                    found.append(f"{where}: empty translation")
                elif sorted(MARKER.findall(form)) != sorted(MARKER.findall(source)):
                    found.append(f"{where}: place markers differ in {form!r}")
                elif form.endswith("\n") != source.endswith("\n") or form.startswith("\n") != source.startswith("\n"):
                    found.append(f"{where}: line breaks at the ends differ in {form!r}")
    if count == 0:
        found.append(f"{os.path.basename(path)}: no texts at all")
    return found


def main():
    lupdate, sources, generated, ts_files = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    problems = []
    with tempfile.TemporaryDirectory() as work:
        copies = []
        for ts in ts_files:
            copy = os.path.join(work, os.path.basename(ts))
            shutil.copyfile(ts, copy)
            copies.append(copy)
        folders = [os.path.join(sources, part) for part in ("core", "gui", "app")]
        run = subprocess.run([lupdate, "-I", sources, "-I", generated, *folders, "-no-obsolete",
                              "-locations", "none", "-ts", *copies],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if run.returncode != 0:
            print(run.stdout)
            print(f"FAIL: lupdate ended with status {run.returncode}")
            return 1
        for copy in copies:
            problems += problems_of(copy)
    for problem in problems:
        print(problem)
    if problems:
        print(f"FAIL: {len(problems)} texts are not translated as they should be")
        print("Run: cmake --build build --target update_translations, then translate them in translations/")
        return 1
    print(f"translations: {len(ts_files)} languages, every text translated")
    return 0


if __name__ == "__main__":
    sys.exit(main())
