#include "terminal/dossier.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>

// Les entrees d'un dossier ; un dossier, ou un lien vers un dossier, marque comme tel.
bool Lis_dossier(const std::string& nom, std::vector<Nom_possible>& noms) {
    DIR* dossier = opendir(nom.c_str());
    if (!dossier) return false;
    const int fd = dirfd(dossier);
    while (const dirent* entree = readdir(dossier)) {
        if (std::strcmp(entree->d_name, ".") == 0 || std::strcmp(entree->d_name, "..") == 0) continue;
        struct stat etat;
        const bool est_dossier = fstatat(fd, entree->d_name, &etat, 0) == 0 && S_ISDIR(etat.st_mode);
        noms.push_back({entree->d_name, est_dossier});
    }
    closedir(dossier);
    return true;
}
