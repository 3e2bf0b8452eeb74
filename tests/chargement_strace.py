#!/usr/bin/env python3
"""Les appels systeme du chargement d'un fichier ordinaire, mis en echec pour de vrai par
strace : la lecture du fichier, et la relecture (pread) qui compte les lignes d'une
faute trouvee au-dela du premier tampon. Chaque echec donne l'erreur de lecture, jamais
une ligne fausse ; le graphe reste tel qu'il etait.

Usage : chargement_strace.py [EMULATEUR...] GRAPHE
Sans strace, le test est saute (statut 77), sauf sous CI=true ou il echoue : la voie
l'attend.
"""
import os
import shutil
import sys
import tempfile

import strace_commun
from textes_du_dialogue import TEXTES

PAS = TEXTES["PAS_CHARGE"] + "\"graphe.txt\", "
ERREUR = PAS + "erreur de lecture du fichier."
FAUTE = PAS + "ligne 40002, sommet 150 hors du graphe : le fichier annonce 2 sommets, numerotes de 0 a 1."
# 2 sommets, 40 000 triplets (plus de 400 Ko, bien au-dela du tampon de 128 Ko), une faute.
ENTREE = b"c\ngraphe.txt\na\n"
TEXTE = "2\n" + "".join("0 1 %d\n" % i for i in range(40000)) + "0 150 2\n-1\n"

# Le nom de l'appel, son rang parmi ceux qui suivent l'ouverture du fichier (1 : le
# premier), l'injection, la ligne attendue.
RANGEES = [
    ("aucune", None, None, None, FAUTE),
    ("lecture du fichier en echec", "read", 2, "error=EIO", ERREUR),
    ("relecture en echec", "pread64", 1, "error=EIO", ERREUR),
    ("relecture en echec plus loin", "pread64", 3, "error=EIO", ERREUR),
    ("relecture qui trouve le fichier raccourci", "pread64", 2, "retval=0", ERREUR),
]

# L'ouverture du fichier elle-meme en echec, ou l'examen (fstat) qui la suit : chaque
# erreur nommee comme le manuel le dit, le graphe tel qu'il etait.
REFUS = TEXTES["PAS_CHARGE"]
OUVERTURES = [
    ("openat", "ENOENT", REFUS + "le fichier \"graphe.txt\" est introuvable."),
    ("openat", "ENOTDIR", REFUS + "le fichier \"graphe.txt\" est introuvable."),
    ("openat", "EACCES", REFUS + "la lecture de \"graphe.txt\" est refusee a votre compte (permission)."),
    ("openat", "EPERM", REFUS + "la lecture de \"graphe.txt\" est refusee a votre compte (permission)."),
    ("openat", "EISDIR", REFUS + "\"graphe.txt\" est un dossier."),
    ("openat", "EMFILE", REFUS + "\"graphe.txt\" ne s'ouvre pas (errno 24)."),
    ("fstat|newfstatat|fstat64|statx", "EIO", REFUS + "\"graphe.txt\" ne s'ouvre pas (errno 5)."),
]


def numero_de_l_ouverture(commande, dossier, appels):
    """L'appel vise et son numero (pour when=) : l'ouverture de graphe.txt elle-meme
    (openat), ou le premier des appels qui la suivent."""
    if appels == "openat":
        journal = dossier + ".journal"
        strace_commun.lance(["strace", "-f", "-o", journal, "-e", "trace=openat"] + commande, dossier, ENTREE, delai=120)
        with open(journal) as f:
            lignes = [l for l in f.read().splitlines() if "openat(" in l and "resumed" not in l]
        os.unlink(journal)
        for numero, ligne in enumerate(lignes, 1):
            if '"graphe.txt"' in ligne:
                return "openat", numero
        return None, None
    return strace_commun.numero_apres_l_ouverture(commande, dossier, ENTREE, r"graphe\.txt", appels, 1, dossier + ".journal")


def lance(commande, dossier):
    # Apres le chargement, A dit qu'aucun graphe n'est charge.
    return strace_commun.lance(commande, dossier, ENTREE, delai=120).stdout.decode("ascii", "replace")


def main():
    commande = sys.argv[1:-1] + [os.path.abspath(sys.argv[-1]), "--complet"]
    statut = strace_commun.sans_strace()
    if statut is not None:
        return statut
    fautes = []
    dossier = tempfile.mkdtemp(prefix="graphe-strace-")
    try:
        with open(os.path.join(dossier, "graphe.txt"), "w") as f:
            f.write(TEXTE)
        temoin = lance(commande, dossier)

        def juge(nom, sortie, attendue):
            """La seule ligne de refus est l'attendue, et ce qui la suit (A : le graphe du
            demarrage) est ce qui suit celle du temoin."""
            lignes = [l for l in sortie.splitlines() if l.startswith(REFUS)]
            if lignes != [attendue]:
                fautes.append("%s : %r au lieu de %r" % (nom, lignes, attendue))
            elif sortie.split(attendue, 1)[1] != temoin.split(FAUTE, 1)[1]:
                fautes.append("%s : le graphe a change" % nom)
            print("%-50s %s" % (nom, "ok" if not any(f.startswith(nom) for f in fautes) else "FAUTE"))
        for nom, appel, rang, injection, attendue in RANGEES:
            if appel is None:
                sortie = temoin
            else:
                _, numero = strace_commun.numero_apres_l_ouverture(commande, dossier, ENTREE, r"graphe\.txt", appel, rang,
                                                                   dossier + ".journal")
                if numero is None:
                    fautes.append("%s : pas de %s numero %d apres l'ouverture" % (nom, appel, rang))
                    continue
                sortie = lance(["strace", "-f", "-o", os.devnull, "-e",
                                "inject=%s:%s:when=%d" % (appel, injection, numero)] + commande, dossier)
            juge(nom, sortie, attendue)
        for appels, erreur, attendue in OUVERTURES:
            nom = "%s en echec (%s)" % (appels.split("|")[0], erreur)
            appel, numero = numero_de_l_ouverture(commande, dossier, appels)
            if numero is None:
                fautes.append("%s : pas d'appel %s pour graphe.txt" % (nom, appels))
                continue
            juge(nom, lance(["strace", "-f", "-o", os.devnull, "-e", "inject=%s:error=%s:when=%d" % (appel, erreur, numero)] +
                            commande, dossier), attendue)
    finally:
        shutil.rmtree(dossier, ignore_errors=True)
    return strace_commun.bilan(fautes)


if __name__ == "__main__":
    sys.exit(main())
