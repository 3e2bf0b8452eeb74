"""Les textes du dialogue que les tests attendent, lus dans aides/aides.h, leur seul
endroit : chaque constante `const std::string NOM = "..." "...";` de ce fichier, ses
litteraux mis bout a bout."""
import ast
import os
import re

_AIDES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "aides", "aides.h")


def _lit():
    with open(_AIDES, encoding="ascii") as f:
        texte = f.read()
    textes = {}
    for m in re.finditer(r'^const std::string ([A-Z_]+) =((?:\s*"(?:[^"\\]|\\.)*")+);', texte, re.M):
        # Les echappements de ces textes (\n, \t, \", \\) s'ecrivent de meme en Python.
        textes[m.group(1)] = "".join(ast.literal_eval(l) for l in re.findall(r'"(?:[^"\\]|\\.)*"', m.group(2)))
    return textes


TEXTES = _lit()


def ligne(nom, rang=0):
    """La ligne non blanche numero rang (-1 : la derniere) du texte nom, sans ses blancs
    autour : ce qu'un ecran en montre."""
    return [l.strip() for l in TEXTES[nom].splitlines() if l.strip()][rang]
