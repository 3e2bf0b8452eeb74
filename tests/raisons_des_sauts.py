#!/usr/bin/env python3
"""Ce que la derniere execution des tests d'une voie a saute, et pourquoi, en deux
listes lues dans le rapport JUnit que ses presets font ecrire (resultats_des_tests.xml) :
les tests sautes en entier (GTEST_SKIP, ou le statut 77 d'un script), puis les cas
sautes dans des tests qui ont tourne ("saute : ..." d'une table, unittest), chaque
raison entiere (une sortie que CTest a coupee est dite). Ne juge rien : rend toujours 0.

Usage : raisons_des_sauts.py DOSSIER_DE_CONSTRUCTION
"""
import os
import re
import sys
import xml.etree.ElementTree as ElementTree


def raisons(sortie):
    """Les raisons qu'une sortie de test ecrit : "saute : ...", la ligne qui suit le
    "Skipped" de GTEST_SKIP, ou ce que unittest dit d'un cas saute."""
    lignes = sortie.splitlines()
    for i, ligne in enumerate(lignes):
        if ligne.startswith("saute : "):
            yield ligne[len("saute : "):]
        elif re.search(r": Skipped$", ligne) and i + 1 < len(lignes):
            yield lignes[i + 1]
        else:
            m = re.search(r"\.\.\. skipped '(.*)'$", ligne)
            if m:
                yield m.group(1)


def main():
    rapport = os.path.join(sys.argv[1], "resultats_des_tests.xml")
    try:
        racine = ElementTree.parse(rapport).getroot()
    except (OSError, ElementTree.ParseError):
        print("Aucun rapport de tests lisible dans %s." % sys.argv[1])
        return 0
    sautes, cas = [], []
    for test in racine.iter("testcase"):
        sortie = test.findtext("system-out") or ""
        # CTest coupe la sortie d'un test reussi au-dela de sa limite (celle des presets
        # est de 1 Mo) : la derniere raison serait coupee, les suivantes perdues.
        coupe = re.search(r"\.\.\.\n\[This part of the test output was removed", sortie)
        coupee = coupe is not None
        if coupee:
            # La ligne coupee en son milieu n'est pas une raison.
            sortie = sortie[:sortie.rfind("\n", 0, coupe.start()) + 1]
        dites = list(raisons(sortie))
        if coupee:
            dites.append("(sortie coupee par CTest : d'autres cas sautes ont pu s'y perdre)")
        if test.find("skipped") is not None:
            sautes.append((test.get("name"), " ; ".join(dites) or "(sans raison ecrite)"))
        else:
            cas.extend((test.get("name"), raison) for raison in dites)
    if not sautes:
        print("Aucun test saute.")
    for nom, raison in sautes:
        print("Test saute : %s : %s" % (nom, raison))
    if not cas:
        print("Aucun cas saute dans les tests qui ont tourne.")
    for nom, raison in cas:
        print("Cas saute dans %s : %s" % (nom, raison))
    return 0


if __name__ == "__main__":
    sys.exit(main())
