#!/usr/bin/env python3
"""Le programme a un terminal : lance dans un pseudo-terminal, il recoit des touches
(fleches, Tab, effacements, historique, Ctrl-D) ; ce qu'il dit ensuite montre la ligne
que le dialogue a recue. Le terminal doit etre remis comme il etait a la fin, et quand
le programme est suspendu par Ctrl-Z, puis repris au premier plan, ou arrete par
Ctrl-C ; un terminal perdu est une lecture en echec.

Usage : terminal_posix.py GRAPHE DOSSIER_DES_EXEMPLES
"""
import fcntl
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import termios
import time

DELAI = 20  # secondes par attente
GAUCHE, DROITE, HAUT = b"\x1b[D", b"\x1b[C", b"\x1b[A"
DEBUT, FIN = b"\x01", b"\x05"
EFFACE, TAB, CTRL_D, CTRL_U, CTRL_Z = b"\x7f", b"\t", b"\x04", b"\x15", b"\x1a"
MENU, QUESTION = "Votre choix ?", "Entrez le nom du fichier :"
INTROUVABLE = "Le fichier est introuvable."

# Chaque rangee : son nom, puis des paires (touches a taper, texte a attendre ensuite) ;
# le texte attendu est compte depuis le debut de la rangee, "n*texte" attend sa n-ieme
# apparition. interdit : ce qui ne doit pas paraitre. A la fin, Ctrl-D au menu et le
# statut 0, ou les touches finales et le statut donnes en quatrieme.
RANGEES = [
    ("fleches puis une lettre", [
        (b"c\r", QUESTION),
        (b"exemples/trois_sommets.tx" + GAUCHE + GAUCHE + DROITE + DROITE + b"t\r", "2*" + MENU),
    ], INTROUVABLE),
    ("Tab complete un nom unique", [
        (b"c\r", QUESTION),
        (b"exemples/se" + TAB + b"\r", "2*" + MENU),
    ], INTROUVABLE),
    ("Tab complete le dossier puis le nom", [
        (b"c\r", QUESTION),
        (b"exe" + TAB + b"se" + TAB + b"\r", "2*" + MENU),
    ], INTROUVABLE),
    ("effacement et debut de ligne", [
        (b"c\r", QUESTION),
        (b"xemples/trois_sommets.txtz" + EFFACE + DEBUT + b"e" + FIN + b"\r", "2*" + MENU),
    ], INTROUVABLE),
    ("Debut, Fin, Suppr, Ctrl-K, Ctrl-W", [
        (b"c\r", QUESTION),
        (b"Xexemples/trois_sommets.txt" + b"\x1b[H" + b"\x1b[3~" + b"\x1b[F" + b" faux" + b"\x17" + b"\x7f"
         + DEBUT + DROITE * 9 + b"\x0b" + b"trois_sommets.txt\r", "2*" + MENU),
    ], INTROUVABLE),
    ("Tab complete jusqu'au debut commun", [
        (b"c\r", QUESTION),
        (b"exemples/t" + TAB + b".txt\r", "2*" + MENU),
    ], INTROUVABLE),
    ("Bas revient vers la ligne en cours", [
        (b"s\r", "Entrer le sommet de depart"),
        (b"5\r", "Sommet=5"),
        (b"s\r", "2*Entrer le sommet de depart"),
        (b"6" + HAUT + b"\x1b[B" + b"\r", "Sommet=6"),
    ], None),
    ("Ctrl-U efface la ligne", [
        (b"c\r", QUESTION),
        (b"faux" + CTRL_U + b"exemples/trois_sommets.txt\r", "2*" + MENU),
    ], INTROUVABLE),
    ("un nom absent est bien recu", [
        (b"c\r", QUESTION),
        (b"exemples/absent" + TAB + b"\r", INTROUVABLE),
    ], None),
    ("Haut rappelle la ligne precedente", [
        (b"s\r", "Entrer le sommet de depart"),
        (b"12\r", "Sommet=12"),
        (b"l\r", "2*Entrer le sommet de depart"),
        (HAUT + HAUT + b"\r", "2*Sommet=12"),
    ], None),
    ("Ctrl-C pendant une ligne arrete le programme par SIGINT", [
        (b"c\r", QUESTION),
    ], None, (b"abc\x03", -signal.SIGINT)),
    ("Entree seule au sommet attend la ligne suivante", [
        (b"s\r", "Entrer le sommet de depart"),
        (b"\r\r  7\r", "Sommet=7"),
    ], None),
]


def visible(octets):
    """Le texte du terminal sans ses commandes."""
    texte = re.sub(rb"\x1b\[[0-9;?]*[A-Za-z]|\x1b[=>]|\x07", b"", octets)
    return texte.decode("utf-8", "replace").replace("\r", "")


def derniere_ligne_affichee(octets):
    """La derniere ligne telle que l'ecran la montre : \r y revient au debut de la ligne."""
    texte = re.sub(rb"\x1b\[[0-9;?]*[A-Za-z]|\x1b[=>]|\x07", b"", octets).decode("utf-8", "replace")
    ligne = []
    colonne = 0
    for c in texte.split("\n")[-1]:
        if c == "\r":
            colonne = 0
            continue
        ligne[colonne:colonne + 1] = [c]
        colonne += 1
    return "".join(ligne)


class Terminal:
    """Un pseudo-terminal dont l'esclave est le terminal de controle de la commande."""

    def __init__(self, commande, dossier):
        self.maitre, self.esclave = os.openpty()
        fcntl.ioctl(self.esclave, termios.TIOCSWINSZ, b"\x18\x00\x50\x00\x00\x00\x00\x00")  # 24 x 80
        self.modes = termios.tcgetattr(self.esclave)
        env = dict(os.environ, TERM="xterm")
        self.processus = subprocess.Popen(
            commande, cwd=dossier, env=env, stdin=self.esclave, stdout=self.esclave, stderr=self.esclave,
            start_new_session=True, preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0))
        self.recu = bytearray()

    def tape(self, octets):
        for octet in octets:  # une touche a la fois, comme au clavier
            os.write(self.maitre, bytes([octet]))
            time.sleep(0.005)

    def attend(self, motif, depuis=0):
        fois = 1
        if re.match(r"^\d+\*", motif):
            fois, motif = int(motif.split("*", 1)[0]), motif.split("*", 1)[1]
        limite = time.monotonic() + DELAI
        while visible(bytes(self.recu[depuis:])).count(motif) < fois:
            reste = limite - time.monotonic()
            if reste <= 0:
                return False
            prets, _, _ = select.select([self.maitre], [], [], min(reste, 0.2))
            if prets:
                try:
                    self.recu.extend(os.read(self.maitre, 65536))
                except OSError:
                    return False
        return True

    def vide(self):
        """Lit ce qui reste a lire, sans attendre plus d'un instant."""
        while select.select([self.maitre], [], [], 0.2)[0]:
            try:
                morceau = os.read(self.maitre, 65536)
            except OSError:
                return
            if not morceau:
                return
            self.recu.extend(morceau)

    def fin(self):
        try:
            return self.processus.wait(timeout=DELAI)
        except subprocess.TimeoutExpired:
            return None

    def ferme(self):
        if self.processus.poll() is None:
            os.killpg(self.processus.pid, signal.SIGKILL)
            self.processus.wait()
        os.close(self.maitre)
        os.close(self.esclave)


def rangee(programme, dossier, etapes, interdit, fin=(CTRL_D, 0)):
    t = Terminal([programme], dossier)
    try:
        if not t.attend(MENU):
            return "pas de menu au lancement"
        for touches, attendu in etapes:
            t.tape(touches)
            if not t.attend(attendu):
                return "apres %r : pas de %r ; recu %r" % (touches, attendu, visible(bytes(t.recu))[-300:])
        touches, attendu = fin
        t.tape(touches)
        statut = t.fin()
        if statut != attendu:
            return "apres %r : statut %r au lieu de %r" % (touches, statut, attendu)
        if interdit and interdit in visible(bytes(t.recu)):
            return "%r est paru" % interdit
        # Comme sans editeur, Ctrl-D ne laisse rien a l'ecran.
        t.vide()
        if touches == CTRL_D and derniere_ligne_affichee(bytes(t.recu)).strip():
            return "Ctrl-D laisse %r a l'ecran" % derniere_ligne_affichee(bytes(t.recu))
        if termios.tcgetattr(t.esclave) != t.modes:
            return "le terminal n'est pas remis comme il etait"
        return ""
    finally:
        t.ferme()


# Un shell minimal qui controle les taches, sans toucher aux modes du terminal : le
# programme dans son propre groupe au premier plan ; suspendu, il ecrit les modes que le
# programme a laisses, puis le reprend au premier plan ; a sa fin, son statut.
SUPERVISEUR = r"""
import os, signal, sys, termios
signal.signal(signal.SIGTTOU, signal.SIG_IGN)
pid = os.fork()
if pid == 0:
    os.setpgid(0, 0)
    os.tcsetpgrp(0, os.getpgrp())
    signal.signal(signal.SIGTTOU, signal.SIG_DFL)
    os.execv(sys.argv[1], sys.argv[1:])
os.setpgid(pid, pid)
os.tcsetpgrp(0, pid)
while True:
    _, statut = os.waitpid(pid, os.WUNTRACED)
    if not os.WIFSTOPPED(statut):
        break
    os.tcsetpgrp(0, os.getpgrp())
    lflag = termios.tcgetattr(0)[3]
    print("SUSPENDU icanon=%d echo=%d" % (bool(lflag & termios.ICANON), bool(lflag & termios.ECHO)), flush=True)
    sys.stdin.readline()  # la ligne "fg"
    os.tcsetpgrp(0, pid)
    os.kill(pid, signal.SIGCONT)
os.tcsetpgrp(0, os.getpgrp())
print("FIN statut=%d" % os.waitstatus_to_exitcode(statut), flush=True)
"""


def suspendu(programme, dossier):
    """Ctrl-Z pendant une lecture, les modes laisses par le programme suspendu, puis fg."""
    t = Terminal([sys.executable, "-c", SUPERVISEUR, programme], dossier)
    try:
        if not t.attend(MENU):
            return "pas de menu"
        t.tape(b"s\r")
        if not t.attend("Entrer le sommet de depart"):
            return "pas de question du sommet"
        t.tape(b"4")
        debut = len(t.recu)
        t.tape(CTRL_Z)
        if not t.attend("SUSPENDU", debut):
            return "Ctrl-Z ne suspend pas le programme"
        if not t.attend("echo=", debut) or "SUSPENDU icanon=1 echo=1" not in visible(bytes(t.recu[debut:])):
            return "programme suspendu : le terminal n'est pas remis comme il etait (%r)" % visible(bytes(t.recu[debut:]))
        t.tape(b"fg\r")
        time.sleep(0.3)
        t.tape(b"2\r")
        if not t.attend("Sommet=42", debut):
            return "apres fg : pas de Sommet=42 ; recu %r" % visible(bytes(t.recu[debut:]))[-300:]
        t.tape(CTRL_D)
        if not t.attend("FIN statut=0", debut):
            return "Ctrl-D au menu : pas de fin au statut 0 ; recu %r" % visible(bytes(t.recu[debut:]))[-300:]
        if termios.tcgetattr(t.esclave) != t.modes:
            return "apres la fin : le terminal n'est pas remis comme il etait"
        return ""
    finally:
        t.ferme()


def perdu(programme, dossier):
    """Le terminal perdu sous le programme qui attend une reponse (le pseudo-terminal
    ferme, sans qu'il en soit le terminal de controle) : une lecture en echec, statut 1."""
    maitre, esclave = os.openpty()
    chemin = os.path.join(dossier, "erreur-standard")
    with open(chemin, "wb") as erreur:
        processus = subprocess.Popen([programme], cwd=dossier, stdin=esclave, stdout=esclave, stderr=erreur,
                                     start_new_session=True)
    os.close(esclave)
    recu = b""
    limite = time.monotonic() + DELAI
    while MENU.encode() not in recu and time.monotonic() < limite:
        if select.select([maitre], [], [], 0.2)[0]:
            recu += os.read(maitre, 65536)
    os.close(maitre)
    try:
        statut = processus.wait(timeout=DELAI)
    except subprocess.TimeoutExpired:
        processus.kill()
        processus.wait()
        return "le programme ne s'arrete pas"
    with open(chemin, "rb") as f:
        ecrit = f.read()
    if statut != 1 or ecrit != b"graphe : lecture impossible sur l'entree standard.\n":
        return "statut %d, sortie d'erreur %r" % (statut, ecrit)
    return ""


def main():
    programme, exemples = os.path.abspath(sys.argv[1]), sys.argv[2]
    dossier = tempfile.mkdtemp(prefix="graphe-terminal-")
    try:
        os.mkdir(os.path.join(dossier, "exemples"))
        for nom in ("trois_sommets.txt", "sept_sommets.txt"):
            shutil.copy(os.path.join(exemples, nom), os.path.join(dossier, "exemples", nom))
        # Deux noms au debut commun "trois_sommets".
        shutil.copy(os.path.join(exemples, "trois_sommets.txt"), os.path.join(dossier, "exemples", "trois_sommets_bis.txt"))
        fautes = []
        for nom, *cas in RANGEES:
            faute = rangee(programme, dossier, *cas)
            if faute:
                fautes.append("%s : %s" % (nom, faute))
        faute = suspendu(programme, dossier)
        if faute:
            fautes.append("Ctrl-Z puis reprise : " + faute)
        faute = perdu(programme, dossier)
        if faute:
            fautes.append("terminal perdu : " + faute)
        if fautes:
            print("\n".join(fautes))
            return 1
        print("Terminal : %d rangees de touches, Ctrl-Z et reprise, terminal perdu ; le terminal remis a chaque fin."
              % len(RANGEES))
        return 0
    finally:
        shutil.rmtree(dossier, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
