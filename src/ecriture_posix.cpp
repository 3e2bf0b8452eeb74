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

#include "ecriture.h"
#include "ecriture_essais.h"

namespace {

Etape etape_en_echec = Etape::aucune;

// Vrai si l'etape doit echouer pour un test ; errno est alors celui d'une erreur
// d'entree-sortie.
bool Echec_simule(Etape etape) {
    if (etape_en_echec != etape) return false;
    etape_en_echec = Etape::aucune;
    errno = EIO;
    return true;
}

// Pas un errno : le fichier confirme n'est plus celui qui porte le nom.
constexpr int CHANGE = -1;
// Pas un errno : un attribut etendu du fichier remplace n'a pas pu etre lu.
constexpr int ATTRIBUTS_ILLISIBLES = -2;

std::string Raison(int erreur) {
    switch (erreur) {
        case CHANGE:
            return "le fichier a change depuis la question ; il est garde.";
        case ATTRIBUTS_ILLISIBLES:
            return "les attributs etendus du fichier n'ont pas pu etre lus.";
        case EEXIST:
            return "un fichier de ce nom est apparu pendant la sauvegarde ; il est garde.";
        case ELOOP:
            return "trop de liens symboliques a suivre (une boucle ?).";
        case ENOENT:
            return "dossier introuvable.";
        case ENOTDIR:
            return "un element du chemin n'est pas un dossier.";
        case EACCES:
        case EPERM:
            return "permission refusee.";
        case EROFS:
            return "systeme de fichiers en lecture seule.";
        case ENOSPC:
            return "disque plein.";
        case EDQUOT:
            return "quota du disque depasse.";
        case EFBIG:
            return "fichier trop grand pour la limite en vigueur.";
        case ENAMETOOLONG:
            return "nom trop long pour le systeme.";
        case EISDIR:
            return "le nom est celui d'un dossier.";
        case EBUSY:
            return "le fichier est occupe (un point de montage ?) ; il est garde.";
        case EMFILE:
        case ENFILE:
            return "trop de fichiers ouverts.";
        default:
            return "erreur d'entree-sortie (errno " + std::to_string(erreur) + ").";
    }
}

constexpr const char* RAISON_PROC =
    "le nom mene dans /proc, qui decrit le programme en cours (descripteurs, dossier, executable) ; il n'est pas suivi.";

// Cree le fichier nom, dont les 6 derniers caracteres (XXXXXX) sont remplaces par un
// suffixe tire au hasard, jusqu'a trouver un nom libre ; rend le descripteur, ou -1 et
// errno.
int Cree_le_temporaire(std::string& nom, mode_t mode) {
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
        do fd = open(nom.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        while (fd < 0 && errno == EINTR);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

std::string Dossier_de(const std::string& nom) {
    const std::size_t barre = nom.rfind('/');
    return barre == std::string::npos ? "." : nom.substr(0, barre + 1);
}

// Ce vers quoi pointe le lien nom, quelle que soit la taille qu'il annonce (celle d'un
// lien de /proc est fausse) ; faux et errno si le lien ne se lit pas.
bool Lit_le_lien(const std::string& nom, std::string& lien) {
    for (std::size_t taille = 256; taille <= (1u << 20); taille *= 2) {
        lien.resize(taille);
        const ssize_t n = readlink(nom.c_str(), &lien[0], taille);
        if (n < 0) return false;
        if (static_cast<std::size_t>(n) < taille) {
            lien.resize(static_cast<std::size_t>(n));
            return true;
        }
    }
    errno = ENAMETOOLONG;
    return false;
}

bool Membre_du_groupe(gid_t groupe) {
    if (getegid() == groupe) return true;
    const int n = getgroups(0, nullptr);
    if (n <= 0) return false;
    std::vector<gid_t> groupes(static_cast<std::size_t>(n));
    const int lus = getgroups(n, groupes.data());
    for (int i = 0; i < lus; ++i)
        if (groupes[static_cast<std::size_t>(i)] == groupe) return true;
    return false;
}

Destination Refus(const std::string& raison) {
    Destination d;
    d.etat = Destination::refuse;
    d.raison = raison;
    return d;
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

// Copie les attributs etendus (ACL comprises) du fichier chemin sur fd. Rend 0 ou
// l'erreur.
constexpr char CAPACITES[] = "security.capability";

int Copie_les_attributs(const std::string& chemin, int fd) {
    std::vector<char> noms, valeur;
    for (;;) {
        const ssize_t n = llistxattr(chemin.c_str(), nullptr, 0);
        if (n < 0) return errno == ENOTSUP ? 0 : ATTRIBUTS_ILLISIBLES;
        noms.resize(static_cast<std::size_t>(n));
        const ssize_t lus = n == 0 ? 0 : llistxattr(chemin.c_str(), noms.data(), noms.size());
        if (lus >= 0) {
            noms.resize(static_cast<std::size_t>(lus));
            break;
        }
        if (errno != ERANGE) return ATTRIBUTS_ILLISIBLES;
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
            return ATTRIBUTS_ILLISIBLES;
        }
        if (Echec_simule(Etape::attributs) || fsetxattr(fd, nom, valeur.data(), static_cast<std::size_t>(lus), 0) != 0)
            return errno;
    }
    return 0;
}

// Met le temporaire a sa place : sur le fichier confirme s'il porte encore le nom, ou
// sous un nom encore absent sans jamais ecraser un fichier apparu depuis.
int Met_en_place(const std::string& temporaire, const Destination& d) {
    if (Echec_simule(Etape::remplacement)) return errno;
    if (d.etat == Destination::fichier) {
        const auto confirme = [&](const std::string& nom) {
            struct stat etat;
            return lstat(nom.c_str(), &etat) == 0 && S_ISREG(etat.st_mode) && etat.st_dev == d.volume &&
                   etat.st_ino == d.numero;
        };
        // Les deux noms echanges d'un coup, puis ce qui est parti sous le nom temporaire
        // verifie : le fichier confirme y est retire ; un autre, apparu depuis la
        // question, est remis a sa place. Aucun instant ou le nom designe un fichier
        // qu'on n'a pas confirme et qu'on remplace.
        if (renameat2(AT_FDCWD, temporaire.c_str(), AT_FDCWD, d.chemin.c_str(), RENAME_EXCHANGE) == 0) {
            if (confirme(temporaire)) {
                unlink(temporaire.c_str());
                return 0;
            }
            if (renameat2(AT_FDCWD, temporaire.c_str(), AT_FDCWD, d.chemin.c_str(), RENAME_EXCHANGE) != 0)
                rename(temporaire.c_str(), d.chemin.c_str());
            return CHANGE;
        }
        if (errno == ENOENT) return CHANGE;  // le nom a disparu depuis la question
        if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
        // Un systeme de fichiers qui n'echange pas deux noms : la verification, puis le
        // renommage, en deux temps.
        if (!confirme(d.chemin)) return CHANGE;
        return rename(temporaire.c_str(), d.chemin.c_str()) == 0 ? 0 : errno;
    }
    if (renameat2(AT_FDCWD, temporaire.c_str(), AT_FDCWD, d.chemin.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
    // Un systeme de fichiers sans ce renommage : un lien physique ne remplace rien non
    // plus.
    if (link(temporaire.c_str(), d.chemin.c_str()) == 0) {
        unlink(temporaire.c_str());
        return 0;
    }
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP) return errno;
    // Ni l'un ni l'autre : le nom est encore verifie absent juste avant.
    struct stat etat;
    if (lstat(d.chemin.c_str(), &etat) == 0) return EEXIST;
    return rename(temporaire.c_str(), d.chemin.c_str()) == 0 ? 0 : errno;
}

}  // namespace

void Fait_echouer(Etape etape) { etape_en_echec = etape; }

bool Nom_en_dot(const std::string& nom) { return nom.size() >= 4 && nom.compare(nom.size() - 4, 4, ".dot") == 0; }

Destination Destination_du_nom(const std::string& nom) {
    if (nom.find('\0') != std::string::npos) return Refus(RAISON_OCTET_NUL);
    long maximum = sysconf(_SC_SYMLOOP_MAX);
    if (maximum <= 0) maximum = 40;  // celui de Linux, qui ne le dit pas
    struct stat proc;
    const bool avec_proc = lstat("/proc", &proc) == 0;

    Destination d;
    d.chemin = nom;
    struct stat etat;
    for (long liens = 0;; ++liens) {
        if (lstat(d.chemin.c_str(), &etat) != 0) {
            if (errno == ELOOP) return Refus(Raison(ELOOP));
            // Absent ou inaccessible : la creation du temporaire dira pourquoi.
            d.etat = Destination::absent;
            return d;
        }
        if (!S_ISLNK(etat.st_mode)) break;
        if (liens == maximum) return Refus(Raison(ELOOP));
        if (avec_proc && etat.st_dev == proc.st_dev) return Refus(RAISON_PROC);
        // La regle des liens proteges du noyau, qui ne s'applique pas a un lien suivi
        // a la main.
        struct stat dossier;
        const std::string nom_du_dossier = Dossier_de(d.chemin);
        if (etat.st_uid != geteuid() && stat(nom_du_dossier.c_str(), &dossier) == 0 &&
            (dossier.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH) && dossier.st_uid != etat.st_uid)
            return Refus("lien symbolique d'un autre compte dans un dossier partage ; il n'est pas suivi.");
        std::string lien;
        if (!Lit_le_lien(d.chemin, lien)) return Refus(Raison(errno));
        d.chemin = lien[0] == '/' || nom_du_dossier == "." ? lien : nom_du_dossier + lien;
    }
    if (S_ISDIR(etat.st_mode)) {
        d.etat = Destination::dossier;
        return d;
    }
    if (!S_ISREG(etat.st_mode)) {
        d.etat = Destination::autre;
        return d;
    }
    // Un fichier de /proc (environ, status...) : rien ne s'y cree a cote de lui.
    if (avec_proc && etat.st_dev == proc.st_dev) return Refus(RAISON_PROC);
    for (int flux = 0; flux <= 2; ++flux) {
        struct stat ouvert;
        if (fstat(flux, &ouvert) == 0 && ouvert.st_dev == etat.st_dev && ouvert.st_ino == etat.st_ino)
            return Refus("le nom est celui d'une entree ou sortie standard du programme.");
    }
    d.etat = Destination::fichier;
    d.volume = etat.st_dev;
    d.numero = etat.st_ino;
    d.noms = etat.st_nlink;
    d.compte = etat.st_uid;
    d.groupe = etat.st_gid;
    d.mode = etat.st_mode & 07777;
    d.lecture_seule = (etat.st_mode & 0222) == 0;
    d.capacites = lgetxattr(d.chemin.c_str(), CAPACITES, nullptr, 0) >= 0;
    d.compte_garde = geteuid() == 0 || geteuid() == etat.st_uid;
    // Le fichier neuf nait au groupe du dossier s'il est setgid, sinon a celui du compte.
    struct stat dossier;
    d.groupe_du_dossier = stat(Dossier_de(d.chemin).c_str(), &dossier) == 0 && (dossier.st_mode & S_ISGID) != 0;
    d.groupe_du_neuf = d.groupe_du_dossier ? dossier.st_gid : getegid();
    d.groupe_garde = geteuid() == 0 || Membre_du_groupe(etat.st_gid) || d.groupe_du_neuf == etat.st_gid;
    return d;
}

std::string Ecrit_en_entier(const Destination& d, const std::string& contenu) {
    const std::string& cible = d.chemin;
    const std::size_t barre = cible.rfind('/');
    const std::string dossier = Dossier_de(cible);
    // Le nom temporaire tient dans la limite d'un nom (255 octets) meme pour le plus long.
    const std::string base = cible.substr(barre == std::string::npos ? 0 : barre + 1).substr(0, 200);
    std::string temporaire = (barre == std::string::npos ? std::string() : dossier) + "." + base + ".XXXXXX";
    const bool remplace = d.etat == Destination::fichier;
    mode_t mode = d.mode;
    // Un autre compte ou un autre groupe ne recoit pas ces droits.
    if (!d.compte_garde) mode &= ~static_cast<mode_t>(S_ISUID | S_ISGID);
    if (!d.groupe_garde) mode &= ~static_cast<mode_t>(S_ISGID);

    const Signaux_en_attente signaux;
    // Un fichier neuf nait comme celui d'un shell, en 0666 que le masque du compte ou l'ACL
    // par defaut du dossier reduisent ; un fichier remplace, ferme aux autres jusqu'a
    // recevoir ses droits.
    const int fd = Echec_simule(Etape::creation) ? -1 : Cree_le_temporaire(temporaire, remplace ? 0600 : 0666);
    if (fd < 0) return Raison(errno);
    int erreur = 0;
    const auto echoue = [&](int e) {
        if (erreur == 0) erreur = e;
    };
    for (std::size_t ecrits = 0; erreur == 0 && ecrits < contenu.size();) {
        const ssize_t n = Echec_simule(Etape::ecriture) ? -1 : write(fd, contenu.data() + ecrits, contenu.size() - ecrits);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) echoue(n < 0 ? errno : ENOSPC);
        else ecrits += static_cast<std::size_t>(n);
    }
    // Apres l'ecriture, qui retire setuid et setgid, et le compte avant les permissions,
    // pour la meme raison.
    if (erreur == 0 && remplace && (d.compte_garde || d.groupe_garde)) {
        const uid_t compte = d.compte_garde ? static_cast<uid_t>(d.compte) : static_cast<uid_t>(-1);
        const gid_t groupe = d.groupe_garde ? static_cast<gid_t>(d.groupe) : static_cast<gid_t>(-1);
        if (Echec_simule(Etape::proprietaire) || fchown(fd, compte, groupe) != 0) echoue(errno);
    }
    if (erreur == 0 && remplace && (Echec_simule(Etape::permissions) || fchmod(fd, mode) != 0)) echoue(errno);
    if (erreur == 0 && remplace) echoue(Copie_les_attributs(cible, fd));
    if (erreur == 0 && (Echec_simule(Etape::synchronisation) || fsync(fd) != 0)) echoue(errno);
    const bool ferme = close(fd) == 0 || errno == EINTR;
    if (Echec_simule(Etape::fermeture) || !ferme) echoue(errno);
    if (erreur == 0) echoue(Met_en_place(temporaire, d));
    if (erreur != 0) {
        unlink(temporaire.c_str());
        return Raison(erreur);
    }
    // Le renommage lui-meme sur le disque, au mieux : le fichier est deja remplace, et
    // certains systemes de fichiers ne synchronisent pas un dossier.
    const int f = open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (f >= 0) {
        fsync(f);
        close(f);
    }
    return std::string();
}
