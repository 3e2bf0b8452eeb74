"""Ce que les tests qui mettent des appels systeme en echec par strace partagent :
l'environnement du programme sous strace, la presence de strace, le lancement, et le
numero (pour when=) d'un appel compte apres une ouverture donnee."""
import os
import re
import shutil
import subprocess

# LeakSanitizer ne tourne pas sous ptrace : sous strace, un programme aux sanitizers
# s'arreterait a sa fin avec l'etat 1.
ENVIRONNEMENT = dict(os.environ)
ENVIRONNEMENT["ASAN_OPTIONS"] = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), "detect_leaks=0"]))


def sans_strace():
    """None si strace est la ; sinon le statut du test, apres l'avoir dit : 77 (saute), ou
    1 sous CI=true, ou la voie l'attend (.ci/paquets)."""
    if shutil.which("strace"):
        return None
    if os.environ.get("CI") == "true":
        print("strace absent : la voie l'attend (.ci/paquets)")
        return 1
    print("saute : strace absent")
    return 77


def lance(commande, dossier, entree, delai=60):
    return subprocess.run(commande, cwd=dossier, input=entree, capture_output=True, timeout=delai, env=ENVIRONNEMENT)


def numero_apres_l_ouverture(commande, dossier, entree, ouverture, appels, rang, journal):
    """L'appel vise et son numero (pour when=), comptes dans une execution tracee : le
    rang-ieme (1 : le premier) de ceux qui suivent l'ouverture du fichier dont le nom
    repond a l'expression ouverture, parmi appels ("a|b" : le nom depend de
    l'architecture ou de l'emulateur, comme rename et renameat). (None, None) s'il n'y
    en a pas tant. journal : un fichier hors du dossier que le programme lit."""
    noms = appels.split("|")
    lance(["strace", "-f", "-o", journal, "-e", "trace=openat,open," + ",".join(noms)] + commande, dossier, entree,
          delai=120)
    with open(journal) as f:
        lignes = f.read().splitlines()
    os.unlink(journal)
    vus = dict.fromkeys(noms, 0)
    apres = False
    for ligne in lignes:
        if re.search(r'open(at)?\(.*"' + ouverture + '"', ligne):
            apres = True
            continue
        for nom in noms:
            if re.search(r"\b" + nom + r"\(", ligne) and "resumed" not in ligne:
                vus[nom] += 1
                if apres:
                    rang -= 1
                    if rang == 0:
                        return nom, vus[nom]
    return None, None


def bilan(fautes):
    """Dit chaque faute ; le statut du test."""
    for faute in fautes:
        print("FAUTE :", faute)
    return 1 if fautes else 0
