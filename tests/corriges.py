#!/usr/bin/env python3
"""Les corriges que S ecrit sous un nom en .md et en .tex, pour quelques graphes et ce
qui y a ete calcule : le Markdown lu par la bibliotheque markdown (ses tableaux trouves,
chaque case egale a ce que le programme a repondu a l'ecran, ou a ce qu'en deduit une
reference ecrite ici), le LaTeX compile par pdflatex.

Usage : corriges.py PDFLATEX [EMULATEUR...] GRAPHE
"""
import html.parser
import math
import os
import re
import subprocess
import sys
import tempfile

import markdown

MENU = "*** Menu principal ***"


class Tableaux(html.parser.HTMLParser):
    """Les tableaux d'une page HTML, chacun une liste de lignes (la tete comprise), et le
    titre qui le precede ; de meme, les listes et leurs elements."""

    def __init__(self):
        super().__init__()
        self.tableaux, self.listes, self.titres, self.titre, self.dans_titre, self.case = [], [], [], "", False, None

    def handle_starttag(self, balise, attributs):
        if balise in ("h1", "h2", "h3", "h4"):
            self.dans_titre, self.titre = True, ""
        elif balise == "table":
            self.tableaux.append((self.titre, []))
        elif balise == "tr":
            self.tableaux[-1][1].append([])
        elif balise in ("td", "th", "li"):
            self.case = ""
        elif balise == "ul":
            self.listes.append((self.titre, []))

    def handle_endtag(self, balise):
        if balise in ("h1", "h2", "h3", "h4"):
            self.dans_titre = False
            self.titres.append(self.titre)
        elif balise in ("td", "th"):
            self.tableaux[-1][1][-1].append(self.case.strip())
            self.case = None
        elif balise == "li":
            self.listes[-1][1].append(self.case.strip())
            self.case = None

    def handle_data(self, texte):
        if self.case is not None:
            self.case += texte
        elif self.dans_titre:
            self.titre += texte


def tableaux_du_markdown(texte):
    lecteur = Tableaux()
    lecteur.feed(markdown.markdown(texte, extensions=["tables"]))
    return lecteur.tableaux, lecteur.listes, lecteur.titres


def arcs_du_fichier(texte, non_oriente):
    """Les triplets du fichier (apres la liste des noms s'il y en a une), tels qu'ecrits,
    sans doublon."""
    lignes = texte.split("\n")[1:]
    arcs = []
    for ligne in lignes:
        mots = ligne.split()
        if mots == ["-1"]:
            break
        if len(mots) == 3 and re.fullmatch(r"-?\d+", mots[2]):
            a, b, p = mots
            if non_oriente:  # une arete, de son plus petit sommet (un fichier numerote)
                a, b = sorted((a, b), key=int)
            arcs.append((a, b, p))
    return sorted(set(arcs))


def grille_de_l_ecran(ecran, titre):
    """Les lignes de la grille qui suit la ligne commencant par titre, mots separes."""
    lignes = ecran.split("\n")
    debut = next((k for k, l in enumerate(lignes) if l.startswith(titre)), None)
    if debut is None:
        return [[titre, "absent de l ecran"]]
    grille = []
    for ligne in lignes[debut + 1:]:
        if not ligne.strip() or ligne.startswith(("Predecesseurs", "Arrivee ", " \t")):
            break
        grille.append(ligne.split())
    return grille


def nombre(case):
    case = case.rstrip("*")
    return math.inf if case == "-" else -math.inf if case == "-inf" else int(case)


def verifie(nom, fichier, texte, touches, options, commande, dossier, pdflatex):
    fautes = []
    chemin = os.path.join(dossier, fichier)
    with open(chemin, "w", encoding="utf-8") as f:
        f.write(texte)
    for sortie in ("corrige.md", "corrige.tex"):
        if os.path.exists(os.path.join(dossier, sortie)):
            os.unlink(os.path.join(dossier, sortie))
    entree = "c\n%s\n%ss\ncorrige.md\ns\ncorrige.tex\nq\n" % (fichier, touches)
    fait = subprocess.run(commande + ["--complet"] + options, cwd=dossier, input=entree.encode(), capture_output=True,
                          timeout=120)
    ecran = fait.stdout.decode("utf-8").replace("\r\n", "\n")  # Windows : CRLF
    if fait.returncode != 0 or ecran.count("Graphe sauvegarde dans") != 2:
        return ["%s : statut %d ; %s" % (nom, fait.returncode, ecran[-500:])]
    with open(os.path.join(dossier, "corrige.md"), encoding="utf-8") as f:
        tableaux, listes, titres = tableaux_du_markdown(f.read())
    if not titres or titres[0] != 'Corrige : graphe de "%s"' % fichier:
        fautes.append("%s : le titre %r" % (nom, titres[:1]))
    par_titre = {}
    for titre, lignes in tableaux:
        par_titre.setdefault(lignes[0][0], []).append(lignes)

    # Les arcs : ceux du fichier.
    arcs = par_titre.get("Depart", par_titre.get("Sommet"))
    lus = sorted(tuple(l) for l in arcs[0][1:]) if arcs else []
    if lus != arcs_du_fichier(texte, "--non-oriente" in options):
        fautes.append("%s : les arcs %r" % (nom, arcs))

    # L : chaque ligne dite a l'ecran.
    dites = re.findall(r"^Distance de \S+ a (\S+) : (.*)$", ecran, re.M)
    if dites:
        attendues = []
        for arrivee, reponse in dites:
            m = re.fullmatch(r"(-?\d+) \((.*)\)", reponse)
            attendues.append([arrivee, m.group(1), m.group(2)] if m else
                             [arrivee] + (["aucun chemin", ""] if reponse == "aucun chemin" else
                                          ["pas de plus court chemin", "(circuit de poids negatif)"]))
        if par_titre.get("Arrivee", [[None]])[0][1:] != attendues:
            fautes.append("%s : L %r au lieu de %r" % (nom, par_titre.get("Arrivee"), attendues))
        # Les etapes de Dijkstra : la grille de E a l'ecran, case pour case.
        if "Etape" in par_titre and "\nEtape " in ecran and "Etapes de Dijkstra" in ecran:
            grille = grille_de_l_ecran(ecran, "Etapes de Dijkstra")[1:]
            lignes = [[l[0]] + l[2:] for l in par_titre["Etape"][0][1:]]
            if lignes != grille:
                fautes.append("%s : etapes %r au lieu de %r" % (nom, lignes, grille))

    # D : la grille des distances et celle des predecesseurs de l'ecran ; les etapes de
    # Floyd-Warshall menent a D, chacune marquant exactement les cases qu'elle abaisse.
    if "\nDistances entre toutes les paires (" in ecran:
        for coin, titre in (("D", "Distances entre toutes les paires"), ("P", "Predecesseurs")):
            grille = grille_de_l_ecran(ecran, titre)
            if par_titre.get(coin, [None])[0] != [[coin] + grille[0]] + grille[1:]:
                fautes.append("%s : %s %r au lieu de %r" % (nom, coin, par_titre.get(coin), grille))
        etapes = sorted((l for c, ls in par_titre.items() if c.startswith("D(") for l in ls), key=lambda t: int(t[0][0][2:-1]))
        n = len(par_titre["D"][0]) - 1
        if (len(etapes) > 0) != (n <= 10):
            fautes.append("%s : %d matrices d'etapes pour %d sommets" % (nom, len(etapes), n))
        # Chaque raison : d(i,j) : d(i,k) + d(k,j) = a + b = s < t (ou aucun chemin avant),
        # lue dans D(k - 1) et D(k), une par case abaissee.
        raisons = dict((t, l) for t, l in listes if t.startswith("Etape "))
        sommets = par_titre["D"][0][0][1:]
        for avant, apres in zip(etapes, etapes[1:]):
            k = int(apres[0][0][2:-1])
            abaissees = sorted((i, j) for i in range(1, n + 1) for j in range(1, n + 1) if apres[i][j].endswith("*"))
            dites = raisons.get("Etape %d, par %s" % (k, sommets[k - 1]), [])
            lues = []
            for r in dites:
                m = re.fullmatch(r"d\((\S+),(\S+)\) : d\(\S+\) \+ d\(\S+\) = (-?\d+) \+ \(?(-?\d+)\)? = (-?\d+)(?: < (-?\d+)\.|, aucun chemin avant\.)", r)
                if not m:
                    fautes.append("%s : raison %r" % (nom, r))
                    continue
                i, j = sommets.index(m.group(1)) + 1, sommets.index(m.group(2)) + 1
                a, b, somme = int(m.group(3)), int(m.group(4)), int(m.group(5))
                if (a, b) != (nombre(avant[i][k]), nombre(avant[k][j])) or somme != a + b or somme != nombre(apres[i][j]) or \
                        (m.group(6) is not None and int(m.group(6)) != nombre(avant[i][j])) or \
                        (m.group(6) is None and nombre(avant[i][j]) != math.inf):
                    fautes.append("%s : %s, raison %r" % (nom, apres[0][0], r))
                lues.append((i, j))
            if sorted(lues) != abaissees and "-inf" not in ecran:
                fautes.append("%s : %s, raisons de %r pour %r" % (nom, apres[0][0], lues, abaissees))
        if etapes:
            for avant, apres in zip(etapes, etapes[1:]):
                for i in range(1, len(avant)):
                    for j in range(1, len(avant[i])):
                        marquee, baisse = apres[i][j].endswith("*"), nombre(apres[i][j]) < nombre(avant[i][j])
                        if marquee != baisse and "-inf" not in (apres[i][j].rstrip("*"), avant[i][j]):
                            fautes.append("%s : %s, case %d,%d : %s apres %s" % (nom, apres[0][0], i, j, apres[i][j], avant[i][j]))
            final = [[c.rstrip("*") for c in l[1:]] for l in etapes[-1][1:]]
            sans_inf = [[c for c in l[1:]] for l in par_titre["D"][0][1:]]
            if "-inf" not in ecran and final != sans_inf:
                fautes.append("%s : la derniere etape %r n'est pas D %r" % (nom, final, sans_inf))
            if len(etapes) != n + 1:  # D(0) a D(n)
                fautes.append("%s : %d matrices d'etapes pour %d sommets" % (nom, len(etapes), n))

    # Les baisses de Floyd-Warshall en lignes (un grand graphe) : celles de E a l'ecran.
    baisses = re.findall(r"^Etape (\d+), par (\S+) : (d\(.*)\.$", ecran, re.M)
    if baisses:
        ecrites = [(t, l) for t, l in listes if t.startswith("Etape ")]
        dites = [("Etape %s, par %s" % (k, par), re.split(r", (?=d\()", texte)) for k, par, texte in baisses]
        if [e for e in ecrites if e[1]] != dites:
            fautes.append("%s : baisses %r au lieu de %r" % (nom, ecrites[:3], dites[:3]))

    # Le LaTeX : compile par pdflatex, seul.
    compile_ = subprocess.run([pdflatex, "-interaction=nonstopmode", "-halt-on-error", "corrige.tex"], cwd=dossier,
                              stdin=subprocess.DEVNULL, capture_output=True, timeout=300)
    if compile_.returncode != 0 or not os.path.exists(os.path.join(dossier, "corrige.pdf")):
        fautes.append("%s : pdflatex : %s" % (nom, compile_.stdout.decode("utf-8", "replace")[-800:]))
    return fautes


def douze():
    texte = "12\n"
    for i in range(12):
        texte += "%d %d %d\n%d %d %d\n" % (i, (i + 1) % 12, 1 + i % 4, i, (i + 5) % 12, 7)
    return texte + "-1\n"


CAS = [
    # nom, fichier, son texte, les touches apres le chargement, les options
    ("villes, L vers une arrivee, egalites, D", "villes_[1]`v`#.txt",
     "5\nParis Orl\u00e9ans Tours \u0391\u03b8\u03ae\u03bd\u03b1 Le_Mans\nParis Orl\u00e9ans 130\nOrl\u00e9ans Tours 115\n"
     "Paris Le_Mans 210\nLe_Mans Tours 35\nTours \u0391\u03b8\u03ae\u03bd\u03b1 2\n-1\n",
     "l\nParis\nTours\ne\nd\n", []),
    ("Bellman-Ford et circuit negatif, D", "negatif.txt", "4\n0 1 1\n1 2 1\n2 1 -3\n0 3 -7\n-1\n", "l\n0\n\nd\n", []),
    ("poids negatifs sans circuit, L vers tous et E", "sans_circuit.txt",
     "5\n0 1 4\n1 2 -3\n2 3 -2\n0 3 2\n3 4 1\n-1\n", "l\n0\n\ne\nd\n", []),
    ("non oriente, de 1 a n", "un_a_n.txt", "5\n1 2 3\n2 3 4\n3 4 5\n4 5 6\n5 1 7\n3 3 2\n-1\n", "d\nl\n1\n\n", ["--non-oriente"]),
    ("12 sommets : les etapes sans matrices", "douze.txt", douze(), "l\n0\n\nd\ne\n", []),
    ("rien de calcule", "trois.txt", "3\n0 1 4\n1 2 7\n-1\n", "", []),
    ("sans sommet", "zero.txt", "0\n-1\n", "d\n", []),
]

# Un nom de fichier que le titre cite : chaque caractere que le Markdown ou le LaTeX
# lirait autrement. Windows refuse les noms a \ < > * : sous wine, son cas est saute.
CARACTERES_SPECIAUX = ("titre aux caracteres speciaux", "a{b}$c&d%e^f~g<h>i\\j--k*l_[1]`m`!.txt",
                       "3\n0 1 4\n1 2 7\n-1\n", "d\n", [])


def main():
    pdflatex = sys.argv[1]
    commande = sys.argv[2:-1] + [os.path.abspath(sys.argv[-1])]
    fautes = []
    cas = list(CAS)
    if any("wine" in os.path.basename(mot) for mot in commande[:-1]):
        print("saute : %s (Windows refuse ses caracteres)" % CARACTERES_SPECIAUX[0])
    else:
        cas.append(CARACTERES_SPECIAUX)
    with tempfile.TemporaryDirectory(prefix="graphe-corriges-") as dossier:
        for nom, fichier, texte, touches, options in cas:
            fautes += verifie(nom, fichier, texte, touches, options, commande, dossier, pdflatex)
    for faute in fautes:
        print(faute)
    print("%d corriges relus et compiles, %d fautes" % (len(cas), len(fautes)))
    return 1 if fautes else 0


if __name__ == "__main__":
    sys.exit(main())
