#!/usr/bin/env python3
"""Chaque exemple de la page de manuel (un bloc .EX ... .EE), rejoue sur le programme
construit. Un bloc qui montre ce que le programme ecrit : ses lignes, blancs ramenes a
une espace, se retrouvent dans la sortie, dans l'ordre, "..." valant ce que l'exemple
abrege ; une session au clavier ("$ graphe ...") est lancee comme elle est ecrite, ses
lignes tapees donnees en entree et retirees de ce qui est attendu. Un bloc de commandes
du shell est lance tel quel (graphe et $ex sont le programme construit et ses
exemples) : chaque commande reussit et le programme n'y ecrit aucun refus. Seul un bloc
qui ne montre ni sortie ni commande a lancer est laisse, et le test le dit. Un bloc que
le test ne connait pas le fait echouer : un exemple ajoute au manuel est ajoute ici.

Usage : exemples_du_manuel.py MANUEL EXEMPLES [EMULATEUR...] GRAPHE
"""
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

# Les fichiers que les exemples nomment sans les montrer, tels que le texte du manuel
# les decrit.
FICHIERS = {
    # Six sommets numerotes de 1 a 6, le sommet 6 a la ligne 7.
    "exo.txt": "6\n1 2 3\n2 3 4\n3 4 5\n4 5 6\n5 0 7\n6 1 8\n-1\n",
    # La ligne 3 tient deux nombres, et le -1 final manque.
    "exo_coupe.txt": "6\n1 2 3\n4 5\n",
    # Quatre sommets aux arcs 0 1 4 et 1 2 7.
    "quatre.txt": "4\n0 1 4\n1 2 7\n-1\n",
    # Un circuit 1 -> 2 -> 1 de poids -2 atteint depuis 0, et un arc 0 -> 3 de -7.
    "negatif.txt": "4\n0 1 1\n1 2 1\n2 1 -3\n0 3 -7\n-1\n",
    # Les arcs S A 1, S B 1, A T 1, B T 1, S C 2, C T 0, T U 3 et A U 4.
    "egalites.txt": "6\nS A 1\nS B 1\nA T 1\nB T 1\nS C 2\nC T 0\nT U 3\nA U 4\n-1\n",
}

# Le debut de chaque bloc, et comment le rejouer : les arguments, l'entree, et s'il le
# faut le fichier a mettre sous le nom exo.txt ; SESSION et les lignes tapees ; SHELL ;
# le nom d'un fichier d'exemple que le bloc montre ; LAISSE et pourquoi. Un bloc de
# messages que le menu separe est coupe a chaque "Graphe sauvegarde".
SESSION, SHELL, LAISSE = "session", "shell", "laisse"
REJEUX = [
    ("*** Menu principal ***", (["--complet"], "")),
    ('Graphe charge de "exemples/trois_sommets.txt"', (["--complet"], "c\nexemples/trois_sommets.txt\n")),
    ('Le graphe n\'a pas ete charge : "exo.txt", ligne 7', (["--complet"], "c\nexo.txt\n")),
    ('Le graphe n\'a pas ete charge : "exo.txt", fin du fichier', (["--complet"], "c\nexo.txt\n", "exo_coupe.txt")),
    ('Graphe de "exemples/trois_sommets.txt", oriente.', (["--complet", "exemples/trois_sommets.txt"], "a\n")),
    ('Graphe sauvegarde dans "g.txt"', (["--complet", "exemples/trois_sommets.txt"], "s\ng.txt\ns\ng.dot\ns\nlien.txt\n")),
    ("Distance de 0 a 0 : 0 (0)", (["--complet", "quatre.txt"], "l\n0\n\n")),
    ("Plus courts chemins par Bellman-Ford", (["--complet", "negatif.txt"], "l\n0\n\n")),
    ("Distances entre toutes les paires", (["--complet", "exemples/sept_sommets.txt"], "d\n")),
    ("Etape 0 1 2 3 4 5 6", (["--complet", "exemples/sept_sommets.txt"], "l\n0\n\ne\n")),
    ("3 0 1 4 1 2 7 -1", "exemples/trois_sommets.txt"),  # le fichier d'exemple lui-meme
    ("7 A B 4 A C 2", "exemples/lettres.txt"),
    ("4 Paris Orleans Tours Le_Mans", "exemples/villes.txt"),
    ("Distance de S a U : 5", (["--complet", "egalites.txt"], "l\nS\nU\n")),
    ("Distance de A a G : 13", (["--complet", "exemples/lettres.txt"], "l\nA\nG\n")),
    ("ex=", (LAISSE, "une affectation du shell, que les blocs de commandes font eux-memes")),
    ("$ graphe --complet $ex/trois_sommets.txt", (SESSION, ["l", "0", "", "q"])),
    ("$ graphe --complet exemples/trois_sommets.txt", (SESSION, ["l", "0", "2", "q"])),
    ("printf", (SHELL,)),
]

# Ce que le programme ecrit quand une commande n'a pas fait ce que l'exemple promet.
REFUS = ("invalide", "n'a pas ete", "introuvable", "Usage")

# Le dossier des exemples tel que le paquet l'installe, cite dans les sorties montrees.
EXEMPLES_INSTALLES = "/usr/share/doc/graphe/exemples"


def blocs(manuel):
    with open(manuel, encoding="ascii") as f:
        texte = f.read()
    for m in re.finditer(r"^\.EX\n(.*?)^\.EE\n", texte, re.M | re.S):
        bloc = m.group(1).replace("\\-", "-").replace("\\&", "").replace("\\e", "\\")
        yield bloc


def plat(texte):
    return " ".join(texte.split())


def suit(sortie, morceaux):
    """Le premier morceau que la sortie n'ecrit pas, dans l'ordre ; None si tous y sont."""
    position = 0
    for morceau in (m.strip() for m in morceaux):
        trouve = sortie.find(morceau, position) if morceau else position
        if trouve < 0:
            return morceau
        position = trouve + len(morceau)
    return None


def session(bloc, tapees, commande, dossier, ex):
    """La session au clavier du bloc : sa commande lancee, les lignes tapees en entree ;
    rend la faute, ou ""."""
    lignes = bloc.splitlines()
    arguments = shlex.split(lignes[0].lstrip("$ ").replace("$ex", ex))
    if arguments[0] != "graphe":
        return "la session ne lance pas graphe : %r" % lignes[0]
    attendues, reste = [], [t for t in tapees if t]
    for ligne in lignes[1:]:
        if reste and ligne.strip() == reste[0]:
            reste.pop(0)
        else:
            attendues.append(ligne.replace(EXEMPLES_INSTALLES, ex))
    if reste:
        return "les lignes tapees %r ne sont pas dans la session" % reste
    sortie = subprocess.run(commande + arguments[1:], cwd=dossier, input="".join(t + "\n" for t in tapees).encode(),
                            capture_output=True, timeout=60).stdout.decode("ascii", "replace")
    manque = suit(plat(sortie), [plat(m) for m in "\n".join(attendues).split("...")])
    return "" if manque is None else "le programme n'ecrit pas %r" % manque[:120]


def commandes_du_shell(bloc, commande, dossier, ex):
    """Les commandes du bloc, lancees par bash dans un dossier neuf, graphe etant le
    programme construit ; rend la faute, ou "" (ou None si Graphviz manque hors CI)."""
    if re.search(r"^dot ", bloc, re.M) and shutil.which("dot") is None:
        if os.environ.get("CI") == "true":
            return "dot introuvable : la voie l'attend (.ci/paquets)"
        return None
    travail = tempfile.mkdtemp(dir=dossier)
    outils = os.path.join(dossier, "outils")
    os.makedirs(outils, exist_ok=True)
    with open(os.path.join(outils, "graphe"), "w") as f:
        f.write("#!/bin/sh\nexec %s \"$@\"\n" % " ".join(shlex.quote(c) for c in commande))
    os.chmod(os.path.join(outils, "graphe"), 0o755)
    environnement = dict(os.environ, ex=ex, PATH=outils + os.pathsep + os.environ.get("PATH", ""))
    fait = subprocess.run(["bash", "-c", "set -eu -o pipefail\n" + bloc], cwd=travail, env=environnement,
                          stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
    sortie = fait.stdout.decode("ascii", "replace")
    if fait.returncode != 0:
        return "statut %d ; %s" % (fait.returncode, fait.stderr.decode("utf-8", "replace").strip()[:200])
    refus = [l.strip() for l in sortie.splitlines() if any(r in l for r in REFUS)]
    if refus:
        return "le programme refuse : %r" % refus[0]
    # Un fichier qu'une commande ecrit (> nom ou la reponse a une sauvegarde) existe et
    # n'est pas vide.
    for nom in re.findall(r"> *([\w.]+)", bloc) + re.findall(r"\\n([\w]+\.(?:dot|txt))\\n", bloc):
        if not os.path.isfile(os.path.join(travail, nom)) or os.path.getsize(os.path.join(travail, nom)) == 0:
            return "%s n'est pas ecrit" % nom
    return ""


def main():
    manuel, exemples = sys.argv[1], sys.argv[2]
    commande = sys.argv[3:-1] + [os.path.abspath(sys.argv[-1])]
    dossier = tempfile.mkdtemp(prefix="graphe-manuel-")
    fautes = []
    try:
        shutil.copytree(exemples, os.path.join(dossier, "exemples"))
        ex = os.path.join(dossier, "exemples")
        os.symlink("cible.txt", os.path.join(dossier, "lien.txt"))
        for bloc in blocs(manuel):
            texte = plat(bloc)
            rejeu = [r for debut, r in REJEUX if texte.startswith(debut)]
            if not rejeu:
                fautes.append("exemple sans rejeu : %r" % texte[:80])
                continue
            rejeu = rejeu[0]
            faute = ""
            if isinstance(rejeu, str):
                with open(os.path.join(dossier, rejeu)) as f:
                    if plat(f.read()) != texte:
                        faute = "%s n'est pas ainsi" % rejeu
            elif rejeu[0] == LAISSE:
                print("%-60s laisse : %s" % (texte[:60], rejeu[1]))
                continue
            elif rejeu[0] == SESSION:
                faute = session(bloc, rejeu[1], commande, dossier, ex)
            elif rejeu[0] == SHELL:
                faute = commandes_du_shell(bloc, commande, dossier, ex)
                if faute is None:
                    print("%-60s saute : dot introuvable" % texte[:60])
                    continue
            else:
                arguments, entree = rejeu[0], rejeu[1]
                for nom, contenu in FICHIERS.items():
                    with open(os.path.join(dossier, nom), "w") as f:
                        f.write(contenu)
                if len(rejeu) > 2:
                    shutil.copy(os.path.join(dossier, rejeu[2]), os.path.join(dossier, "exo.txt"))
                for nom in ("g.txt", "g.dot", "cible.txt"):
                    if os.path.exists(os.path.join(dossier, nom)):
                        os.unlink(os.path.join(dossier, nom))
                sortie = subprocess.run(commande + arguments, cwd=dossier, input=entree.encode(), capture_output=True,
                                        timeout=60).stdout.decode("ascii", "replace")
                morceaux = [plat(m) for m in bloc.split("...")]
                if texte.startswith("Graphe sauvegarde"):
                    morceaux = ["Graphe sauvegarde" + m for m in texte.split("Graphe sauvegarde")[1:]]
                manque = suit(plat(sortie), morceaux)
                if manque is not None:
                    faute = "le programme n'ecrit pas %r" % manque[:120]
            if faute:
                fautes.append("exemple %r : %s" % (texte[:50], faute))
            print("%-60s %s" % (texte[:60], "FAUTE" if faute else "ok"))
    finally:
        shutil.rmtree(dossier, ignore_errors=True)
    for faute in fautes:
        print("FAUTE :", faute)
    return 1 if fautes else 0


if __name__ == "__main__":
    sys.exit(main())
