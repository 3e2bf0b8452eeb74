#include "sauvegarde/sauvegarde_linux.h"

#include <sys/stat.h>

#include <cerrno>

// Un echec du systeme (ou l'un des trois de sauvegarde_linux.h) dans les termes de la sauvegarde.
Compte_rendu Compte_rendu_de(int erreur) {
    switch (erreur) {
        case 0:
            return {};
        case CHANGE:
            return {Echec::change, 0};
        case DISPARU:
            return {Echec::disparu, 0};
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
