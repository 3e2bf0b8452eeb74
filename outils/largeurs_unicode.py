#!/usr/bin/env python3
"""Ecrit src/commun/largeurs_unicode.h, les plages de colonnes des points de code, depuis la base
de caracteres Unicode (UCD) que Debian installe (paquet unicode-data) :
- sans chasse (0 colonne) : categories generales Mn, Me et Cf, sauf U+00AD (le trait
  d'union conditionnel) et les marques de concatenation prefixees (PropList.txt), que
  les terminaux dessinent ; et les voyelles et consonnes finales du hangeul conjoint
  (U+1160-11FF, U+D7B0-D7FF) ;
- larges (2 colonnes) : East_Asian_Width W ou F, avec les blocs que le fichier donne W
  par defaut pour leurs points non attribues ;
- invisibles (echappes) : categorie Cf, sauf U+00AD, les marques prefixees, et U+200C et
  U+200D (qui lient ou delient les lettres et les emojis qu'ils separent) ; et les
  separateurs de ligne et de paragraphe (Zl, Zp). Un nom qui en porte ne se lit pas tel
  qu'il est : espaces sans chasse, commandes de sens d'ecriture, U+FEFF, etiquettes.
Les caracteres de commande (C0, DEL, C1) sont juges a part, dans utf8.cpp.

Usage : largeurs_unicode.py [DOSSIER_UCD] > src/commun/largeurs_unicode.h
        largeurs_unicode.py --verifie [DOSSIER_UCD] : compare au fichier du depot.
"""
import os
import re
import sys

DEFAUT_W = [(0x3400, 0x4DBF), (0x4E00, 0x9FFF), (0xF900, 0xFAFF), (0x20000, 0x2FFFD), (0x30000, 0x3FFFD)]
HANGEUL_CONJOINT = [(0x1160, 0x11FF), (0xD7B0, 0xD7FF)]
# Antiliant et liant sans chasse : ils changent le dessin de ce qui les entoure.
LIANTS = (0x200C, 0x200D)


def plages(points):
    resultat = []
    for p in sorted(points):
        if resultat and resultat[-1][1] == p - 1:
            resultat[-1][1] = p
        else:
            resultat.append([p, p])
    return resultat


def lit(ucd):
    version = None
    larges = set()
    for a, b in DEFAUT_W:
        larges.update(range(a, b + 1))
    with open(os.path.join(ucd, "EastAsianWidth.txt"), encoding="utf-8") as f:
        for ligne in f:
            m = re.match(r"# EastAsianWidth-(\d+\.\d+\.\d+)\.txt", ligne)
            if m:
                version = m.group(1)
            ligne = ligne.split("#")[0].strip()
            if not ligne:
                continue
            champ, valeur = [c.strip() for c in ligne.split(";")]
            a, _, b = champ.partition("..")
            points = range(int(a, 16), int(b or a, 16) + 1)
            if valeur in ("W", "F"):
                larges.update(points)
            else:
                larges.difference_update(points)
    sans_chasse = set()
    invisibles = set()
    with open(os.path.join(ucd, "UnicodeData.txt"), encoding="utf-8") as f:
        debut = None
        for ligne in f:
            champs = ligne.split(";")
            point, nom, categorie = int(champs[0], 16), champs[1], champs[2]
            # Une plage s'ecrit en deux lignes, <..., First> et <..., Last>.
            if nom.endswith(", First>"):
                debut = point
                continue
            points = range(debut, point + 1) if nom.endswith(", Last>") else [point]
            debut = None
            if categorie in ("Mn", "Me", "Cf") and point != 0x00AD:
                sans_chasse.update(points)
            if (categorie == "Cf" and point not in LIANTS and point != 0x00AD) or categorie in ("Zl", "Zp"):
                invisibles.update(points)
    with open(os.path.join(ucd, "PropList.txt"), encoding="utf-8") as f:
        for ligne in f:
            ligne = ligne.split("#")[0].strip()
            if not ligne or ligne.split(";")[1].strip() != "Prepended_Concatenation_Mark":
                continue
            a, _, b = ligne.split(";")[0].strip().partition("..")
            sans_chasse.difference_update(range(int(a, 16), int(b or a, 16) + 1))
            invisibles.difference_update(range(int(a, 16), int(b or a, 16) + 1))
    for a, b in HANGEUL_CONJOINT:
        sans_chasse.update(range(a, b + 1))
    larges -= sans_chasse
    sans_chasse -= invisibles
    return version, plages(sans_chasse), plages(larges), plages(invisibles)


def texte(ucd):
    version, sans_chasse, larges, invisibles = lit(ucd)
    sortie = ["// Genere par outils/largeurs_unicode.py depuis la base de caracteres Unicode %s" % version,
              "// (paquet Debian unicode-data) : ne pas modifier a la main.",
              "#ifndef GRAPHE_LARGEURS_UNICODE_H", "#define GRAPHE_LARGEURS_UNICODE_H", "",
              "#include <cstdint>", "", "struct Plage {", "    std::uint32_t debut, fin;", "};", "",
              'constexpr const char* VERSION_UNICODE = "%s";' % version, ""]
    for nom, liste, sens in (("SANS_CHASSE", sans_chasse, "0 colonne : Mn, Me, U+200C et U+200D, hangeul conjoint"),
                             ("LARGES", larges, "2 colonnes : East_Asian_Width W ou F"),
                             ("INVISIBLES", invisibles, "echappes : Cf (sauf U+00AD, les marques prefixees, U+200C et U+200D), Zl, Zp")):
        sortie.append("// Triees, sans chevauchement ; %s." % sens)
        sortie.append("constexpr Plage %s[] = {" % nom)
        for i in range(0, len(liste), 4):
            sortie.append("    " + " ".join("{0x%04X, 0x%04X}," % (a, b) for a, b in liste[i:i + 4]))
        sortie.append("};")
        sortie.append("")
    sortie.append("#endif")
    return "\n".join(sortie) + "\n"


def main():
    arguments = sys.argv[1:]
    verifie = arguments[:1] == ["--verifie"]
    if verifie:
        arguments = arguments[1:]
    ucd = arguments[0] if arguments else "/usr/share/unicode"
    produit = texte(ucd)
    if not verifie:
        sys.stdout.write(produit)
        return 0
    depot = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "commun", "largeurs_unicode.h")
    with open(depot, encoding="utf-8") as f:
        if f.read() != produit:
            print("src/commun/largeurs_unicode.h n'est pas ce que le script produit depuis %s" % ucd)
            return 1
    print("src/commun/largeurs_unicode.h : a jour")
    return 0


if __name__ == "__main__":
    sys.exit(main())
