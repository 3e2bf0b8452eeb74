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
#include <deque>
#include <string>
#include <vector>

#include "sauvegarde/ecriture.h"
#include "sauvegarde/ecriture_essais.h"

namespace {

// Vrai si l'etape doit echouer pour un test (ecriture_essais.h) ; l'erreur du systeme
// est alors celle d'une erreur d'entree-sortie.
bool Echec_simule(Etape etape) {
    if (!Etape_en_echec(etape)) return false;
    errno = EIO;
    return true;
}

// Pas un errno : le fichier confirme n'est plus celui qui porte le nom.
constexpr int CHANGE = -1;
// Pas un errno : un attribut etendu du fichier remplace n'a pas pu etre lu.
constexpr int ATTRIBUTS_ILLISIBLES = -2;

// Un echec du systeme (ou l'un des deux ci-dessus) dans les termes de la sauvegarde.
Compte_rendu Code(int erreur) {
    switch (erreur) {
        case 0:
            return {};
        case CHANGE:
            return {Echec::change, 0};
        case ATTRIBUTS_ILLISIBLES:
            return {Echec::attributs_illisibles, 0};
        case EEXIST:
            return {Echec::apparu, 0};
        case ELOOP:
            return {Echec::liens_en_boucle, 0};
        case ENOENT:
            return {Echec::introuvable, 0};
        case ENOTDIR:
            return {Echec::pas_un_dossier, 0};
        case EACCES:
        case EPERM:
            return {Echec::permission, 0};
        case EROFS:
            return {Echec::lecture_seule, 0};
        case ENOSPC:
            return {Echec::disque_plein, 0};
        case EDQUOT:
            return {Echec::quota, 0};
        case EFBIG:
            return {Echec::trop_grand, 0};
        case ENAMETOOLONG:
            return {Echec::nom_trop_long, 0};
        case EISDIR:
            return {Echec::dossier, 0};
        case EBUSY:
            return {Echec::occupe, 0};
        case EMFILE:
        case ENFILE:
            return {Echec::trop_de_fichiers, 0};
        default:
            return {Echec::systeme, erreur};
    }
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

// Le dossier d'un chemin tel qu'on l'ecrit, sa barre finale comprise ("." s'il n'en a
// pas) : ce que le message dit d'un lien suivi.
std::string Dossier_de(const std::string& nom) {
    const std::size_t barre = nom.rfind('/');
    return barre == std::string::npos ? "." : nom.substr(0, barre + 1);
}

// Les elements d'un chemin, sans les vides que font les barres repetees.
void Elements(const std::string& chemin, std::deque<std::string>& elements) {
    std::deque<std::string> lus;
    for (std::size_t debut = 0; debut <= chemin.size();) {
        std::size_t fin = chemin.find('/', debut);
        if (fin == std::string::npos) fin = chemin.size();
        if (fin > debut) lus.push_back(chemin.substr(debut, fin - debut));
        debut = fin + 1;
    }
    elements.insert(elements.begin(), lus.begin(), lus.end());
}

// Un descripteur ferme a la fin de sa portee, sauf s'il est rendu.
class Descripteur {
public:
    explicit Descripteur(int fd = -1) : fd_(fd) {}
    ~Descripteur() {
        if (fd_ >= 0) close(fd_);
    }
    Descripteur(const Descripteur&) = delete;
    Descripteur& operator=(const Descripteur&) = delete;
    void Remplace(int fd) {
        if (fd_ >= 0) close(fd_);
        fd_ = fd;
    }
    int Lit() const { return fd_; }
    int Rend() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

// Ce vers quoi pointe le lien nom du dossier ouvert, quelle que soit la taille qu'il
// annonce (celle d'un lien de /proc est fausse) ; faux et errno si le lien ne se lit pas.
bool Lit_le_lien(int dossier, const std::string& nom, std::string& lien) {
    for (std::size_t taille = 256; taille <= (1u << 20); taille *= 2) {
        lien.resize(taille);
        const ssize_t n = readlinkat(dossier, nom.c_str(), &lien[0], taille);
        if (n < 0) return false;
        if (static_cast<std::size_t>(n) < taille) {
            lien.resize(static_cast<std::size_t>(n));
            return true;
        }
    }
    errno = ENAMETOOLONG;
    return false;
}

// Le nom par lequel les appels sans variante "at" (attributs etendus) atteignent base
// dans le dossier ouvert sans suivre de nouveau son chemin : par le lien que /proc tient
// du descripteur, s'il mene bien a ce dossier ; sinon, le chemin lui-meme.
std::string Nom_dans(int dossier, const std::string& base, const std::string& chemin) {
    const std::string par_proc = "/proc/self/fd/" + std::to_string(dossier);
    struct stat vu, ouvert;
    if (stat(par_proc.c_str(), &vu) == 0 && fstat(dossier, &ouvert) == 0 && vu.st_dev == ouvert.st_dev &&
        vu.st_ino == ouvert.st_ino)
        return par_proc + "/" + base;
    return chemin;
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

Destination Refus(Compte_rendu refus) { return Destination::Refusee(refus); }
Destination Refus(Echec echec) { return Destination::Refusee({echec, 0}); }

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

// Met le temporaire du dossier ouvert a sa place : sur le fichier confirme s'il porte
// encore le nom, ou sous un nom encore absent sans jamais ecraser un fichier apparu
// depuis.
int Met_en_place(const std::string& temporaire, const Destination& d) {
    if (Echec_simule(Etape::remplacement)) return errno;
    const int dossier = static_cast<int>(d.dossier_ouvert.Poignee());
    const char* const tmp = temporaire.c_str();
    const char* const base = d.base.c_str();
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
        if (errno == ENOENT) return CHANGE;  // le nom a disparu depuis la question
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

bool Nom_en_dot(const std::string& nom) { return nom.size() >= 4 && nom.compare(nom.size() - 4, 4, ".dot") == 0; }

Dossier_ouvert::~Dossier_ouvert() {
    if (poignee_ >= 0) close(static_cast<int>(poignee_));
}

Dossier_ouvert& Dossier_ouvert::operator=(Dossier_ouvert&& autre) noexcept {
    if (this != &autre) {
        if (poignee_ >= 0) close(static_cast<int>(poignee_));
        poignee_ = autre.poignee_;
        autre.poignee_ = -1;
    }
    return *this;
}

Destination Destination_du_nom(const std::string& nom) {
    if (nom.find('\0') != std::string::npos) return Refus(Echec::octet_nul);
    long maximum = sysconf(_SC_SYMLOOP_MAX);
    if (maximum <= 0) maximum = 40;  // celui de Linux, qui ne le dit pas
    struct stat proc;
    const bool avec_proc = lstat("/proc", &proc) == 0;
    const auto sur_proc = [&](const struct stat& e) { return avec_proc && e.st_dev == proc.st_dev; };

    // Chaque element lu dans le dossier ouvert qui le tient, sans suivre de lien : un
    // dossier du milieu change pour un lien apres sa lecture n'est pas suivi, et la
    // sauvegarde se fait dans le dossier verifie, quoi que devienne son chemin.
    const auto ouvre = [](int dossier, const char* nom) {
        int fd;
        do fd = openat(dossier, nom, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        while (fd < 0 && errno == EINTR);
        return fd;
    };
    Descripteur dossier(ouvre(AT_FDCWD, nom[0] == '/' ? "/" : "."));
    if (dossier.Lit() < 0) return Refus(Code(errno));
    std::deque<std::string> elements;
    Elements(nom, elements);
    // Un nom fini par une barre designe un dossier, comme pour le systeme.
    bool dossier_exige = !nom.empty() && nom.back() == '/';
    std::string texte = nom;  // le chemin que le message cite, les liens du dernier element suivis
    long liens = 0;
    struct stat etat;
    std::string element;
    bool absent = false;
    for (;;) {
        if (elements.empty()) {
            Destination d;
            d.etat = Destination::dossier;
            d.chemin = texte;
            return d;
        }
        element = std::move(elements.front());
        elements.pop_front();
        const bool dernier = elements.empty();
        if (fstatat(dossier.Lit(), element.c_str(), &etat, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT || !dernier || dossier_exige) return Refus(Code(errno));
            absent = true;
            break;
        }
        if (S_ISLNK(etat.st_mode)) {
            if (liens++ == maximum) return Refus(Code(ELOOP));
            if (sur_proc(etat)) return Refus(Echec::proc);
            // La regle des liens proteges du noyau, pour chaque lien du chemin : elle ne
            // s'applique pas a un lien suivi a la main.
            struct stat tenant;
            if (etat.st_uid != geteuid() && fstat(dossier.Lit(), &tenant) == 0 &&
                (tenant.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH) && tenant.st_uid != etat.st_uid)
                return Refus(Echec::lien_d_un_autre_compte);
            std::string lien;
            if (!Lit_le_lien(dossier.Lit(), element, lien)) return Refus(Code(errno));
            if (lien.empty()) return Refus(Code(ENOENT));
            if (dernier) {
                const std::string dossier_du_texte = Dossier_de(texte);
                texte = lien[0] == '/' || dossier_du_texte == "." ? lien : dossier_du_texte + lien;
                dossier_exige = dossier_exige || lien.back() == '/';
            }
            Elements(lien, elements);
            if (lien[0] == '/') {
                dossier.Remplace(ouvre(AT_FDCWD, "/"));
                if (dossier.Lit() < 0) return Refus(Code(errno));
            }
            continue;
        }
        if (S_ISDIR(etat.st_mode) && !dernier) {
            dossier.Remplace(ouvre(dossier.Lit(), element.c_str()));
            if (dossier.Lit() < 0) return Refus(Code(errno));
            continue;
        }
        break;
    }

    Destination d;
    d.chemin = texte;
    if (absent) {
        // Absent : la creation du temporaire dira s'il ne peut pas y naitre.
        d.etat = Destination::absent;
        d.base = element;
        d.dossier_ouvert = Dossier_ouvert(dossier.Rend());
        return d;
    }
    if (S_ISDIR(etat.st_mode) || element == "." || element == "..") {
        d.etat = Destination::dossier;
        return d;
    }
    if (dossier_exige) return Refus(Code(ENOTDIR));
    if (!S_ISREG(etat.st_mode)) {
        d.etat = Destination::autre;
        return d;
    }
    // Un fichier de /proc (environ, status...) : rien ne s'y cree a cote de lui.
    if (sur_proc(etat)) return Refus(Echec::proc);
    for (int flux = 0; flux <= 2; ++flux) {
        struct stat ouvert;
        if (fstat(flux, &ouvert) == 0 && ouvert.st_dev == etat.st_dev && ouvert.st_ino == etat.st_ino)
            return Refus(Echec::flux_standard);
    }
    d.etat = Destination::fichier;
    d.volume = etat.st_dev;
    d.numero = etat.st_ino;
    d.noms = etat.st_nlink;
    d.compte = etat.st_uid;
    d.groupe = etat.st_gid;
    d.mode = etat.st_mode & 07777;
    d.lecture_seule = (etat.st_mode & 0222) == 0;
    d.capacites = lgetxattr(Nom_dans(dossier.Lit(), element, texte).c_str(), CAPACITES, nullptr, 0) >= 0;
    d.compte_garde = geteuid() == 0 || geteuid() == etat.st_uid;
    // Le fichier neuf nait au groupe du dossier s'il est setgid, sinon a celui du compte.
    struct stat tenant;
    d.groupe_du_dossier = fstat(dossier.Lit(), &tenant) == 0 && (tenant.st_mode & S_ISGID) != 0;
    d.groupe_du_neuf = d.groupe_du_dossier ? tenant.st_gid : getegid();
    d.groupe_garde = geteuid() == 0 || Membre_du_groupe(etat.st_gid) || d.groupe_du_neuf == etat.st_gid;
    d.base = element;
    d.dossier_ouvert = Dossier_ouvert(dossier.Rend());
    return d;
}

Compte_rendu Ecrit_en_entier(const Destination& d, const std::string& contenu) {
    const int dossier = static_cast<int>(d.dossier_ouvert.Poignee());
    if (dossier < 0) return Code(EBADF);
    // Le nom temporaire tient dans la limite d'un nom (255 octets) meme pour le plus long.
    std::string temporaire = "." + d.base.substr(0, 200) + ".XXXXXX";
    const bool remplace = d.etat == Destination::fichier;
    mode_t mode = d.mode;
    // Un autre compte ou un autre groupe ne recoit pas ces droits.
    if (!d.compte_garde) mode &= ~static_cast<mode_t>(S_ISUID | S_ISGID);
    if (!d.groupe_garde) mode &= ~static_cast<mode_t>(S_ISGID);

    const Signaux_en_attente signaux;
    // Un fichier neuf nait comme celui d'un shell, en 0666 que le masque du compte ou l'ACL
    // par defaut du dossier reduisent ; un fichier remplace, ferme aux autres jusqu'a
    // recevoir ses droits.
    const int fd = Echec_simule(Etape::creation) ? -1 : Cree_le_temporaire(dossier, temporaire, remplace ? 0600 : 0666);
    if (fd < 0) return Code(errno);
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
    if (erreur == 0 && remplace) echoue(Copie_les_attributs(Nom_dans(dossier, d.base, d.chemin), fd));
    if (erreur == 0 && (Echec_simule(Etape::synchronisation) || fsync(fd) != 0)) echoue(errno);
    const bool ferme = close(fd) == 0 || errno == EINTR;
    if (Echec_simule(Etape::fermeture) || !ferme) echoue(errno);
    if (erreur == 0) echoue(Met_en_place(temporaire, d));
    if (erreur != 0) {
        unlinkat(dossier, temporaire.c_str(), 0);
        return Code(erreur);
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
