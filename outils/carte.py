#!/usr/bin/env python3
"""Verifie que CONTRIBUTING.md nomme chaque fichier de src/, aides/, tests/, fuzz/ (hors
corpus), bench/, outils/ et .ci/ : par son chemin, ou par chemin.* pour un en-tete et sa
source.

Usage : carte.py    (rend 1 et nomme chaque fichier que le guide ne nomme pas)
"""
import os
import subprocess
import sys

DOSSIERS = ("src/", "aides/", "tests/", "fuzz/", "bench/", "outils/", ".ci/")


def main():
    depot = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    with open(os.path.join(depot, "CONTRIBUTING.md"), encoding="utf-8") as f:
        guide = f.read()
    fichiers = subprocess.run(["git", "ls-files"], cwd=depot, capture_output=True, text=True, check=True).stdout.split()
    absents = []
    for fichier in fichiers:
        if not fichier.startswith(DOSSIERS) or fichier.startswith(("fuzz/corpus/", "fuzz/regressions/")):
            continue
        if os.path.basename(fichier) == "CMakeLists.txt":
            continue
        racine = os.path.splitext(fichier)[0]
        if "`%s`" % fichier not in guide and "`%s.*`" % racine not in guide:
            absents.append(fichier)
    for fichier in absents:
        print("CONTRIBUTING.md ne nomme pas %s" % fichier)
    if absents:
        return 1
    print("CONTRIBUTING.md nomme chaque fichier de %s" % " ".join(DOSSIERS))
    return 0


if __name__ == "__main__":
    sys.exit(main())
