// Le nom a sauvegarder, suivi element par element depuis des dossiers tenus ouverts, et
// juge avant la question.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <string>
#include <vector>

#include "sauvegarde/ecriture.h"
#include "sauvegarde/sauvegarde_linux.h"

namespace {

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

// Ce que designe le dernier element du nom, lu dans dossier (etat : ce que fstatat en a dit,
// sauf s'il est absent) ; texte : le nom au bout des liens, que le message cite. Un
// fichier ordinaire est identifie, et ce que la question en dira est releve.
Destination Juge_l_element(Descripteur& dossier, const std::string& element, const std::string& texte, bool absent,
                           bool dossier_exige, const struct stat& etat, bool sur_proc) {
    Destination d;
    d.chemin = texte;
    if (absent) {
        // Absent : la creation du temporaire dira s'il ne peut pas y naitre.
        d.etat = Destination::absent;
        d.lieu = std::make_unique<Lieu_du_systeme>(dossier.Rend(), element);
        return d;
    }
    if (S_ISDIR(etat.st_mode) || element == "." || element == "..") {
        d.etat = Destination::dossier;
        return d;
    }
    if (dossier_exige) return Refus(Compte_rendu_de(ENOTDIR));
    if (!S_ISREG(etat.st_mode)) {
        d.etat = Destination::autre;
        return d;
    }
    // Un fichier de /proc (environ, status...) : rien ne s'y cree a cote de lui.
    if (sur_proc) return Refus(Echec::proc);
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
    d.lecture_seule = (etat.st_mode & 0222) == 0;
    d.capacites = lgetxattr(Nom_dans(dossier.Lit(), element, texte).c_str(), CAPACITES, nullptr, 0) >= 0;
    d.compte_garde = geteuid() == 0 || geteuid() == etat.st_uid;
    // Le fichier neuf nait au groupe du dossier s'il est setgid, sinon a celui du compte.
    struct stat tenant;
    d.groupe_du_dossier = fstat(dossier.Lit(), &tenant) == 0 && (tenant.st_mode & S_ISGID) != 0;
    d.groupe_du_neuf = d.groupe_du_dossier ? tenant.st_gid : getegid();
    d.groupe_garde = geteuid() == 0 || Membre_du_groupe(etat.st_gid) || d.groupe_du_neuf == etat.st_gid;
    d.lieu = std::make_unique<Lieu_du_systeme>(dossier.Rend(), element, etat.st_mode & 07777);
    return d;
}

}  // namespace

Format Format_du_nom(const std::string& nom) { return Format_du_suffixe(nom, nom.size()); }

Dossier_ouvert::~Dossier_ouvert() {
    if (descripteur_ >= 0) close(descripteur_);
}

Destination::Destination() = default;
Destination::~Destination() = default;
Destination::Destination(Destination&&) noexcept = default;
Destination& Destination::operator=(Destination&&) noexcept = default;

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
    if (dossier.Lit() < 0) return Refus(Compte_rendu_de(errno));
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
            if (errno != ENOENT || !dernier || dossier_exige) return Refus(Compte_rendu_de(errno));
            absent = true;
            break;
        }
        if (S_ISLNK(etat.st_mode)) {
            if (liens++ == maximum) return Refus(Compte_rendu_de(ELOOP));
            if (sur_proc(etat)) return Refus(Echec::proc);
            // La regle des liens proteges du noyau, pour chaque lien du chemin : elle ne
            // s'applique pas a un lien suivi a la main.
            struct stat tenant;
            if (etat.st_uid != geteuid() && fstat(dossier.Lit(), &tenant) == 0 &&
                (tenant.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH) && tenant.st_uid != etat.st_uid)
                return Refus(Echec::lien_d_un_autre_compte);
            std::string lien;
            if (!Lit_le_lien(dossier.Lit(), element, lien)) return Refus(Compte_rendu_de(errno));
            if (lien.empty()) return Refus(Compte_rendu_de(ENOENT));
            if (dernier) {
                const std::string dossier_du_texte = Dossier_de(texte);
                texte = lien[0] == '/' || dossier_du_texte == "." ? lien : dossier_du_texte + lien;
                dossier_exige = dossier_exige || lien.back() == '/';
            }
            Elements(lien, elements);
            if (lien[0] == '/') {
                dossier.Remplace(ouvre(AT_FDCWD, "/"));
                if (dossier.Lit() < 0) return Refus(Compte_rendu_de(errno));
            }
            continue;
        }
        if (dernier) break;
        // Au milieu du nom, rien d'autre qu'un dossier : un fichier ou un tube n'y tient
        // pas la suite du nom, et l'element ne doit pas devenir la destination.
        if (!S_ISDIR(etat.st_mode)) return Refus(Compte_rendu_de(ENOTDIR));
        dossier.Remplace(ouvre(dossier.Lit(), element.c_str()));
        if (dossier.Lit() < 0) return Refus(Compte_rendu_de(errno));
    }

    return Juge_l_element(dossier, element, texte, absent, dossier_exige, etat, !absent && sur_proc(etat));
}
