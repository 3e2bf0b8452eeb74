#!/usr/bin/env python3
"""Le programme Windows dans une console : wine, lance dans un pseudo-terminal de l'hote,
lui donne une console, que le programme lit par ReadConsoleW. Chaque reponse est tapee,
avec Entree, une fois sa question visible ; les noms de fichier tapes (un accentue, un
simple) doivent se charger sans message. Puis la console est fermee sous le programme
qui attend une reponse : c'est une lecture en echec, et non une fin de l'entree (statut
1 et sa ligne sur la sortie d'erreur).

Usage : console_wine.py COMMANDE_DE_WINE... GRAPHE.EXE
"""
import os
import pty
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import tty

from textes_du_dialogue import TEXTES, ligne

DELAI = 60  # secondes par question : un wine froid est lent a demarrer


def texte_visible(octets):
    """Le texte de la console sans ses commandes de terminal ni ses blancs : wine redessine
    l'ecran, et remplace souvent une espace par un deplacement du curseur."""
    texte = re.sub(rb"\x1b\[[0-9;?]*[A-Za-z]", b"", octets).decode("utf-8", "replace")
    return re.sub(r"\s", "", texte)


def main():
    wine, programme = sys.argv[1:-1], sys.argv[-1]
    dossier = tempfile.mkdtemp(prefix="graphe-console-")
    maitre = None
    processus = None
    try:
        fichiers = {
            "\u00e9t\u00e9.txt": "2\n0 1 4\n-1\n",
            "g.txt": "3\n0 1 4\n1 2 7\n-1\n",
            "d\u00e9faut.txt": "3\n0 1 4\n1 250 7\n-1\n",
        }
        for nom, contenu in fichiers.items():
            with open(os.path.join(dossier, nom), "w", encoding="utf-8") as f:
                f.write(contenu)
        chemin_erreur = os.path.join(dossier, "erreur-standard")
        erreur = open(chemin_erreur, "wb")
        maitre, esclave = pty.openpty()
        # Brut d'emblee : une touche tapee avant que wine ne regle le terminal arrive telle
        # quelle (Entree reste \r, sans echo de l'hote).
        tty.setraw(esclave)
        processus = subprocess.Popen(wine + [programme], cwd=dossier, stdin=esclave, stdout=esclave,
                                     stderr=erreur, start_new_session=True)
        os.close(esclave)
        erreur.close()
        recu = bytearray()

        def attend(motif, fois):
            """Lit la console jusqu'a voir motif fois fois ; faux au-dela du delai."""
            limite = time.monotonic() + DELAI
            while texte_visible(bytes(recu)).count(motif) < fois:
                reste = limite - time.monotonic()
                if reste <= 0:
                    return False
                prets, _, _ = select.select([maitre], [], [], min(reste, 0.5))
                if prets:
                    try:
                        morceau = os.read(maitre, 65536)
                    except OSError:
                        return False
                    if not morceau:
                        return False
                    recu.extend(morceau)
            return True

        def sans_blancs(texte):
            return re.sub(r"\s", "", texte)

        MENU, QUESTION = sans_blancs(ligne("ECRAN_MENU", -1)), sans_blancs(ligne("QUESTION_FICHIER"))
        # Nom tape, et ce que le programme doit en dire (rien : charge sans message).
        saisies = [
            ("\u00e9t\u00e9.txt", ""),
            ("g.txt", ""),
            ("d\u00e9faut.txt", sans_blancs(TEXTES["PAS_CHARGE"] + "ligne 3, sommet 250 hors de 0 a 99.")),
            ("absent.txt", sans_blancs(TEXTES["INTROUVABLE"])),
        ]
        fautes = []
        if not attend(MENU, 1):
            fautes.append("pas de menu au lancement")
        for k, (nom, message) in enumerate(saisies, start=1):
            if fautes:
                break
            os.write(maitre, b"c\r")
            if not attend(QUESTION, k):
                fautes.append("pas de question apres c (saisie %d)" % k)
                break
            os.write(maitre, nom.encode("utf-8") + b"\r")
            if not attend(MENU, k + 1):
                fautes.append("pas de menu apres %s" % nom)
                break
            # Entre la question et le menu suivant : l'echo du nom tape, puis le message.
            texte = texte_visible(bytes(recu))
            debut = texte.rfind(QUESTION) + len(QUESTION)
            entre = texte[debut:texte.find("***Menuprincipal***", debut)]
            if entre != nom + message:
                fautes.append("apres %s : %r au lieu de %r" % (nom, entre, nom + message))
        if not fautes:
            os.close(maitre)
            maitre = None
            try:
                statut = processus.wait(timeout=DELAI)
                with open(chemin_erreur, "rb") as f:
                    ecrit = f.read()
                attendu = b"graphe : lecture impossible sur l'entree standard.\r\n"
                if statut != 1 or ecrit != attendu:
                    fautes.append("console fermee : statut %d, sortie d'erreur %r" % (statut, ecrit))
            except subprocess.TimeoutExpired:
                fautes.append("console fermee : le programme ne s'arrete pas")
        if fautes:
            print("Console : " + " ; ".join(fautes))
            print("Recu :", bytes(recu))
            return 1
        print("Console : %d noms tapes, deux charges sans message, un refuse, un introuvable ;"
              " console fermee : statut 1 et sa ligne." % len(saisies))
        return 0
    finally:
        if processus is not None:
            try:
                os.killpg(processus.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            processus.wait()
        if maitre is not None:
            os.close(maitre)
        shutil.rmtree(dossier, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
