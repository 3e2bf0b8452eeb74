#!/usr/bin/env python3
"""Ce que la derniere execution de ctest a saute, et pourquoi : chaque test saute, ou
chaque cas saute dans un test, avec la raison qu'il a ecrite (GTEST_SKIP, "saute : ...",
unittest). Ne juge rien : rend toujours 0.

Usage : raisons_des_sauts.py DOSSIER_DE_CONSTRUCTION
"""
import os
import re
import sys


def main():
    journal = os.path.join(sys.argv[1], "Testing", "Temporary", "LastTest.log")
    try:
        with open(journal, encoding="utf-8", errors="replace") as f:
            lignes = f.read().splitlines()
    except OSError:
        print("Aucun journal de ctest dans %s." % sys.argv[1])
        return 0
    raisons = []
    test = None
    for i, ligne in enumerate(lignes):
        m = re.match(r"^\d+/\d+ Testing: (.+)$", ligne)
        if m:
            test = m.group(1)
            continue
        if ligne.startswith("saute : "):
            raisons.append((test, ligne[len("saute : "):]))
        elif re.search(r": Skipped$", ligne) and i + 1 < len(lignes):
            raisons.append((test, lignes[i + 1]))
        else:
            m = re.search(r"\.\.\. skipped '(.*)'$", ligne)
            if m:
                raisons.append((test, m.group(1)))
    if not raisons:
        print("Aucun test saute.")
    for test, raison in raisons:
        print("Saute : %s : %s" % (test, raison))
    return 0


if __name__ == "__main__":
    sys.exit(main())
