#!/usr/bin/env python3
"""Le programme a un terminal : lance dans un pseudo-terminal, il recoit des touches
(fleches, Tab, effacements, historique, Ctrl-D) ; ce qu'il dit ensuite montre la ligne
que le dialogue a recue. Le terminal doit etre remis comme il etait a la fin, et quand
le programme est suspendu par Ctrl-Z, puis repris au premier plan, ou arrete par
Ctrl-C ; un terminal perdu est une lecture en echec. Les noms tapes arrivent octet pour
octet, en UTF-8 comme en Latin-1 ; rien de ce que l'ecran recoit n'est une commande
venue d'un nom.

Usage : terminal_posix.py DOSSIER_DES_EXEMPLES [EMULATEUR...] GRAPHE
"""
import fcntl
import os
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time
import unittest

from textes_du_dialogue import TEXTES, ligne

DELAI = 30  # secondes par attente
GAUCHE, DROITE, HAUT = b"\x1b[D", b"\x1b[C", b"\x1b[A"
DEBUT, FIN = b"\x01", b"\x05"
EFFACE, TAB, CTRL_D, CTRL_U, CTRL_Z = b"\x7f", b"\t", b"\x04", b"\x15", b"\x1a"
MENU, QUESTION = ligne("ECRAN_MENU", -1), ligne("QUESTION_FICHIER")
SOMMET, REMPLACER = ligne("QUESTION_SOMMET"), ligne("QUESTION_REMPLACER")
INTROUVABLE = ligne("INTROUVABLE")
ECHEC_DE_LECTURE = TEXTES["ECHEC_DE_LECTURE"].encode()
BAS = b"\x1b[B"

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
        (b"s\r", SOMMET),
        (b"5\r", "Sommet=5"),
        (b"s\r", "2*" + SOMMET),
        (b"6" + HAUT + BAS + b"\r", "Sommet=6"),
    ], None),
    ("Bas sur une ligne neuve la garde", [
        (b"s\r", SOMMET),
        (b"5\r", "Sommet=5"),
        (b"s\r", "2*" + SOMMET),
        (b"7" + BAS + b"\r", "Sommet=7"),
    ], None),
    ("Ctrl-U efface avant le curseur", [
        (b"c\r", QUESTION),
        (b"fauxexemples/trois_sommets.txt" + DEBUT + DROITE * 4 + CTRL_U + b"\r", "2*" + MENU),
    ], INTROUVABLE),
    ("un nom absent est bien recu", [
        (b"c\r", QUESTION),
        (b"exemples/absent" + TAB + b"\r", INTROUVABLE),
    ], None),
    ("Haut rappelle la ligne precedente, pas une ligne vide", [
        (b"s\r", SOMMET),
        (b"12\r", "Sommet=12"),
        (b"l\r", "2*" + SOMMET),
        (b"\r" + HAUT + HAUT + b"\r", "2*Sommet=12"),
    ], None),
    ("Ctrl-C pendant une ligne arrete le programme par SIGINT", [
        (b"c\r", QUESTION),
    ], None, (b"abc\x03", -signal.SIGINT)),
    ("Entree seule au sommet attend la ligne suivante", [
        (b"s\r", SOMMET),
        (b"\r\r  7\r", "Sommet=7"),
    ], None),
    ("un nom accentue en UTF-8 tape", [
        (b"c\r", QUESTION),
        (b"donn\xc3\xa9es.txt\r", "2*" + MENU),
    ], INTROUVABLE),
    ("un nom accentue en UTF-8 complete", [
        (b"c\r", QUESTION),
        (b"donn\xc3\xa9" + TAB + b"\r", "2*" + MENU),
    ], INTROUVABLE),
    ("un nom en Latin-1 tape", [
        (b"c\r", QUESTION),
        (b"donn\xe9es.txt\r", "2*" + MENU),
    ], INTROUVABLE),
    ("un nom en Latin-1 complete", [
        (b"c\r", QUESTION),
        (b"donn\xe9" + TAB + b"\r", "2*" + MENU),
    ], INTROUVABLE),
    ("~ est un dossier comme un autre", [
        (b"c\r", QUESTION),
        (b"~/x" + TAB + b"\r", "2*" + MENU),
    ], INTROUVABLE),
    ("un nom a espace complete", [
        (b"c\r", QUESTION),
        (b"avec e" + TAB + b"\r", "2*" + MENU),
    ], INTROUVABLE),
    ("un lien vers un dossier complete avec /", [
        (b"c\r", QUESTION),
        (b"lie" + TAB + b"trois_sommets.txt\r", "2*" + MENU),
    ], INTROUVABLE),
    ("les noms listes par Tab sont echappes", [
        (b"c\r", QUESTION),
        (b"esc" + TAB + TAB, "esc\\x1B]0;titre\\x07x"),
        (CTRL_U + b"exemples/trois_sommets.txt\r", "2*" + MENU),
    ], INTROUVABLE),
    ("touches de fonction et Alt-fleches ignorees", [
        (b"c\r", QUESTION),
        (b"exemples/trois_sommets.txt" + b"\x1b[15~\x1b[24~\x1bOP\x1b[1;3D\x1b[1;2D\x1b\x1b[D\x1bb" + b"\r", "2*" + MENU),
    ], INTROUVABLE),
    ("EDITRC et ~/.editrc sans effet", [
        (b"c\r", QUESTION),
        (b"xemples/trois_sommets.txt" + DEBUT + b"e" + b"\r", "2*" + MENU),
    ], INTROUVABLE),
]

# Octets que l'ecran ne doit jamais recevoir : des commandes venues d'un nom de fichier.
JAMAIS = [b"\x1b]0;titre"]


def visible(octets):
    """Le texte du terminal sans ses commandes."""
    texte = re.sub(rb"\x1b\[[0-9;?]*[A-Za-z]|\x1b[=>]|\x07", b"", octets)
    return texte.decode("utf-8", "replace").replace("\r", "")


def derniere_ligne_affichee(octets):
    """La derniere ligne telle que l'ecran la montre : \r revient au debut de la ligne,
    ESC [ K efface la fin, ESC [ n C avance le curseur."""
    texte = octets.decode("utf-8", "replace").split("\n")[-1]
    ligne, colonne, i = [], 0, 0
    while i < len(texte):
        m = re.match(r"\x1b\[([0-9]*)([A-Za-z])", texte[i:])
        if m:
            if m.group(2) == "K":
                del ligne[colonne:]
            elif m.group(2) == "C":
                colonne += int(m.group(1) or "1")
            i += m.end()
            continue
        c = texte[i]
        i += 1
        if c == "\r":
            colonne = 0
            continue
        ligne.extend(" " * (colonne - len(ligne)))
        ligne[colonne:colonne + 1] = [c]
        colonne += 1
    return "".join(ligne)


def recu_pour_message(octets):
    return repr(visible(bytes(octets))[-400:])


# Les attentes suivent ce que font le terminal et le programme, jamais une duree : chaque
# condition est relue (toutes les quelques millisecondes) jusqu'a DELAI.
def attend_que(condition, lecture=lambda attente: time.sleep(attente)):
    """Vrai des que condition() l'est ; faux apres DELAI. lecture(attente) lit l'ecran en
    attendant."""
    limite = time.monotonic() + DELAI
    while not condition():
        if time.monotonic() > limite:
            return False
        lecture(0.002)
    return True


def lectures(pid):
    """Les appels read finis du processus pid et de ses descendants (/proc/PID/io) : une
    touche est prise quand ce nombre grandit. Un octet ecrit au terminal n'y arrive pas
    tout de suite : compter ce qu'il garde a lire ne dit pas qu'il a ete pris."""
    total, pile = 0, [pid]
    while pile:
        processus = pile.pop()
        try:
            with open("/proc/%d/io" % processus) as f:
                total += sum(int(l.split()[1]) for l in f if l.startswith("syscr:"))
            for tache in os.listdir("/proc/%d/task" % processus):
                with open("/proc/%d/task/%s/children" % (processus, tache)) as f:
                    pile.extend(int(enfant) for enfant in f.read().split())
        except OSError:
            pass
    return total


def prise_a_part(octet, modes):
    """Vrai si le lecteur du terminal lit l'octet seul : ni un signal du clavier, ni un
    octet d'une ligne canonique encore ouverte (lu avec sa fin de ligne)."""
    lflag, cc = modes[3], modes[6]
    if lflag & termios.ISIG and octet in (cc[termios.VINTR], cc[termios.VQUIT], cc[termios.VSUSP]):
        return False
    return not lflag & termios.ICANON or octet in (b"\r", b"\n", cc[termios.VEOF])


def non_lus(esclave):
    """Les octets tapes que le terminal garde pour son lecteur (en mode canonique, ceux
    des lignes finies)."""
    return struct.unpack("i", fcntl.ioctl(esclave, termios.FIONREAD, b"\0\0\0\0"))[0]


def en_attente(pid, numero):
    """Vrai si le signal numero attend d'etre recu par le processus pid."""
    with open("/proc/%d/status" % pid) as f:
        masques = [int(l.split()[1], 16) for l in f if l.startswith(("SigPnd:", "ShdPnd:"))]
    return any(m >> (numero - 1) & 1 for m in masques)


def attente_du_noyau(pid):
    """Ou le processus pid attend dans le noyau (wait_for_partner : l'ouverture d'un tube
    nomme)."""
    with open("/proc/%d/wchan" % pid) as f:
        return f.read()


class Terminal:
    """Un pseudo-terminal dont l'esclave est le terminal de controle de la commande ;
    entree et sortie peuvent etre remplacees (tube, descripteur donne)."""

    def __init__(self, commande, dossier, env=None, entree=None, sortie=None, d_avance=b"", sigint_ignore=False):
        self.maitre, self.esclave = os.openpty()
        fcntl.ioctl(self.esclave, termios.TIOCSWINSZ, struct.pack("HHHH", 24, 80, 0, 0))
        self.modes = termios.tcgetattr(self.esclave)
        # Tape avant le lancement : le terminal est encore dans son mode canonique.
        if d_avance:
            os.write(self.maitre, d_avance)
            lignes = len(d_avance.rsplit(b"\r", 1)[0]) + 1
            attend_que(lambda: non_lus(self.esclave) >= lignes)

        def prepare():
            fcntl.ioctl(self.esclave, termios.TIOCSCTTY, 0)
            # Le programme recoit Ctrl-C et Ctrl-\ comme d'un shell interactif, meme si ces
            # tests sont lances a l'arriere-plan d'un script (qui les ignore alors).
            signal.signal(signal.SIGINT, signal.SIG_IGN if sigint_ignore else signal.SIG_DFL)
            signal.signal(signal.SIGQUIT, signal.SIG_DFL)
        environnement = dict(os.environ, TERM="xterm")
        environnement.update(env or {})
        environnement = {cle: valeur for cle, valeur in environnement.items() if valeur is not None}
        self.processus = subprocess.Popen(
            commande, cwd=dossier, env=environnement,
            stdin=self.esclave if entree is None else entree,
            stdout=self.esclave if sortie is None else sortie,
            stderr=subprocess.PIPE, start_new_session=True, preexec_fn=prepare)
        self.recu = bytearray()

    def tape(self, octets, lues=True):
        """Une touche a la fois, comme au clavier : chacune lue par le programme (ou par
        celui qui lit le terminal, le shell d'essai compris) avant la suivante, sauf si
        lues est faux (le programme ne lit pas : il attend ailleurs)."""
        for octet in (bytes([o]) for o in octets):
            avant = lectures(self.processus.pid)
            os.write(self.maitre, octet)
            if lues and prise_a_part(octet, termios.tcgetattr(self.esclave)):
                attend_que(lambda: lectures(self.processus.pid) > avant or self.processus.poll() is not None, self.lit)

    def lit(self, attente):
        if select.select([self.maitre], [], [], attente)[0]:
            try:
                morceau = os.read(self.maitre, 65536)
            except OSError:
                return False
            self.recu.extend(morceau)
            return bool(morceau)
        return True

    def attend(self, motif, depuis=0):
        fois = 1
        if re.match(r"^\d+\*", motif):
            fois, motif = int(motif.split("*", 1)[0]), motif.split("*", 1)[1]
        limite = time.monotonic() + DELAI
        while visible(bytes(self.recu[depuis:])).count(motif) < fois:
            reste = limite - time.monotonic()
            if reste <= 0 or not self.lit(min(reste, 0.2)):
                return False
        return True

    def joue(self, etapes):
        """Attend le menu, puis chaque paire (touches a taper, texte a attendre ensuite) ;
        rend la faute, ou ""."""
        if not self.attend(MENU):
            return "pas de menu au lancement ; recu %s" % recu_pour_message(self.recu)
        for touches, attendu in etapes:
            self.tape(touches)
            if not self.attend(attendu):
                return "apres %r : pas de %r ; recu %s" % (touches, attendu, recu_pour_message(self.recu))
        return ""

    def vide(self):
        """Le programme fini : lit tout ce qu'il a ecrit. Une marque ecrite apres lui sur le
        terminal arrive derriere ses derniers octets ; elle est lue, puis retiree."""
        marque = b"<<fin du test>>"
        debut = len(self.recu)
        os.write(self.esclave, marque)
        attend_que(lambda: marque in self.recu[debut:], self.lit)
        del self.recu[self.recu.rfind(marque):]

    def fin(self):
        limite = time.monotonic() + DELAI
        while self.processus.poll() is None and time.monotonic() < limite:
            self.lit(0.005)
        return self.processus.poll()

    def finit(self):
        """Ctrl-D : le programme finit au statut 0 ; rend la faute, ou ""."""
        self.tape(CTRL_D)
        return "" if self.fin() == 0 else "pas de fin au statut 0"

    def enfants(self):
        """Les processus enfants de la commande lancee (un shell, un superviseur)."""
        with open("/proc/%d/task/%d/children" % (self.processus.pid, self.processus.pid)) as f:
            return [int(pid) for pid in f.read().split()]

    def erreur(self):
        return self.processus.stderr.read() if self.processus.poll() is not None else b""

    def modes_remis(self):
        return termios.tcgetattr(self.esclave) == self.modes

    def ferme(self):
        if self.processus.poll() is None:
            os.killpg(self.processus.pid, signal.SIGKILL)
            self.processus.wait()
        self.processus.stderr.close()
        os.close(self.maitre)
        os.close(self.esclave)


def rangee(commande, dossier, etapes, interdit, fin=(CTRL_D, 0), env=None):
    t = Terminal(commande, dossier, env)
    try:
        faute = t.joue(etapes)
        if faute:
            return faute
        touches, attendu = fin
        t.tape(touches)
        statut = t.fin()
        if statut != attendu:
            return "apres %r : statut %r au lieu de %r ; recu %s" % (touches, statut, attendu, recu_pour_message(t.recu))
        if interdit and interdit in visible(bytes(t.recu)):
            return "%r est paru ; recu %s" % (interdit, recu_pour_message(t.recu))
        for brut in JAMAIS:
            if brut in t.recu:
                return "l'ecran a recu %r ; recu %s" % (brut, recu_pour_message(t.recu))
        # Comme sans editeur, Ctrl-D ne laisse rien a l'ecran.
        t.vide()
        if touches == CTRL_D and derniere_ligne_affichee(bytes(t.recu)).strip():
            return "Ctrl-D laisse %r a l'ecran" % derniere_ligne_affichee(bytes(t.recu))
        if not t.modes_remis():
            return "le terminal n'est pas remis comme il etait ; recu %s" % recu_pour_message(t.recu)
        return ""
    finally:
        t.ferme()


# Un shell minimal qui controle les taches, sans toucher aux modes du terminal : le
# programme dans son propre groupe au premier plan ; suspendu, il ecrit les modes que le
# programme a laisses, puis le reprend au premier plan ; a sa fin, son statut. Le groupe
# est cree des deux cotes (l'enfant a pu deja executer le programme : le parent n'y peut
# plus rien, et c'est fait).
SUPERVISEUR = r"""
import os, signal, sys, termios
signal.signal(signal.SIGTTOU, signal.SIG_IGN)
pid = os.fork()
if pid == 0:
    os.setpgid(0, 0)
    os.tcsetpgrp(0, os.getpgrp())
    signal.signal(signal.SIGTTOU, signal.SIG_DFL)
    # Un programme qui herite SIGCONT bloque, comme d'un lanceur qui l'a bloque.
    if os.environ.get("SIGCONT_BLOQUE"):
        signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGCONT})
    os.execvp(sys.argv[1], sys.argv[1:])
try:
    os.setpgid(pid, pid)
except PermissionError:
    pass
os.tcsetpgrp(0, pid)
while True:
    _, statut = os.waitpid(pid, os.WUNTRACED)
    if not os.WIFSTOPPED(statut):
        break
    os.tcsetpgrp(0, os.getpgrp())
    modes = termios.tcgetattr(0)
    lflag = modes[3]
    print("SUSPENDU icanon=%d echo=%d" % (bool(lflag & termios.ICANON), bool(lflag & termios.ECHO)), flush=True)
    # Comme un shell qui reprend le terminal : ses propres modes ; ou, s'il les laisse,
    # le terminal tel que le programme arrete l'a laisse.
    if not os.environ.get("MODES_LAISSES"):
        modes[3] |= termios.ICANON | termios.ECHO
        termios.tcsetattr(0, termios.TCSANOW, modes)
    # "fg" ; "bg" ou "kill SIGNAL" : le programme reste en arriere-plan ; "stty -ixon",
    # comme l'utilisateur au shell, puis un autre ordre.
    ordre = sys.stdin.readline().split()
    while ordre[:1] == ["stty"]:
        modes = termios.tcgetattr(0)
        modes[0] &= ~termios.IXON
        termios.tcsetattr(0, termios.TCSANOW, modes)
        print("STTY", flush=True)
        ordre = sys.stdin.readline().split()
    if ordre and ordre[0] == "kill":
        os.kill(pid, getattr(signal, ordre[1]))
        os.kill(pid, signal.SIGCONT)
        continue
    if ordre and ordre[0] == "bg":
        os.kill(pid, signal.SIGCONT)
        continue
    os.tcsetpgrp(0, pid)
    os.kill(pid, signal.SIGCONT)
os.tcsetpgrp(0, os.getpgrp())
print("FIN statut=%d" % os.waitstatus_to_exitcode(statut), flush=True)
"""


def supervise(commande, dossier, env=None):
    """Le programme sous SUPERVISEUR, lance ; a fermer par l'appelant."""
    return Terminal([sys.executable, "-c", SUPERVISEUR] + commande, dossier, env)


# Jusqu'a la question du sommet de depart.
JUSQU_AU_SOMMET = [(b"s\r", SOMMET)]


def suspendu(commande, dossier, env=None):
    """Ctrl-Z pendant une lecture, les modes laisses par le programme suspendu, puis fg :
    la question et la ligne commencee sont redessinees, et la ligne continue."""
    t = supervise(commande, dossier, env)
    try:
        faute = t.joue(JUSQU_AU_SOMMET)
        if faute:
            return faute
        debut = len(t.recu)
        t.tape(b"4")
        if not t.attend("4", debut):
            return "4 n'est pas a l'ecran ; recu %s" % recu_pour_message(t.recu)
        debut = len(t.recu)
        t.tape(CTRL_Z)
        if not t.attend("SUSPENDU", debut) or not t.attend("echo=", debut):
            return "Ctrl-Z ne suspend pas le programme ; recu %s" % recu_pour_message(t.recu)
        if "SUSPENDU icanon=1 echo=1" not in visible(bytes(t.recu[debut:])):
            return "programme suspendu : le terminal n'est pas remis ; recu %s" % recu_pour_message(t.recu[debut:])
        # Compte avant la touche : tape lit l'ecran en attendant qu'elle soit prise, et
        # ce qui est redessine a la reprise peut deja y etre quand elle rend la main.
        depuis_fg = len(t.recu)
        t.tape(b"fg\r")
        if not t.attend("4", depuis_fg):
            return "apres fg : la ligne n'est pas redessinee ; recu %s" % recu_pour_message(t.recu[debut:])
        if not t.attend(SOMMET, depuis_fg):
            return "apres fg : la question n'est pas redessinee ; recu %s" % recu_pour_message(t.recu[debut:])
        # Le mode de l'editeur est remis avant que la question ne soit redessinee.
        if termios.tcgetattr(t.esclave)[3] & (termios.ICANON | termios.ECHO):
            return "apres fg : le terminal n'est pas remis sans echo ni mode canonique"
        t.tape(b"2\r")
        if not t.attend("Sommet=42", debut):
            return "apres fg : pas de Sommet=42 ; recu %s" % recu_pour_message(t.recu[debut:])
        t.tape(CTRL_D)
        if not t.attend("FIN statut=0", debut):
            return "Ctrl-D au menu : pas de fin au statut 0 ; recu %s" % recu_pour_message(t.recu[debut:])
        if not t.modes_remis():
            return "apres la fin : le terminal n'est pas remis comme il etait"
        return ""
    finally:
        t.ferme()


def arriere_plan_et_reprises(commande, dossier):
    """Ctrl-Z puis bg : rien n'est redessine sur le shell ; le programme, arrete en lisant
    le terminal, puis fg : la question une fois. Au premier plan, des SIGCONT sans
    suspension ne redessinent rien. Un mode change au shell pendant la suspension (stty
    -ixon) est garde a la reprise et a la fin."""
    t = supervise(commande, dossier)
    try:
        faute = t.joue(JUSQU_AU_SOMMET)
        if faute:
            return faute
        programme = t.enfants()[0]
        debut = len(t.recu)
        for _ in range(5):
            os.kill(programme, signal.SIGCONT)
            if not attend_que(lambda: not en_attente(programme, signal.SIGCONT), t.lit):
                return "SIGCONT jamais recu par le programme"
        # Ce que les SIGCONT auraient redessine precede l'echo de la touche qui les suit.
        t.tape(b"4")
        if not t.attend("4", debut):
            return "4 n'est pas a l'ecran ; recu %s" % recu_pour_message(t.recu[debut:])
        if SOMMET in visible(bytes(t.recu[debut:])):
            return "SIGCONT au premier plan : la question redessinee ; recu %s" % recu_pour_message(t.recu[debut:])
        t.tape(CTRL_Z)
        if not t.attend("SUSPENDU", debut):
            return "Ctrl-Z ne suspend pas ; recu %s" % recu_pour_message(t.recu[debut:])
        depuis_bg = len(t.recu)
        t.tape(b"bg\r")
        # Le programme lit le terminal : arrete (SIGTTIN), puis repris au premier plan. Ce
        # que bg aurait redessine precede cet arret.
        t.tape(b"stty -ixon\r")
        if not t.attend("SUSPENDU", depuis_bg) or not t.attend("STTY", depuis_bg):
            return "a l'arriere-plan, le programme n'est pas arrete en lisant ; recu %s" % recu_pour_message(t.recu[depuis_bg:])
        if SOMMET in visible(bytes(t.recu[depuis_bg:])):
            return "bg : la question redessinee sur le shell ; recu %s" % recu_pour_message(t.recu[depuis_bg:])
        # Compte avant la touche : tape lit l'ecran en attendant qu'elle soit prise, et
        # ce qui est redessine a la reprise peut deja y etre quand elle rend la main.
        depuis_fg = len(t.recu)
        t.tape(b"fg\r")
        if not t.attend(SOMMET, depuis_fg):
            return "apres fg : la question n'est pas redessinee ; recu %s" % recu_pour_message(t.recu[depuis_fg:])
        modes = termios.tcgetattr(t.esclave)
        if modes[0] & termios.IXON or modes[3] & (termios.ICANON | termios.ECHO):
            return "apres fg : stty -ixon perdu, ou le mode de l'editeur non remis"
        t.tape(b"2\r")
        if not t.attend("Sommet=42", depuis_fg):
            return "apres fg : pas de Sommet=42 ; recu %s" % recu_pour_message(t.recu[depuis_fg:])
        # Une question redessinee deux fois l'est avant que la touche 2 ne soit lue.
        if visible(bytes(t.recu[depuis_fg:])).split("Sommet=42")[0].count(SOMMET) != 1:
            return "apres fg : la question plus d'une fois ; recu %s" % recu_pour_message(t.recu[depuis_fg:])
        return fin_au_mode_sans_ixon(t, depuis_fg)
    finally:
        t.ferme()


def fin_au_mode_sans_ixon(t, depuis):
    """Ctrl-D au menu : la fin au statut 0, et le terminal a son mode de depart, moins le
    controle de flux que stty -ixon a ote au shell pendant la suspension ; rend la faute,
    ou ""."""
    t.tape(CTRL_D)
    if not t.attend("FIN statut=0", depuis):
        return "pas de fin au statut 0 ; recu %s" % recu_pour_message(t.recu[depuis:])
    attendus = list(t.modes)
    attendus[0] &= ~termios.IXON
    if termios.tcgetattr(t.esclave) != attendus:
        return "apres la fin : le terminal n'est pas au mode de depart, moins le -ixon du shell"
    return ""


def deux_arrets_a_l_arriere_plan(commande, dossier):
    """Ctrl-Z, bg : arrete par la ligne suivante tapee au shell ; bg encore : il attend
    sans lire le terminal d'un autre, jusqu'a la ligne suivante, qui l'arrete de nouveau ;
    fg : la question redessinee et le mode de l'editeur remis des la reprise, sans
    attendre une touche."""
    t = supervise(commande, dossier)
    try:
        faute = t.joue(JUSQU_AU_SOMMET)
        if faute:
            return faute
        debut = len(t.recu)
        t.tape(CTRL_Z)
        if not t.attend("SUSPENDU", debut):
            return "Ctrl-Z ne suspend pas ; recu %s" % recu_pour_message(t.recu[debut:])
        t.tape(b"bg\r")
        # Cette ligne reveille le programme a l'arriere-plan : il s'arrete, et le shell la
        # lit comme son ordre.
        t.tape(b"bg\r")
        if not t.attend("2*SUSPENDU", debut):
            return "a l'arriere-plan : pas d'arret en lisant ; recu %s" % recu_pour_message(t.recu[debut:])
        depuis_fg = len(t.recu)
        t.tape(b"fg\r")
        if not t.attend("3*SUSPENDU", debut):
            return "bg une seconde fois : pas de second arret a la ligne tapee ; recu %s" % recu_pour_message(t.recu[debut:])
        if not t.attend(SOMMET, depuis_fg):
            return "apres deux arrets et fg : la question n'est pas redessinee ; recu %s" % recu_pour_message(t.recu[depuis_fg:])
        if not attend_que(lambda: not termios.tcgetattr(t.esclave)[3] & (termios.ICANON | termios.ECHO), t.lit):
            return "apres deux arrets et fg : le terminal reste au mode du shell"
        t.tape(b"42\r")
        if not t.attend("Sommet=42", depuis_fg):
            return "apres deux arrets et fg : pas de Sommet=42 ; recu %s" % recu_pour_message(t.recu[depuis_fg:])
        if visible(bytes(t.recu[depuis_fg:])).split("Sommet=42")[0].count(SOMMET) != 1:
            return "apres deux arrets et fg : la question plus d'une fois ; recu %s" % recu_pour_message(t.recu[depuis_fg:])
        t.tape(CTRL_D)
        return "" if t.attend("FIN statut=0", depuis_fg) else "pas de fin au statut 0"
    finally:
        t.ferme()


def perdu(commande, dossier):
    """Le terminal perdu sous le programme qui attend une reponse (le pseudo-terminal
    ferme, sans qu'il en soit le terminal de controle) : une lecture en echec, statut 1."""
    maitre, esclave = os.openpty()
    processus = subprocess.Popen(commande, cwd=dossier, stdin=esclave, stdout=esclave, stderr=subprocess.PIPE,
                                 start_new_session=True)
    os.close(esclave)
    recu = b""
    limite = time.monotonic() + DELAI
    while MENU.encode() not in recu and time.monotonic() < limite:
        if select.select([maitre], [], [], 0.2)[0]:
            recu += os.read(maitre, 65536)
    os.close(maitre)
    try:
        _, ecrit = processus.communicate(timeout=DELAI)
    except subprocess.TimeoutExpired:
        processus.kill()
        processus.communicate()
        return "le programme ne s'arrete pas"
    if processus.returncode != 1 or ecrit != ECHEC_DE_LECTURE:
        return "statut %d, sortie d'erreur %r ; recu %r" % (processus.returncode, ecrit, recu[-300:])
    return ""


def terminal_qui_n_est_pas_de_controle(commande, dossier):
    """Un terminal qui n'est pas celui de controle du programme (tcgetpgrp y echoue) : il
    est au programme, qui l'edite (Gauche puis a devant c : la ligne est "ac", l'entree A,
    et non "c" suivi de la sequence de la fleche) et le remet comme il etait a la fin."""
    maitre, esclave = os.openpty()
    fcntl.ioctl(esclave, termios.TIOCSWINSZ, struct.pack("HHHH", 24, 80, 0, 0))
    modes = termios.tcgetattr(esclave)
    processus = subprocess.Popen(commande + ["--complet"], cwd=dossier, stdin=esclave, stdout=esclave,
                                 stderr=subprocess.PIPE, start_new_session=True, env=dict(os.environ, TERM="xterm"))
    recu = b""
    try:
        def attend(motif):
            nonlocal recu
            limite = time.monotonic() + DELAI
            while motif not in visible(recu) and time.monotonic() < limite:
                if select.select([maitre], [], [], 0.2)[0]:
                    recu += os.read(maitre, 65536)
            return motif in visible(recu)
        if not attend(MENU):
            return "pas de menu ; recu %r" % recu[-300:]
        debut = len(recu)
        for touche in (b"c", GAUCHE, b"a", b"\r"):
            avant = lectures(processus.pid)
            os.write(maitre, touche)
            attend_que(lambda: lectures(processus.pid) > avant or processus.poll() is not None)
        if not attend("Rien a afficher"):
            return "la ligne n'est pas editee ; recu %s" % recu_pour_message(recu[debut:])
        os.write(maitre, CTRL_D)
        try:
            processus.wait(timeout=DELAI)
        except subprocess.TimeoutExpired:
            return "Ctrl-D : pas de fin"
        if termios.tcgetattr(esclave) != modes:
            return "le terminal n'est pas remis comme il etait"
        return ""
    finally:
        if processus.poll() is None:
            processus.kill()
        processus.communicate()
        os.close(maitre)
        os.close(esclave)


def tube_nomme_et_touches_d_avance(commande, dossier):
    """Pendant que l'ouverture d'un tube nomme attend son ecrivain, une ligne et Ctrl-D
    tapes d'avance : lus apres le chargement, dans l'ordre."""
    tube = os.path.join(dossier, "tube")
    os.mkfifo(tube)
    t = Terminal(commande, dossier)
    try:
        faute = t.joue([(b"c\r", QUESTION)])
        if faute:
            return faute
        t.tape(b"tube\r")
        # Le programme attend dans l'ouverture du tube ; ce qui est tape reste au terminal.
        lecteur = t.processus.pid
        if not attend_que(lambda: attente_du_noyau(lecteur) == "wait_for_partner", t.lit):
            return "le programme n'attend pas dans l'ouverture du tube (%s)" % attente_du_noyau(lecteur)
        touches = b"s\r5\r" + CTRL_D
        t.tape(touches, lues=False)
        attend_que(lambda: non_lus(t.esclave) == len(touches), t.lit)
        ecrivain = os.open(tube, os.O_WRONLY)
        os.write(ecrivain, b"3\n0 1 4\n-1\n")
        os.close(ecrivain)
        if not t.attend("Sommet=5"):
            return "pas de Sommet=5 ; recu %s" % recu_pour_message(t.recu)
        statut = t.fin()
        if statut != 0:
            return "statut %r au lieu de 0 (Ctrl-D tape d'avance) ; recu %s" % (statut, recu_pour_message(t.recu))
        if INTROUVABLE in visible(bytes(t.recu)) or not t.modes_remis():
            return "chargement du tube ou terminal en faute ; recu %s" % recu_pour_message(t.recu)
        return ""
    finally:
        t.ferme()
        os.unlink(tube)


def suspendu_pendant_le_chargement(commande, dossier):
    """Ctrl-Z pendant que le fichier de la ligne de commande (un tube nomme) attend son
    ecrivain, puis fg, puis le graphe ecrit : le chargement dit, puis le menu une fois, sa
    question comprise (ecrite apres la reprise, elle n'est pas redessinee)."""
    tube = os.path.join(dossier, "tube")
    os.mkfifo(tube)
    t = supervise(commande + ["--complet", "tube"], dossier)
    try:
        if not attend_que(lambda: t.enfants() and attente_du_noyau(t.enfants()[0]) == "wait_for_partner", t.lit):
            return "le programme n'attend pas dans l'ouverture du tube"
        t.tape(CTRL_Z)
        if not t.attend("SUSPENDU"):
            return "Ctrl-Z ne suspend pas ; recu %s" % recu_pour_message(t.recu)
        t.tape(b"fg\r")
        programme = t.enfants()[0]
        if not attend_que(lambda: attente_du_noyau(programme) == "wait_for_partner", t.lit):
            return "apres fg, le programme n'attend plus le tube (%s)" % attente_du_noyau(programme)
        depuis_fg = len(t.recu)
        ecrivain = os.open(tube, os.O_WRONLY)
        os.write(ecrivain, b"3\n0 1 4\n-1\n")
        os.close(ecrivain)
        if not t.attend(MENU, depuis_fg):
            return "pas de menu apres le chargement ; recu %s" % recu_pour_message(t.recu[depuis_fg:])
        # Ce qu'un redessin ajouterait vient avant la touche suivante, lue par l'editeur.
        t.tape(CTRL_D)
        if not t.attend("FIN statut=0", depuis_fg):
            return "pas de fin au statut 0 ; recu %s" % recu_pour_message(t.recu[depuis_fg:])
        if visible(bytes(t.recu[depuis_fg:])).count(MENU.strip()) != 1:
            return "la question du menu redessinee apres le chargement ; recu %s" % recu_pour_message(t.recu[depuis_fg:])
        return ""
    finally:
        t.ferme()
        os.unlink(tube)


def taille_changee(commande, dossier):
    """La fenetre retrecie au milieu d'une ligne : la ligne suit, le curseur reste visible
    (la fin de la ligne, sur 19 colonnes d'un ecran de 20)."""
    t = Terminal(commande, dossier)
    try:
        faute = t.joue([(b"c\r", QUESTION)])
        if faute:
            return faute
        t.tape(b"exemples/")
        if not t.attend("exemples/"):
            return "exemples/ n'est pas a l'ecran ; recu %s" % recu_pour_message(t.recu)
        # SIGWINCH, recu entre deux touches : la largeur change avant la touche suivante.
        fcntl.ioctl(t.maitre, termios.TIOCSWINSZ, struct.pack("HHHH", 24, 20, 0, 0))
        programme = t.processus.pid
        attend_que(lambda: not en_attente(programme, signal.SIGWINCH), t.lit)
        t.tape(b"trois_sommets.txt")
        attend_que(lambda: derniere_ligne_affichee(bytes(t.recu)) == "s/trois_sommets.txt", t.lit)
        ligne = derniere_ligne_affichee(bytes(t.recu))
        if ligne != "s/trois_sommets.txt":
            return "ligne affichee %r au lieu de %r" % (ligne, "s/trois_sommets.txt")
        t.tape(b"\r")
        if not t.attend("2*" + MENU) or INTROUVABLE in visible(bytes(t.recu)):
            return "le nom n'est pas charge ; recu %s" % recu_pour_message(t.recu)
        return t.finit()
    finally:
        t.ferme()


def tableaux_a_la_largeur(commande, dossier):
    """--complet : les etapes de 12 sommets, en grille dans 100 colonnes, en lignes une
    fois la fenetre ramenee a 80 : la largeur est relue a chaque tableau."""
    graphe = os.path.join(dossier, "douze.txt")
    with open(graphe, "w") as f:
        f.write("12\n" + "".join("%d %d %d\n" % (i, (i + 1) % 12, 1 if i < 9 else 0) for i in range(12)) + "-1\n")
    t = Terminal(commande + ["--complet", "douze.txt"], dossier)
    try:
        fcntl.ioctl(t.maitre, termios.TIOCSWINSZ, struct.pack("HHHH", 24, 100, 0, 0))
        faute = t.joue([(b"l\r0\r\r", "2*" + MENU), (b"e\r", "3*" + MENU)])
        if faute:
            return faute
        fcntl.ioctl(t.maitre, termios.TIOCSWINSZ, struct.pack("HHHH", 24, 80, 0, 0))
        faute = t.joue([(b"e\r", "4*" + MENU)])
        if faute:
            return faute
        _, _, a_100, a_80, _ = visible(bytes(t.recu)).split(MENU)
        grille = "* : fixe a cette etape" in a_100 and "\n   12" in a_100 and "Etape 1 : " not in a_100
        if not grille or "\nEtape 12 : 11 fixe a 9 (par 10).\n" not in a_80:
            return "a 100 puis 80 colonnes : %r, puis %r" % (a_100[-300:], a_80[-300:])
        return t.finit()
    finally:
        t.ferme()
        os.unlink(graphe)


def signal_au_programme_seul(commande, dossier):
    """kill au programme : lui seul s'arrete, le shell qui l'a lance continue."""
    t = Terminal(["sh", "-c", '"$@"; echo APRES=$?', "sh"] + commande, dossier)
    try:
        if not t.attend(MENU):
            return "pas de menu ; recu %s" % recu_pour_message(t.recu)
        enfants = t.enfants()
        if len(enfants) != 1:
            return "le shell a %d enfants" % len(enfants)
        os.kill(enfants[0], signal.SIGTERM)
        if not t.attend("APRES=143"):
            return "pas d'APRES=143 ; recu %s" % recu_pour_message(t.recu)
        if t.fin() != 0 or not t.modes_remis():
            return "le shell ne finit pas normalement, ou le terminal n'est pas remis"
        return ""
    finally:
        t.ferme()


def terminal_illisible(commande, dossier):
    """Une entree standard qui est un terminal illisible : ouvert en ecriture seule, ou
    non bloquant. Une lecture en echec, statut 1, le terminal intact."""
    fautes = []
    for nom in ("ecriture seule", "non bloquant"):
        maitre, esclave = os.openpty()
        if nom == "ecriture seule":
            entree = os.open(os.ttyname(esclave), os.O_WRONLY | os.O_NOCTTY)
        else:
            entree = os.dup(esclave)
            os.set_blocking(entree, False)
        modes = termios.tcgetattr(esclave)
        processus = subprocess.Popen(commande, cwd=dossier, stdin=entree, stdout=esclave, stderr=subprocess.PIPE)
        os.close(entree)
        recu = b""
        limite = time.monotonic() + DELAI
        while processus.poll() is None and time.monotonic() < limite:
            if select.select([maitre], [], [], 0.1)[0]:
                recu += os.read(maitre, 65536)
        if processus.poll() is None:
            processus.kill()
        _, ecrit = processus.communicate()
        if processus.returncode != 1 or ecrit != ECHEC_DE_LECTURE or termios.tcgetattr(esclave) != modes:
            fautes.append("%s : statut %d, sortie d'erreur %r ; recu %r" % (nom, processus.returncode, ecrit, recu[-200:]))
        os.close(maitre)
        os.close(esclave)
    return " ; ".join(fautes)


def tube_et_terminal(commande, dossier):
    """Un tube d'un cote, un terminal de l'autre : pas d'editeur, rien ne change."""
    entree = b"c\nexemples/trois_sommets.txt\ns\n5\n"
    attendue = subprocess.run(commande, cwd=dossier, input=entree, stdout=subprocess.PIPE).stdout
    # Entree par tube, sortie au terminal : la sortie d'un tube, aux fins de ligne du terminal.
    t = Terminal(commande, dossier, entree=subprocess.PIPE)
    try:
        t.processus.stdin.write(entree)
        t.processus.stdin.close()
        statut = t.fin()
        t.vide()
        if statut != 0 or bytes(t.recu) != attendue.replace(b"\n", b"\r\n"):
            return "tube vers terminal : statut %r, recu %r" % (statut, bytes(t.recu)[-300:])
    finally:
        t.ferme()
    # Entree au terminal, sortie par tube : le terminal garde son mode ordinaire, la
    # sortie est celle des tubes.
    attendue = subprocess.run(commande, cwd=dossier, input=b"s\n5\n", stdout=subprocess.PIPE).stdout
    t = Terminal(commande, dossier, sortie=subprocess.PIPE)
    try:
        t.tape(b"s\r5\r")
        t.tape(CTRL_D)
        statut = t.fin()
        sortie = t.processus.stdout.read()
        t.processus.stdout.close()
        if statut != 0 or sortie != attendue or b"\x1b[K" in t.recu or not t.modes_remis():
            return "terminal vers tube : statut %r, sortie %r, ecran %r" % (statut, sortie[-200:], bytes(t.recu))
    finally:
        t.ferme()
    return ""


def sauvegarde_au_terminal(commande, dossier):
    """--complet et un fichier charge au demarrage : la question de la sauvegarde a la meme
    edition que celle du chargement (Tab, Haut), puis la question du remplacement."""
    copie = os.path.join(dossier, "exemples", "trois_sommets_copie.txt")
    t = Terminal(commande + ["--complet", "exemples/trois_sommets.txt"], dossier)
    try:
        faute = t.joue([
            (b"s\r", QUESTION),
            (b"exemples/tr" + TAB + b"_copie.txt\r", "2*" + MENU),
            (b"s\r", "2*" + QUESTION),
            (HAUT + HAUT + b"\r", REMPLACER),  # Haut : "s", puis le nom
            (b"o\r", "3*" + MENU),
        ])
        if faute:
            return faute
        t.tape(b"q\r")
        if t.fin() != 0 or not t.modes_remis():
            return "Q : pas de fin au statut 0, ou le terminal n'est pas remis"
        with open(copie) as f:
            if f.read() != "3\n0 1 4\n1 2 7\n-1\n":
                return "le fichier sauvegarde n'est pas le graphe"
        return ""
    finally:
        t.ferme()
        if os.path.exists(copie):
            os.unlink(copie)


def arrete_en_arriere_plan(commande, dossier):
    """Suspendu par Ctrl-Z, puis SIGTERM ou SIGHUP et SIGCONT sans le terminal (kill %1 d'un
    shell) : le programme s'arrete par ce signal, sans toucher au terminal d'un autre ; un
    second Ctrl-Z, apres fg, suspend comme le premier."""
    for nom_du_signal, numero in (("SIGTERM", signal.SIGTERM), ("SIGHUP", signal.SIGHUP)):
        t = supervise(commande, dossier)
        try:
            faute = t.joue(JUSQU_AU_SOMMET)
            if faute:
                return faute
            for fois in (1, 2):
                debut = len(t.recu)
                t.tape(CTRL_Z)
                if not t.attend("SUSPENDU icanon=1 echo=1", debut):
                    return "Ctrl-Z numero %d : pas suspendu, ou terminal non remis ; recu %s" % (fois, recu_pour_message(t.recu))
                if fois == 1:
                    depuis_fg = len(t.recu)
                    t.tape(b"fg\r")
                    # Repris au premier plan : la question redessinee, Ctrl-Z de nouveau pris.
                    if not t.attend(SOMMET, depuis_fg):
                        return "apres fg : la question n'est pas redessinee ; recu %s" % recu_pour_message(t.recu[depuis_fg:])
            debut = len(t.recu)
            t.tape(b"kill " + nom_du_signal.encode() + b"\r")
            if not t.attend("FIN statut=%d" % -numero, debut):
                return "%s a l'arriere-plan : pas d'arret ; recu %s" % (nom_du_signal, recu_pour_message(t.recu[debut:]))
            if not t.modes_remis():
                return "%s a l'arriere-plan : le terminal n'est pas remis" % nom_du_signal
        finally:
            t.ferme()
    return ""


def arret_et_reprise_du_dehors(commande, dossier, env=None):
    """SIGSTOP (que le programme ne voit pas) puis fg : le shell a remis ses modes, le
    programme remet les siens a la reprise, et la ligne continue."""
    t = supervise(commande, dossier, env)
    try:
        faute = t.joue(JUSQU_AU_SOMMET)
        if faute:
            return faute
        debut = len(t.recu)
        t.tape(b"4")
        if not t.attend("4", debut):
            return "4 n'est pas a l'ecran ; recu %s" % recu_pour_message(t.recu)
        programme = t.enfants()[0]
        debut = len(t.recu)
        os.kill(programme, signal.SIGSTOP)
        if not t.attend("SUSPENDU", debut):
            return "SIGSTOP : pas d'arret ; recu %s" % recu_pour_message(t.recu)
        depuis_fg = len(t.recu)
        t.tape(b"fg\r")
        # Le shell a remis ses modes : a la reprise, le programme remet les siens, puis
        # redessine la question.
        if not t.attend(SOMMET, depuis_fg):
            return "apres SIGSTOP et fg : la question n'est pas redessinee ; recu %s" % recu_pour_message(t.recu[depuis_fg:])
        if termios.tcgetattr(t.esclave)[3] & (termios.ICANON | termios.ECHO):
            return "apres SIGSTOP et fg : le mode de l'editeur n'est pas remis"
        t.tape(b"2\r")
        if not t.attend("Sommet=42", debut):
            return "apres SIGSTOP et fg : pas de Sommet=42 ; recu %s" % recu_pour_message(t.recu[debut:])
        t.tape(CTRL_D)
        return "" if t.attend("FIN statut=0", debut) else "pas de fin au statut 0"
    finally:
        t.ferme()


def arret_et_stty_seul(commande, dossier):
    """SIGSTOP, puis un shell qui laisse le terminal au mode de l'editeur et ou
    l'utilisateur ne change qu'un reglage (stty -ixon) : a la reprise, ce reglage est pris,
    mais a la fin le terminal revient a son mode de depart (avec ce reglage), pas a celui
    de l'editeur."""
    t = supervise(commande, dossier, {"MODES_LAISSES": "1"})
    try:
        faute = t.joue(JUSQU_AU_SOMMET)
        if faute:
            return faute
        programme = t.enfants()[0]
        debut = len(t.recu)
        os.kill(programme, signal.SIGSTOP)
        if not t.attend("SUSPENDU icanon=0 echo=0", debut):
            return "SIGSTOP : pas d'arret, ou terminal remis ; recu %s" % recu_pour_message(t.recu[debut:])
        # Sans echo ni mode canonique : le shell lit ses ordres tels quels.
        t.tape(b"stty -ixon\r")
        if not t.attend("STTY", debut):
            return "stty -ixon non lu ; recu %s" % recu_pour_message(t.recu[debut:])
        t.tape(b"fg\r")
        t.tape(b"42\r")
        if not t.attend("Sommet=42", debut):
            return "apres fg : pas de Sommet=42 ; recu %s" % recu_pour_message(t.recu[debut:])
        return fin_au_mode_sans_ixon(t, debut)
    finally:
        t.ferme()


def sans_term(commande, dossier):
    """Sans TERM dans l'environnement, l'editeur edite quand meme (seul TERM=dumb l'ote)."""
    t = Terminal(commande, dossier, env={"TERM": None})
    try:
        faute = t.joue([(b"c\r", QUESTION), (b"exe" + TAB + b"se" + TAB + b"\r", "2*" + MENU)])
        if faute:
            return faute
        if INTROUVABLE in visible(bytes(t.recu)):
            return "Tab n'a rien complete : pas d'editeur sans TERM"
        return t.finit()
    finally:
        t.ferme()


def memoire_epuisee(commande, dossier):
    """La memoire refusee pendant une ligne (Tab dans un dossier de 30000 noms, sous une
    limite ou le programme demarre) : le message, l'etat 1, et le terminal remis."""
    if len(commande) > 1:
        raise unittest.SkipTest("sous emulateur, la limite porterait sur l'emulateur")
    grand = os.path.join(dossier, "grand")
    if not os.path.isdir(grand):
        os.mkdir(grand)
        for i in range(30000):
            open(os.path.join(grand, "nom_de_fichier_%05d.txt" % i), "w").close()
    lance = ["sh", "-c", 'ulimit -v "$1" && exec "$2"', "sh"]
    for limite in range(1536, 16384, 256):
        t = Terminal(lance + [str(limite), commande[0]], dossier)
        try:
            limite_d_attente = time.monotonic() + DELAI
            while MENU not in visible(bytes(t.recu)) and t.processus.poll() is None and time.monotonic() < limite_d_attente:
                t.lit(0.05)
            if MENU not in visible(bytes(t.recu)):
                continue
            # Le programme demarre : la meme limite et un peu plus, et Tab dans le dossier.
        finally:
            t.ferme()
        t = Terminal(lance + [str(limite + 512), commande[0]], dossier)
        try:
            faute = t.joue([(b"c\r", QUESTION)])
            if faute:
                return faute
            t.tape(b"grand/n" + TAB + TAB)
            statut = t.fin()
            if statut != 1 or b"graphe : memoire insuffisante." not in t.erreur():
                return "sous %d Ko : statut %r au lieu de 1 et du message" % (limite + 512, statut)
            if not t.modes_remis():
                return "memoire epuisee : le terminal n'est pas remis"
            return ""
        finally:
            t.ferme()
    raise unittest.SkipTest("aucune limite ne laisse demarrer le programme (sanitizers ?)")


def tape_avant_le_lancement(commande, dossier):
    """Des lignes et Ctrl-D tapes avant que le programme ne change le mode du terminal :
    lues telles quelles, puis la fin de l'entree (jamais un octet nul dans une ligne)."""
    t = Terminal(commande, dossier, d_avance=b"s\r5\r" + CTRL_D)
    try:
        if not t.attend("Sommet=5"):
            return "pas de Sommet=5 ; recu %s" % recu_pour_message(t.recu)
        statut = t.fin()
        if statut != 0:
            return "statut %r au lieu de 0 ; recu %s" % (statut, recu_pour_message(t.recu))
        return "" if t.modes_remis() else "le terminal n'est pas remis"
    finally:
        t.ferme()


def echap_seul(commande, dossier):
    """Echap seul, une pause, puis le nom : la touche suivante agit (rien n'est mange)."""
    t = Terminal(commande, dossier)
    try:
        faute = t.joue([(b"c\r", QUESTION)])
        if faute:
            return faute
        t.tape(b"\x1b")
        # La seule attente d'une duree : celle qui fait d'Echap une touche seule (100 ms
        # pour le programme), deux fois.
        time.sleep(0.2)
        t.tape(b"exemples/trois_sommets.txt\r")
        if not t.attend("2*" + MENU):
            return "pas de menu apres le nom ; recu %s" % recu_pour_message(t.recu)
        if INTROUVABLE in visible(bytes(t.recu)):
            return "la premiere lettre apres Echap est perdue ; recu %s" % recu_pour_message(t.recu)
        return t.finit()
    finally:
        t.ferme()


def sigint_ignore(commande, dossier):
    """SIGINT ignore par le parent (nohup, un script) : Ctrl-C n'arrete pas le programme.
    Sous un emulateur, le signal arrive d'abord a l'emulateur, qui le garde meme ignore
    (une fois sous qemu-aarch64, le programme en est sorti en echec, ce qu'aucune voie
    native ne montre) : le scenario est juge par les voies natives."""
    if len(commande) > 1:
        raise unittest.SkipTest("sous emulateur, le signal ignore passe d'abord par l'emulateur")
    t = Terminal(commande, dossier, sigint_ignore=True)
    try:
        faute = t.joue([(b"s\r", SOMMET)])
        if faute:
            return faute
        t.tape(b"\x03")
        t.tape(b"7\r")
        if not t.attend("Sommet=7") or t.processus.poll() is not None:
            return "Ctrl-C a arrete le programme (statut %r) ; recu %s" % (t.processus.poll(), recu_pour_message(t.recu))
        return t.finit()
    finally:
        t.ferme()


SCENARIOS = [
    ("Ctrl-Z puis reprise", suspendu),
    ("terminal qui n'est pas celui de controle", terminal_qui_n_est_pas_de_controle),
    ("terminal perdu", perdu),
    ("tube nomme et touches tapees d'avance", tube_nomme_et_touches_d_avance),
    ("Ctrl-Z pendant le chargement de la ligne de commande", suspendu_pendant_le_chargement),
    ("fenetre retrecie", taille_changee),
    ("tableaux a la largeur de la fenetre", tableaux_a_la_largeur),
    ("signal au programme seul", signal_au_programme_seul),
    ("terminal illisible", terminal_illisible),
    ("tube et terminal", tube_et_terminal),
    ("sauvegarde au terminal", sauvegarde_au_terminal),
    ("arriere-plan et reprises", arriere_plan_et_reprises),
    ("deux arrets a l'arriere-plan", deux_arrets_a_l_arriere_plan),
    ("arret en arriere-plan", arrete_en_arriere_plan),
    ("SIGSTOP puis reprise", arret_et_reprise_du_dehors),
    ("SIGSTOP puis reprise, SIGCONT bloque a l'heritage",
     lambda c, d: arret_et_reprise_du_dehors(c, d, {"SIGCONT_BLOQUE": "1"})),
    ("SIGSTOP, puis stty seul au shell", arret_et_stty_seul),
    ("sans TERM", sans_term),
    ("memoire epuisee", memoire_epuisee),
    ("tape avant le lancement", tape_avant_le_lancement),
    ("Echap seul", echap_seul),
    ("SIGINT ignore", sigint_ignore),
]

# Fixes par la ligne de commande avant les tests.
EXEMPLES, COMMANDE = None, None


class Terminal_du_programme(unittest.TestCase):
    """Chaque rangee de touches et chaque scenario, un sous-test nomme ; le terminal remis a
    chaque fin."""

    @classmethod
    def setUpClass(cls):
        cls.dossier = dossier = tempfile.mkdtemp(prefix="graphe-terminal-")
        os.mkdir(os.path.join(dossier, "exemples"))
        for nom in ("trois_sommets.txt", "sept_sommets.txt"):
            shutil.copy(os.path.join(EXEMPLES, nom), os.path.join(dossier, "exemples", nom))
        # Deux noms au debut commun "trois_sommets".
        shutil.copy(os.path.join(EXEMPLES, "trois_sommets.txt"), os.path.join(dossier, "exemples", "trois_sommets_bis.txt"))
        # Des noms en octets : accentues (UTF-8, Latin-1), a espace, sous ~, a commandes.
        graphe = os.path.join(EXEMPLES, "trois_sommets.txt").encode()
        for nom in (b"donn\xc3\xa9es.txt", b"donn\xe9es.txt", b"avec espace.txt", b"esc\x1b]0;titre\x07x", b"esc_b"):
            shutil.copy(graphe, os.path.join(dossier.encode(), nom))
        os.mkdir(os.path.join(dossier, "~"))
        shutil.copy(graphe, os.path.join(dossier.encode(), b"~", b"xyz.txt"))
        os.symlink("exemples", os.path.join(dossier, "lien"))
        # Des reglages d'editeur qui changeraient les touches s'ils etaient lus.
        reglages = os.path.join(dossier, "editrc")
        with open(reglages, "w") as f:
            f.write("bind -v\n")
        shutil.copy(reglages, os.path.join(dossier, ".editrc"))
        cls.env_reglages = {"EDITRC": reglages, "HOME": dossier}

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.dossier, ignore_errors=True)

    def test_rangees_de_touches(self):
        for nom, *cas in RANGEES:
            with self.subTest(rangee=nom):
                env = self.env_reglages if nom.startswith("EDITRC") else None
                self.assertEqual(rangee(COMMANDE, self.dossier, *cas, env=env), "")

    def test_scenarios(self):
        for nom, scenario in SCENARIOS:
            with self.subTest(scenario=nom):
                self.assertEqual(scenario(COMMANDE, self.dossier), "")


def main():
    global EXEMPLES, COMMANDE
    EXEMPLES = sys.argv[1]
    COMMANDE = sys.argv[2:-1] + [os.path.abspath(sys.argv[-1])]
    programme = unittest.main(argv=[sys.argv[0], "-v"], exit=False)
    return 0 if programme.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
