#!/usr/bin/env python3
"""Verifie que les inclusions de src/ vont dans un seul sens : du dialogue vers le
systeme, chaque dossier n'incluant que ceux qu'il a sous lui (COUCHES).

Usage : inclusions.py    (rend 1 et nomme chaque inclusion a contre-sens)
"""
import os
import re
import sys

# Ce que chaque dossier de src/ peut inclure, hors de lui-meme.
COUCHES = {
    "dialogue": {"sauvegarde", "chargement", "corrige", "graphe", "terminal", "commun"},
    "corrige": {"graphe", "commun"},
    "sauvegarde": {"commun"},
    "chargement": {"graphe", "commun"},
    "terminal": {"commun"},
    "graphe": {"commun"},
    "commun": set(),
}


def main():
    src = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    fautes = []
    for dossier in sorted(os.listdir(src)):
        chemin = os.path.join(src, dossier)
        if not os.path.isdir(chemin):
            continue
        if dossier not in COUCHES:
            fautes.append("src/%s : dossier sans couche dans outils/inclusions.py" % dossier)
            continue
        for nom in sorted(os.listdir(chemin)):
            with open(os.path.join(chemin, nom), encoding="utf-8") as f:
                for numero, ligne in enumerate(f, 1):
                    m = re.match(r'#include "([^"]+)"', ligne)
                    if not m:
                        continue
                    cible = m.group(1).split("/")
                    if len(cible) != 2 or cible[0] not in COUCHES:
                        fautes.append('src/%s/%s:%d : "%s" n\'est pas un fichier de src/DOSSIER/' % (dossier, nom, numero, m.group(1)))
                    elif cible[0] != dossier and cible[0] not in COUCHES[dossier]:
                        fautes.append("src/%s/%s:%d : %s inclut %s, au-dessus de lui" % (dossier, nom, numero, dossier, cible[0]))
    for faute in fautes:
        print(faute)
    if fautes:
        return 1
    print("src/ : %d dossiers, inclusions dans un seul sens" % len(COUCHES))
    return 0


if __name__ == "__main__":
    sys.exit(main())
