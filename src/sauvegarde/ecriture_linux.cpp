// Le fichier ecrit en entier ou pas du tout : un temporaire du dossier verifie, ses
// droits et ses attributs, puis le renommage qui ne remplace que le fichier confirme.
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "sauvegarde/ecriture.h"
#include "sauvegarde/ecriture_essais.h"
#include "sauvegarde/sauvegarde_linux.h"

namespace {

// Vrai si l'etape doit echouer pour un test (ecriture_essais.h) ; l'erreur du systeme
// est alors celle d'une erreur d'entree-sortie.
bool Echec_simule(Etape_d_ecriture etape) {
    if (!Etape_en_echec(etape)) return false;
    errno = EIO;
    return true;
}

// Cree dans le dossier ouvert le fichier nom, dont les 6 derniers caracteres (XXXXXX)
// sont remplaces par un suffixe tire au hasard, jusqu'a trouver un nom libre ; rend le
// descripteur, ou -1 et errno.
int Cree_le_temporaire(int dossier, std::string& nom, mode_t mode) {
    static const char CHIFFRES[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::uint64_t etat;
    if (getrandom(&etat, sizeof etat, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof etat))
        etat = static_cast<std::uint64_t>(getpid()) << 32 ^ static_cast<std::uint64_t>(time(nullptr));
    for (int essai = 0; essai < 1000; ++essai) {
        for (std::size_t i = nom.size() - 6; i < nom.size(); ++i) {
            etat = etat * 6364136223846793005u + 1442695040888963407u;
            nom[i] = CHIFFRES[(etat >> 33) % (sizeof CHIFFRES - 1)];
        }
        int fd;
        do fd = openat(dossier, nom.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        while (fd < 0 && errno == EINTR);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Les signaux bloques pendant l'ecriture, SIGXFSZ ignore (une taille de fichier permise
// depassee rend EFBIG au lieu d'arreter le programme), puis remis.
class Signaux_en_attente {
public:
    Signaux_en_attente() {
        sigset_t tous;
        sigfillset(&tous);
        // SIGXFSZ ignore et non bloque : le noyau le jette au lieu de le garder pour plus
        // tard.
        for (const int garde : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT, SIGXFSZ}) sigdelset(&tous, garde);
        sigprocmask(SIG_BLOCK, &tous, &avant_);
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGXFSZ, &ignore, &taille_);
    }
    ~Signaux_en_attente() {
        sigaction(SIGXFSZ, &taille_, nullptr);
        sigprocmask(SIG_SETMASK, &avant_, nullptr);
    }
    Signaux_en_attente(const Signaux_en_attente&) = delete;
    Signaux_en_attente& operator=(const Signaux_en_attente&) = delete;

private:
    sigset_t avant_;
    struct sigaction taille_;
};

// Pourquoi les attributs du fichier remplace ne se lisent pas : un fichier retire depuis
// la question n'en a plus, ce n'est pas une faute de lecture.
int Attributs_illisibles(int erreur) { return erreur == ENOENT ? DISPARU : ATTRIBUTS_ILLISIBLES; }

// Copie les attributs etendus (ACL comprises) du fichier chemin sur fd. Rend 0 ou
// l'erreur.
int Copie_les_attributs(const std::string& chemin, int fd) {
    std::vector<char> noms, valeur;
    for (;;) {
        const ssize_t n = llistxattr(chemin.c_str(), nullptr, 0);
        if (n < 0) return errno == ENOTSUP ? 0 : Attributs_illisibles(errno);
        noms.resize(static_cast<std::size_t>(n));
        const ssize_t lus = n == 0 ? 0 : llistxattr(chemin.c_str(), noms.data(), noms.size());
        if (lus >= 0) {
            noms.resize(static_cast<std::size_t>(lus));
            break;
        }
        if (errno != ERANGE) return Attributs_illisibles(errno);
    }
    for (std::size_t i = 0; i < noms.size();) {
        const char* nom = &noms[i];
        i += std::char_traits<char>::length(nom) + 1;
        // Les capacites d'un executable : le noyau les retire a toute ecriture du fichier,
        // et un texte de graphe n'a pas a les porter (la question l'a dit).
        if (std::char_traits<char>::compare(nom, CAPACITES, sizeof CAPACITES) == 0) continue;
        ssize_t lus;
        for (;;) {
            lus = lgetxattr(chemin.c_str(), nom, nullptr, 0);
            if (lus < 0) break;
            valeur.resize(static_cast<std::size_t>(lus) + 1);
            lus = lgetxattr(chemin.c_str(), nom, valeur.data(), valeur.size());
            if (lus >= 0 || errno != ERANGE) break;
        }
        if (lus < 0) {
            if (errno == ENODATA) continue;
            return Attributs_illisibles(errno);
        }
        if (Echec_simule(Etape_d_ecriture::attributs) ||
            fsetxattr(fd, nom, valeur.data(), static_cast<std::size_t>(lus), 0) != 0)
            return errno;
    }
    return 0;
}

// Met le temporaire du dossier ouvert a sa place : sur le fichier confirme s'il porte
// encore le nom, ou sous un nom encore absent sans jamais ecraser un fichier apparu
// depuis.
int Met_en_place(const std::string& temporaire, const Destination& d) {
    if (Echec_simule(Etape_d_ecriture::remplacement)) return errno;
    const int dossier = d.lieu->dossier.Descripteur();
    const char* const tmp = temporaire.c_str();
    const char* const base = d.lieu->base.c_str();
    if (d.etat == Destination::fichier) {
        const auto confirme = [&](const char* nom) {
            struct stat etat;
            return fstatat(dossier, nom, &etat, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(etat.st_mode) &&
                   etat.st_dev == d.volume && etat.st_ino == d.numero;
        };
        // Les deux noms echanges d'un coup, puis ce qui est parti sous le nom temporaire
        // verifie : le fichier confirme y est retire ; un autre, apparu depuis la
        // question, est remis a sa place. Aucun instant ou le nom designe un fichier
        // qu'on n'a pas confirme et qu'on remplace.
        if (renameat2(dossier, tmp, dossier, base, RENAME_EXCHANGE) == 0) {
            if (confirme(tmp)) {
                unlinkat(dossier, tmp, 0);
                return 0;
            }
            if (renameat2(dossier, tmp, dossier, base, RENAME_EXCHANGE) != 0) renameat(dossier, tmp, dossier, base);
            return CHANGE;
        }
        if (errno == ENOENT) return DISPARU;
        if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
        // Un systeme de fichiers qui n'echange pas deux noms : la verification, puis le
        // renommage, en deux temps.
        if (!confirme(base)) return CHANGE;
        return renameat(dossier, tmp, dossier, base) == 0 ? 0 : errno;
    }
    if (renameat2(dossier, tmp, dossier, base, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
    // Un systeme de fichiers sans ce renommage : un lien physique ne remplace rien non
    // plus.
    if (linkat(dossier, tmp, dossier, base, 0) == 0) {
        unlinkat(dossier, tmp, 0);
        return 0;
    }
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP) return errno;
    // Ni l'un ni l'autre : le nom est encore verifie absent juste avant.
    struct stat etat;
    if (fstatat(dossier, base, &etat, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
    return renameat(dossier, tmp, dossier, base) == 0 ? 0 : errno;
}

}  // namespace

Compte_rendu Ecrit_en_entier(const Destination& d, const std::string& contenu) {
    if (!d.lieu || d.lieu->dossier.Descripteur() < 0) return Compte_rendu_de(EBADF);
    const int dossier = d.lieu->dossier.Descripteur();
    const std::string& base = d.lieu->base;
    // Le nom temporaire tient dans la limite d'un nom (255 octets) meme pour le plus long.
    std::string temporaire = "." + base.substr(0, 200) + ".XXXXXX";
    const bool remplace = d.etat == Destination::fichier;
    mode_t mode = d.lieu->mode;
    // Un autre compte ou un autre groupe ne recoit pas ces droits.
    if (!d.compte_garde) mode &= ~static_cast<mode_t>(S_ISUID | S_ISGID);
    if (!d.groupe_garde) mode &= ~static_cast<mode_t>(S_ISGID);

    const Signaux_en_attente signaux;
    // Un fichier neuf nait comme celui d'un shell, en 0666 que le masque du compte ou l'ACL
    // par defaut du dossier reduisent ; un fichier remplace, ferme aux autres jusqu'a
    // recevoir ses droits.
    const int fd =
        Echec_simule(Etape_d_ecriture::creation) ? -1 : Cree_le_temporaire(dossier, temporaire, remplace ? 0600 : 0666);
    if (fd < 0) return Compte_rendu_de(errno);
    int erreur = 0;
    const auto echoue = [&](int e) {
        if (erreur == 0) erreur = e;
    };
    for (std::size_t ecrits = 0; erreur == 0 && ecrits < contenu.size();) {
        const ssize_t n =
            Echec_simule(Etape_d_ecriture::ecriture) ? -1 : write(fd, contenu.data() + ecrits, contenu.size() - ecrits);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            echoue(n < 0 ? errno : ENOSPC);
        else
            ecrits += static_cast<std::size_t>(n);
    }
    // Apres l'ecriture, qui retire setuid et setgid, et le compte avant les permissions,
    // pour la meme raison.
    if (erreur == 0 && remplace && (d.compte_garde || d.groupe_garde)) {
        const uid_t compte = d.compte_garde ? static_cast<uid_t>(d.compte) : static_cast<uid_t>(-1);
        const gid_t groupe = d.groupe_garde ? static_cast<gid_t>(d.groupe) : static_cast<gid_t>(-1);
        if (Echec_simule(Etape_d_ecriture::proprietaire) || fchown(fd, compte, groupe) != 0) echoue(errno);
    }
    if (erreur == 0 && remplace && (Echec_simule(Etape_d_ecriture::permissions) || fchmod(fd, mode) != 0))
        echoue(errno);
    if (erreur == 0 && remplace) echoue(Copie_les_attributs(Nom_dans(dossier, base, d.chemin), fd));
    if (erreur == 0 && (Echec_simule(Etape_d_ecriture::synchronisation) || fsync(fd) != 0)) echoue(errno);
    const bool ferme = close(fd) == 0 || errno == EINTR;
    if (Echec_simule(Etape_d_ecriture::fermeture) || !ferme) echoue(errno);
    if (erreur == 0) echoue(Met_en_place(temporaire, d));
    if (erreur != 0) {
        unlinkat(dossier, temporaire.c_str(), 0);
        return Compte_rendu_de(erreur);
    }
    // Le renommage lui-meme sur le disque, au mieux : le fichier est deja remplace, et
    // certains systemes de fichiers ne synchronisent pas un dossier.
    const int f = openat(dossier, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (f >= 0) {
        fsync(f);
        close(f);
    }
    return {};
}
