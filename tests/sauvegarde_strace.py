#!/usr/bin/env python3
"""Chaque appel systeme de la sauvegarde, mis en echec pour de vrai par strace : le
fichier existant garde chacun de ses octets, aucun temporaire ne reste, et la ligne dit
la raison. Puis les replis du renommage sans remplacement, et une sauvegarde sur un
autre systeme de fichiers (tmpfs monte par le test, plein ou non).

Usage : sauvegarde_strace.py [EMULATEUR...] GRAPHE
Sans strace, le test est saute (statut 77), sauf sous CI=true ou il echoue : la voie
l'attend.
"""
import os
import platform
import re
import shutil
import subprocess
import sys
import tempfile
import time

import strace_commun
from textes_du_dialogue import TEXTES

PAS = TEXTES["PAS_SAUVEGARDE"]
ANCIEN = b"3\n0 1 4\n-1\nancien\n"
# Le graphe que le programme charge au demarrage (son fichier en argument), tel que S
# l'ecrit.
GRAPHE = b"3\n0 1 4\n-1\n"
EIO = "erreur d'entree-sortie (errno 5)."

# L'appel mis en echec, le rang de l'appel vise parmi ceux qui suivent la creation du
# temporaire (1 : le premier), l'erreur, un fichier existant ou non, un attribut etendu
# sur le fichier, la raison attendue.
RANGEES = [
    ("write", 1, "ENOSPC", True, False, "disque plein."),
    ("fchown", 1, "EPERM", True, False, "permission refusee."),
    ("fchmod", 1, "EIO", True, False, EIO),
    ("llistxattr", 1, "EIO", True, False, "les attributs etendus du fichier n'ont pas pu etre lus."),
    ("lgetxattr", 1, "EIO", True, True, "les attributs etendus du fichier n'ont pas pu etre lus."),
    # Le fichier confirme retire entre la question et l'ecriture, vu a la copie de ses
    # attributs ou a l'echange des noms.
    ("llistxattr", 1, "ENOENT", True, False, "le fichier a disparu depuis la question ; rien n'a ete ecrit."),
    ("lgetxattr", 1, "ENOENT", True, True, "le fichier a disparu depuis la question ; rien n'a ete ecrit."),
    ("renameat2", 1, "ENOENT", True, False, "le fichier a disparu depuis la question ; rien n'a ete ecrit."),
    ("fsetxattr", 1, "EIO", True, True, EIO),
    ("fsync", 1, "EIO", True, False, EIO),
    ("fsync", 1, "EIO", False, False, EIO),
    ("close", 1, "EIO", True, False, EIO),
    ("rename|renameat|renameat2", 1, "EIO", True, False, EIO),
    ("rename|renameat|renameat2", 1, "EBUSY", True, False, "le fichier est occupe (un point de montage ?) ; il est garde."),
    ("renameat2", 1, "EIO", False, False, EIO),
    ("renameat2", 1, "EEXIST", False, False, "un fichier de ce nom est apparu pendant la sauvegarde ; il est garde."),
]

# Des echecs qui ne sont pas des fautes : un systeme de fichiers sans attributs etendus
# (EOPNOTSUPP, ou ENOTSUP, a la liste), un attribut retire entre la liste et sa lecture (ENODATA). Le
# fichier existant est remplace quand meme.
SANS_FAUTE = [
    ("llistxattr", 1, "EOPNOTSUPP", False),
    ("lgetxattr", 1, "ENODATA", True),
    # Un systeme de fichiers qui n'echange pas deux noms : verification puis renommage.
    ("renameat2", 1, "EINVAL", False),
]

# Les replis du renommage sans remplacement : le fichier neuf est cree quand meme.
REPLIS = [
    ("renameat2 refuse : lien physique", ["renameat2:error=EINVAL"]),
    ("renameat2 et link refuses : renommage", ["renameat2:error=EINVAL", "link,linkat:error=EPERM"]),
]


ENVIRONNEMENT = strace_commun.ENVIRONNEMENT
lance = strace_commun.lance


def temporaires(dossier):
    return [n for n in os.listdir(dossier) if n.startswith(".")]


def rang_de_l_appel(commande, dossier, appels, rang, entree):
    """L'appel vise et son numero, le rang-ieme apres la creation du temporaire."""
    return strace_commun.numero_apres_l_ouverture(commande, dossier, entree, r'[^"]*/?\.g\.txt\.[A-Za-z0-9]{6}', appels,
                                                  rang, os.path.join(dossier, "..", "journal-" + os.path.basename(dossier)))


def sauvegarde_retardee(commande, dossier, injections, entree, pendant):
    """La sauvegarde sous strace, un appel retarde par les injections : pendant, appele
    quand le temporaire existe (la sauvegarde est alors dans son attente), fait ce qu'un
    autre programme ferait. Rend les lignes de refus de la sortie."""
    options = []
    for injection in injections:
        options += ["-e", "inject=" + injection]
    retarde = subprocess.Popen(["strace", "-f", "-o", os.devnull] + options + commande, cwd=dossier,
                               stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=ENVIRONNEMENT)
    retarde.stdin.write(entree)
    retarde.stdin.close()
    for _ in range(100):
        if temporaires(dossier):
            break
        time.sleep(0.02)
    time.sleep(0.3)
    pendant()
    sortie = retarde.stdout.read().decode("ascii", "replace")
    retarde.wait(timeout=60)
    return [l for l in sortie.splitlines() if l.startswith(PAS)]


def descendants(pid):
    """Les processus descendants de pid (/proc/PID/task/TID/children)."""
    trouves, pile = [], [pid]
    while pile:
        processus = pile.pop()
        try:
            for tache in os.listdir("/proc/%d/task" % processus):
                with open("/proc/%d/task/%s/children" % (processus, tache)) as f:
                    enfants = [int(p) for p in f.read().split()]
                trouves.extend(enfants)
                pile.extend(enfants)
        except OSError:
            pass
    return trouves


def dans_l_ouverture_retardee(pid):
    """Vrai si le processus pid est arrete par strace a l'entree d'un openat dont le dossier
    n'est pas AT_FDCWD (le dossier du milieu d'un nom, ouvert depuis celui qui le tient) :
    /proc/PID/syscall en donne le numero (celui de l'hote, x86-64 ou emulateur compris)
    et les arguments."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            if f.read().rsplit(") ", 1)[1][0] != "t":
                return False
        with open("/proc/%d/syscall" % pid) as f:
            champs = f.read().split()
    except OSError:
        return False
    return len(champs) > 2 and champs[0] == str(OPENAT) and int(champs[1], 16) != 0xFFFFFFFFFFFFFF9C


# Le numero d'openat sur l'hote (x86-64) : celui que /proc/PID/syscall dit.
OPENAT = 257


def prepare(base, existe, attribut):
    """Un dossier neuf sous base, g.txt dedans (l'ancien contenu, et un attribut etendu si
    demande) s'il doit exister, et l'entree qui le sauvegarde ; dossier None si
    l'attribut est refuse ici."""
    dossier = tempfile.mkdtemp(dir=base)
    chemin = os.path.join(dossier, "g.txt")
    if existe:
        with open(chemin, "wb") as f:
            f.write(ANCIEN)
        if attribut:
            try:
                os.setxattr(chemin, "user.note", b"gardee")
            except OSError:
                return None, chemin, None
    return dossier, chemin, b"s\ng.txt\n" + (b"o\n" if existe else b"")


def main():
    statut = strace_commun.sans_strace()
    if statut is not None:
        return statut
    fautes = []
    base = tempfile.mkdtemp(prefix="graphe-strace-")
    depart = os.path.join(base, "depart.txt")
    with open(depart, "wb") as f:
        f.write(GRAPHE)
    commande = sys.argv[1:-1] + [os.path.abspath(sys.argv[-1]), "--complet", depart]
    try:
        for appel, rang, erreur, existe, attribut, raison in RANGEES:
            nom = "%s %s %s%s" % (appel, erreur, "fichier existant" if existe else "nom absent",
                                  ", attribut etendu" if attribut else "")
            dossier, chemin, entree = prepare(base, existe, attribut)
            if dossier is None:
                print("saute : %s (attributs etendus refuses ici)" % nom)
                continue
            vise, numero = rang_de_l_appel(commande, dossier, appel, rang, entree)
            if existe:
                with open(chemin, "wb") as f:
                    f.write(ANCIEN)
            elif os.path.exists(chemin):
                os.unlink(chemin)
            if numero is None:
                fautes.append("%s : l'appel n'est pas fait par la sauvegarde" % nom)
                continue
            r = lance(["strace", "-f", "-o", os.devnull, "-e",
                       "inject=%s:error=%s:when=%d" % (vise, erreur, numero)] + commande, dossier, entree)
            sortie = r.stdout.decode("ascii", "replace")
            lignes = [l for l in sortie.splitlines() if l.startswith(PAS)]
            if lignes != [PAS + raison]:
                fautes.append("%s : %r au lieu de %r" % (nom, lignes, PAS + raison))
            if existe:
                with open(chemin, "rb") as f:
                    if f.read() != ANCIEN:
                        fautes.append("%s : le fichier existant a change" % nom)
            elif os.path.exists(chemin):
                fautes.append("%s : un fichier a ete cree" % nom)
            if temporaires(dossier):
                fautes.append("%s : temporaires restes %s" % (nom, temporaires(dossier)))
            if r.returncode != 0:
                fautes.append("%s : statut %d" % (nom, r.returncode))
            print("%-60s %s" % (nom, "ok" if not any(f.startswith(nom) for f in fautes) else "FAUTE"))

        for appel, rang, erreur, attribut in SANS_FAUTE:
            nom = "%s %s, fichier existant" % (appel, erreur)
            dossier, chemin, entree = prepare(base, True, attribut)
            if dossier is None:
                print("saute : %s (attributs etendus refuses ici)" % nom)
                continue
            vise, numero = rang_de_l_appel(commande, dossier, appel, rang, entree)
            with open(chemin, "wb") as f:
                f.write(ANCIEN)
            if numero is None:
                fautes.append("%s : l'appel n'est pas fait par la sauvegarde" % nom)
                continue
            r = lance(["strace", "-f", "-o", os.devnull, "-e",
                       "inject=%s:error=%s:when=%d" % (vise, erreur, numero)] + commande, dossier, entree)
            if PAS in r.stdout.decode("ascii", "replace") or open(chemin, "rb").read() != GRAPHE or temporaires(dossier):
                fautes.append("%s : la sauvegarde echoue ou laisse un temporaire" % nom)
            print("%-60s %s" % (nom, "ok" if not any(f.startswith(nom) for f in fautes) else "FAUTE"))

        # Un autre programme remplace le fichier confirme pendant que la sauvegarde attend
        # avant son renommage (strace le retarde) : le fichier de l'autre reste, et la
        # raison le dit. De meme si l'echange qui le remet a sa place echoue (le renommage
        # de repli le remet) : jamais efface avec le temporaire. strace ne prend qu'une
        # injection par appel : l'attente est alors mise a la synchronisation qui precede.
        for variante, apres in (("", None), (", l'echange de retour en echec", "error=EIO")):
            nom = "course : fichier remplace avant le renommage" + variante
            dossier = tempfile.mkdtemp(dir=base)
            chemin = os.path.join(dossier, "g.txt")
            with open(chemin, "wb") as f:
                f.write(ANCIEN)
            vise, numero = rang_de_l_appel(commande, dossier, "rename|renameat|renameat2", 1, b"s\ng.txt\no\n")
            with open(chemin, "wb") as f:
                f.write(ANCIEN)
            if numero is None:
                fautes.append("%s : pas de renommage apres la creation du temporaire" % nom)
                continue

            def remplace():
                autre = os.path.join(dossier, "autre")
                with open(autre, "wb") as f:
                    f.write(b"remplacant\n")
                os.rename(autre, chemin)
            injections = ["%s:delay_enter=3000000:when=%d" % (vise, numero)]
            if apres:
                synchronisation, rang = rang_de_l_appel(commande, dossier, "fsync", 1, b"s\ng.txt\no\n")
                with open(chemin, "wb") as f:
                    f.write(ANCIEN)
                injections = ["%s:delay_enter=3000000:when=%d" % (synchronisation, rang),
                              "%s:%s:when=%d" % (vise, apres, numero + 1)]
            lignes = sauvegarde_retardee(commande, dossier, injections, b"s\ng.txt\no\n", remplace)
            if lignes != [PAS + "le fichier a change depuis la question ; il est garde."] or \
                    open(chemin, "rb").read() != b"remplacant\n" or temporaires(dossier):
                fautes.append("%s : %r, %r, temporaires %r" % (nom, lignes, open(chemin, "rb").read(), temporaires(dossier)))
            print("%-60s %s" % (nom, "ok" if not any(f.startswith(nom) for f in fautes) else "FAUTE"))

        # Le dossier du milieu du nom remplace par un lien vers un autre pendant que le nom
        # est suivi (strace retarde son ouverture, juste apres qu'il a ete vu dossier) :
        # il est ouvert sans suivre de lien, donc refuse, et rien n'est ecrit de l'autre cote.
        nom = "course : dossier du milieu change pour un lien pendant le suivi du nom"
        dossier = tempfile.mkdtemp(dir=base)
        os.mkdir(os.path.join(dossier, "a"))
        os.mkdir(os.path.join(dossier, "ailleurs"))
        entree = b"s\na/g.txt\n"
        journal = os.path.join(base, "journal-suivi")
        lance(["strace", "-f", "-o", journal, "-e", "trace=openat"] + commande, dossier, entree)
        with open(journal) as f:
            ouvertures = [l for l in f.read().splitlines() if "openat(" in l and "resumed" not in l]
        os.unlink(journal)
        os.unlink(os.path.join(dossier, "a", "g.txt"))  # ce que la sauvegarde comptee a ecrit
        numero = next((k for k, l in enumerate(ouvertures, 1) if re.search(r'openat\(\d+, "a", .*O_PATH', l)), None)
        if platform.machine() != "x86_64":
            print("saute : %s (le numero d'openat de cet hote n'est pas connu ici)" % nom)
        elif numero is None:
            fautes.append("%s : pas d'ouverture de a depuis son dossier" % nom)
        else:
            retarde = subprocess.Popen(["strace", "-f", "-o", os.devnull, "-e",
                                        "inject=openat:delay_enter=3000000:when=%d" % numero] + commande, cwd=dossier,
                                       stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                       env=ENVIRONNEMENT)
            retarde.stdin.write(entree)
            retarde.stdin.close()

            vu = False
            limite = time.monotonic() + 60
            while not vu and time.monotonic() < limite and retarde.poll() is None:
                for pid in descendants(retarde.pid):
                    # Deux fois, a 50 ms : l'arret de chaque appel sous strace est bref, celui-ci dure.
                    if dans_l_ouverture_retardee(pid):
                        time.sleep(0.05)
                        vu = dans_l_ouverture_retardee(pid)
                        if vu:
                            break
                time.sleep(0.005)
            if vu:
                os.rename(os.path.join(dossier, "a"), os.path.join(dossier, "vu"))
                os.symlink("ailleurs", os.path.join(dossier, "a"))
            sortie = retarde.stdout.read().decode("ascii", "replace")
            retarde.wait(timeout=60)
            lignes = [l for l in sortie.splitlines() if l.startswith(PAS) or l.startswith("Graphe sauvegarde")]
            if not vu or lignes != [PAS + "un element du chemin n'est pas un dossier."] or \
                    os.listdir(os.path.join(dossier, "ailleurs")) or os.listdir(os.path.join(dossier, "vu")):
                fautes.append("%s : vu %r, %r, ailleurs %r, a %r" % (nom, vu, lignes, os.listdir(os.path.join(dossier, "ailleurs")),
                                                                       os.listdir(os.path.join(dossier, "vu"))))
            print("%-60s %s" % (nom, "ok" if not any(f.startswith(nom) for f in fautes) else "FAUTE"))

        # Apres le renommage, le dossier est synchronise : le renommage lui-meme est sur le
        # disque.
        dossier = tempfile.mkdtemp(dir=base)
        journal = os.path.join(base, "journal-dossier")
        lance(["strace", "-f", "-o", journal, "-e", "trace=openat,open,rename,renameat,renameat2,link,fsync"] + commande,
              dossier, b"s\ng.txt\n")
        with open(journal) as f:
            lignes = f.read().splitlines()
        os.unlink(journal)
        renomme = [i for i, l in enumerate(lignes) if re.search(r"\b(rename|renameat2?|link)\(.*g\.txt", l)]
        synchronise = False
        if renomme:
            for i, ligne in enumerate(lignes[renomme[-1]:]):
                m = re.search(r"open(at)?\(.*O_DIRECTORY.*\) = (\d+)", ligne)
                if m and any(re.search(r"\bfsync\(%s\)" % m.group(2), l) for l in lignes[renomme[-1] + i:]):
                    synchronise = True
        if not synchronise:
            fautes.append("dossier : pas de fsync du dossier apres le renommage")
        print("%-60s %s" % ("dossier synchronise apres le renommage", "ok" if synchronise else "FAUTE"))

        for nom, injections in REPLIS:
            dossier = tempfile.mkdtemp(dir=base)
            options = []
            for i in injections:
                options += ["-e", "inject=" + i]
            r = lance(["strace", "-f", "-o", os.devnull] + options + commande, dossier, b"s\ng.txt\n")
            chemin = os.path.join(dossier, "g.txt")
            if not os.path.exists(chemin) or open(chemin, "rb").read() != GRAPHE:
                fautes.append("%s : le fichier neuf n'a pas le graphe" % nom)
            if PAS in r.stdout.decode("ascii", "replace") or temporaires(dossier):
                fautes.append("%s : echec ou temporaire reste" % nom)
            print("%-60s %s" % (nom, "ok" if not any(f.startswith(nom) for f in fautes) else "FAUTE"))

        # Le dernier repli (ni renameat2 ni lien physique) verifie encore le nom absent
        # juste avant de renommer : un fichier apparu pendant que le lien echoue (strace le
        # retarde) reste, et la raison le dit.
        nom = "dernier repli : un fichier apparu avant le renommage"
        dossier = tempfile.mkdtemp(dir=base)
        chemin = os.path.join(dossier, "g.txt")
        def cree():
            with open(chemin, "wb") as f:
                f.write(b"apparu\n")
        lignes = sauvegarde_retardee(commande, dossier,
                                     ["renameat2:error=EINVAL", "link,linkat:error=EPERM:delay_enter=1500000"],
                                     b"s\ng.txt\n", cree)
        if lignes != [PAS + "un fichier de ce nom est apparu pendant la sauvegarde ; il est garde."] or \
                open(chemin, "rb").read() != b"apparu\n" or temporaires(dossier):
            fautes.append("%s : %r, %r" % (nom, lignes, open(chemin, "rb").read()))
        print("%-60s %s" % (nom, "ok" if not any(f.startswith(nom) for f in fautes) else "FAUTE"))

        # Un autre systeme de fichiers : un tmpfs, d'abord assez grand, puis trop petit.
        montage = os.path.join(base, "tmpfs")
        os.mkdir(montage)
        if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k", "graphe", montage],
                          capture_output=True).returncode != 0:
            print("saute : autre systeme de fichiers (tmpfs non montable sans root)")
        else:
            try:
                chemin = os.path.join(montage, "g.txt")
                with open(chemin, "wb") as f:
                    f.write(ANCIEN)
                r = lance(commande, base, b"s\n" + chemin.encode() + b"\no\n")
                with open(chemin, "rb") as f:
                    if f.read() != GRAPHE or PAS in r.stdout.decode():
                        fautes.append("tmpfs : la sauvegarde sur un autre systeme de fichiers echoue")
                # Le disque plein, pour de vrai : le plus grand graphe ne tient pas en 64 Ko.
                plein = os.path.join(base, "plein.txt")
                with open(plein, "w") as f:
                    f.write("100\n" + "".join("%d %d 1000000\n" % (i, j) for i in range(100) for j in range(100)) + "-1\n")
                with open(chemin, "wb") as f:
                    f.write(ANCIEN)
                r = lance(commande, base, b"c\n" + plein.encode() + b"\ns\n" + chemin.encode() + b"\no\n")
                lignes = [l for l in r.stdout.decode().splitlines() if l.startswith(PAS)]
                with open(chemin, "rb") as f:
                    if lignes != [PAS + "disque plein."] or f.read() != ANCIEN or temporaires(montage):
                        fautes.append("tmpfs plein : %r" % lignes)
                print("%-60s %s" % ("tmpfs : autre systeme de fichiers, puis plein",
                                    "ok" if not any(f.startswith("tmpfs") for f in fautes) else "FAUTE"))
            finally:
                subprocess.run(["umount", montage])
    finally:
        shutil.rmtree(base, ignore_errors=True)
    return strace_commun.bilan(fautes)


if __name__ == "__main__":
    sys.exit(main())
