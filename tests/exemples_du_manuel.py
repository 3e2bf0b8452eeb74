#!/usr/bin/env python3
"""Chaque exemple de la page de manuel (un bloc .EX ... .EE) qui montre ce que le
programme ecrit, rejoue sur le programme construit : ses lignes, blancs ramenes a une
espace, se retrouvent dans la sortie, dans l'ordre, "..." valant ce que l'exemple
abrege. Un bloc que le test ne connait ni ne rejoue le fait echouer : un exemple ajoute
au manuel est ajoute ici.

Usage : exemples_du_manuel.py MANUEL EXEMPLES [EMULATEUR...] GRAPHE
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

# Les fichiers que les exemples nomment sans les montrer, tels que le texte du manuel
# les decrit.
FICHIERS = {
    # Six sommets numerotes de 1 a 6, le sommet 6 a la ligne 7.
    "exo.txt": "6\n1 2 3\n2 3 4\n3 4 5\n4 5 6\n5 1 7\n6 1 8\n-1\n",
    # La ligne 3 tient deux nombres, et le -1 final manque.
    "exo_coupe.txt": "6\n1 2 3\n4 5\n",
    # Quatre sommets aux arcs 0 1 4 et 1 2 7.
    "quatre.txt": "4\n0 1 4\n1 2 7\n-1\n",
    # Un circuit 1 -> 2 -> 1 de poids -2 atteint depuis 0, et un arc 0 -> 3 de -7.
    "negatif.txt": "4\n0 1 1\n1 2 1\n2 1 -3\n0 3 -7\n-1\n",
}

# Le debut de chaque bloc, et comment le rejouer : les arguments, l'entree, et s'il le
# faut le fichier a mettre sous le nom exo.txt ; None : un bloc qui ne montre pas de
# sortie du programme (une commande, un fichier). Un bloc de messages que le menu separe
# est coupe a chaque "Graphe sauvegarde".
REJEUX = [
    ("*** Menu principal ***", (["--complet"], "")),
    ('Graphe charge de "exemples/trois_sommets.txt"', (["--complet"], "c\nexemples/trois_sommets.txt\n")),
    ('Le graphe n\'a pas ete charge : "exo.txt", ligne 7', (["--complet"], "c\nexo.txt\n")),
    ('Le graphe n\'a pas ete charge : "exo.txt", fin du fichier', (["--complet"], "c\nexo.txt\n", "exo_coupe.txt")),
    ("Nombre de sommets : 3", (["--complet", "exemples/trois_sommets.txt"], "a\n")),
    ('Graphe sauvegarde dans "g.txt"', (["--complet", "exemples/trois_sommets.txt"], "s\ng.txt\ns\ng.dot\ns\nlien.txt\n")),
    ("Distance de 0 a 0 : 0 (0)", (["--complet", "quatre.txt"], "l\n0\n\n")),
    ("Circuit de poids negatif atteint depuis 0", (["--complet", "negatif.txt"], "l\n0\n\n")),
    ("Distances entre toutes les paires", (["--complet", "exemples/sept_sommets.txt"], "d\n")),
    ("Etape 0 1 2 3 4 5 6", (["--complet", "exemples/sept_sommets.txt"], "l\n0\n\ne\n")),
    ("3 0 1 4 1 2 7 -1", "exemples/trois_sommets.txt"),  # le fichier d'exemple lui-meme
    ("ex=", None),
    # Une session au clavier : les touches tapees y sont melees a la sortie.
    ("$ graphe --complet $ex/trois_sommets.txt", None),
    ("printf", None),
]


def blocs(manuel):
    with open(manuel, encoding="ascii") as f:
        texte = f.read()
    for m in re.finditer(r"^\.EX\n(.*?)^\.EE\n", texte, re.M | re.S):
        bloc = m.group(1).replace("\\-", "-").replace("\\&", "").replace("\\e", "\\")
        yield bloc


def plat(texte):
    return " ".join(texte.split())


def main():
    manuel, exemples = sys.argv[1], sys.argv[2]
    commande = sys.argv[3:-1] + [os.path.abspath(sys.argv[-1])]
    dossier = tempfile.mkdtemp(prefix="graphe-manuel-")
    fautes = []
    try:
        shutil.copytree(exemples, os.path.join(dossier, "exemples"))
        os.symlink("cible.txt", os.path.join(dossier, "lien.txt"))
        for bloc in blocs(manuel):
            texte = plat(bloc)
            rejeu = [r for debut, r in REJEUX if texte.startswith(debut)]
            if not rejeu:
                fautes.append("exemple sans rejeu : %r" % texte[:80])
                continue
            if rejeu[0] is None:
                continue
            if isinstance(rejeu[0], str):
                with open(os.path.join(dossier, rejeu[0])) as f:
                    if plat(f.read()) != texte:
                        fautes.append("exemple %r : %s n'est pas ainsi" % (texte[:50], rejeu[0]))
                continue
            arguments, entree = rejeu[0][0], rejeu[0][1]
            for nom, contenu in FICHIERS.items():
                with open(os.path.join(dossier, nom), "w") as f:
                    f.write(contenu)
            if len(rejeu[0]) > 2:
                shutil.copy(os.path.join(dossier, rejeu[0][2]), os.path.join(dossier, "exo.txt"))
            for nom in ("g.txt", "g.dot", "cible.txt"):
                if os.path.exists(os.path.join(dossier, nom)):
                    os.unlink(os.path.join(dossier, nom))
            sortie = subprocess.run(commande + arguments, cwd=dossier, input=entree.encode(), capture_output=True,
                                    timeout=60).stdout.decode("ascii", "replace")
            sortie = plat(sortie)
            position = 0
            morceaux = [plat(m) for m in bloc.split("...")]
            if texte.startswith("Graphe sauvegarde"):
                morceaux = ["Graphe sauvegarde" + m for m in texte.split("Graphe sauvegarde")[1:]]
            for morceau in (m.strip() for m in morceaux):
                trouve = sortie.find(morceau, position) if morceau else position
                if trouve < 0:
                    fautes.append("exemple %r : le programme n'ecrit pas %r" % (texte[:50], morceau[:120]))
                    break
                position = trouve + len(morceau)
            en_faute = fautes and fautes[-1].startswith("exemple %r" % texte[:50])
            print("%-60s %s" % (texte[:60], "FAUTE" if en_faute else "ok"))
    finally:
        shutil.rmtree(dossier, ignore_errors=True)
    for faute in fautes:
        print("FAUTE :", faute)
    return 1 if fautes else 0


if __name__ == "__main__":
    sys.exit(main())
