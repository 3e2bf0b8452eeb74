#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <string>

#include <cerrno>

#include "fichier.h"

Fichier_lu::Fichier_lu(const std::string& nom) {
    int fd;
    do fd = open(nom.c_str(), O_RDONLY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return;
    // Un dossier s'ouvre mais ne se lit pas.
    struct stat etat;
    if (fstat(fd, &etat) != 0 || S_ISDIR(etat.st_mode)) {
        close(fd);
        return;
    }
    poignee_ = fd;
}

Fichier_lu::~Fichier_lu() {
    if (Ouvert()) close(static_cast<int>(poignee_));
}

bool Fichier_lu::Lit(char* octets, std::size_t n, std::size_t& lus) {
    ssize_t r;
    do r = read(static_cast<int>(poignee_), octets, n);
    while (r < 0 && errno == EINTR);
    // End of file returns true with lus at 0; an error returns false with 0.
    lus = r < 0 ? 0 : static_cast<std::size_t>(r);
    return r >= 0;
}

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

std::string Raison(int erreur) {
    switch (erreur) {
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
        default:
            return "erreur d'entree-sortie (errno " + std::to_string(erreur) + ").";
    }
}

// Le nom au bout des liens (au plus 40) : celui qu'on remplace.
std::string Cible_des_liens(std::string nom) {
    for (int liens = 0; liens < 40; ++liens) {
        struct stat etat;
        if (lstat(nom.c_str(), &etat) != 0 || !S_ISLNK(etat.st_mode)) break;
        std::string lien(static_cast<std::size_t>(etat.st_size > 0 ? etat.st_size : PATH_MAX), '\0');
        const ssize_t n = readlink(nom.c_str(), &lien[0], lien.size());
        if (n <= 0) break;
        lien.resize(static_cast<std::size_t>(n));
        const std::size_t barre = nom.rfind('/');
        nom = (lien[0] == '/' || barre == std::string::npos) ? lien : nom.substr(0, barre + 1) + lien;
    }
    return nom;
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

}  // namespace

Nature Nature_du_nom(const std::string& nom) {
    struct stat etat;
    if (stat(nom.c_str(), &etat) != 0) return Nature::absent;
    if (S_ISDIR(etat.st_mode)) return Nature::dossier;
    return S_ISREG(etat.st_mode) ? Nature::fichier : Nature::autre;
}

void Fait_echouer(Etape etape) { etape_en_echec = etape; }

std::string Ecrit_en_entier(const std::string& nom, const std::string& contenu) {
    const std::string cible = Cible_des_liens(nom);
    const std::size_t barre = cible.rfind('/');
    const std::string dossier = barre == std::string::npos ? "." : cible.substr(0, barre + 1);
    // Le nom temporaire tient dans la limite d'un nom (255 octets) meme pour le plus long.
    const std::string base = cible.substr(barre == std::string::npos ? 0 : barre + 1).substr(0, 200);
    std::string temporaire = (barre == std::string::npos ? std::string() : cible.substr(0, barre + 1)) + "." + base + ".XXXXXX";
    // Les permissions du fichier remplace, ou celles d'un fichier neuf.
    mode_t mode;
    struct stat etat;
    if (stat(cible.c_str(), &etat) == 0) {
        mode = etat.st_mode & 07777;
    } else {
        const mode_t masque = umask(0);
        umask(masque);
        mode = 0666 & ~masque;
    }

    const Signaux_en_attente signaux;
    const int fd = Echec_simule(Etape::creation) ? -1 : mkostemp(&temporaire[0], O_CLOEXEC);
    if (fd < 0) return Raison(errno);
    int erreur = 0;
    const auto echoue = [&](int e) {
        if (erreur == 0) erreur = e;
    };
    if (fchmod(fd, mode) != 0) echoue(errno);
    for (std::size_t ecrits = 0; erreur == 0 && ecrits < contenu.size();) {
        const ssize_t n = Echec_simule(Etape::ecriture) ? -1 : write(fd, contenu.data() + ecrits, contenu.size() - ecrits);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) echoue(n < 0 ? errno : ENOSPC);
        else ecrits += static_cast<std::size_t>(n);
    }
    if (erreur == 0 && (Echec_simule(Etape::synchronisation) || fsync(fd) != 0)) echoue(errno);
    const bool ferme = close(fd) == 0 || errno == EINTR;
    if (Echec_simule(Etape::fermeture) || !ferme) echoue(errno);
    if (erreur == 0 && (Echec_simule(Etape::remplacement) || rename(temporaire.c_str(), cible.c_str()) != 0)) echoue(errno);
    if (erreur != 0) {
        unlink(temporaire.c_str());
        return Raison(erreur);
    }
    // Le renommage lui-meme sur le disque, au mieux : le fichier est deja remplace, et
    // certains systemes de fichiers ne synchronisent pas un dossier.
    const int d = open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d >= 0) {
        fsync(d);
        close(d);
    }
    return std::string();
}
