#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <string>

#include "fichier.h"

namespace {

// Un nom en UTF-16, termine par un nul, dans un tableau de la pile : ouvrir n'alloue rien.
constexpr int LARGEUR_MAX = 4096;

// nom dans la page de code donnee, en UTF-16 dans large ; faux s'il n'y est pas valide
// ou s'il depasse LARGEUR_MAX - 1 mots.
bool En_utf16(const std::string& nom, UINT page, DWORD options, wchar_t (&large)[LARGEUR_MAX]) {
    const int n = MultiByteToWideChar(page, options, nom.data(), static_cast<int>(nom.size()), large, LARGEUR_MAX - 1);
    if (n <= 0) return false;
    large[n] = L'\0';
    return true;
}

}  // namespace

Fichier_lu::Fichier_lu(const std::string& nom) {
    // Un nom en UTF-8 (la console est mise en UTF-8, et c'est l'usage des tubes) ; a
    // defaut, dans la page de code du systeme.
    wchar_t large[LARGEUR_MAX];
    if (!En_utf16(nom, CP_UTF8, MB_ERR_INVALID_CHARS, large) && !En_utf16(nom, CP_ACP, 0, large)) return;
    // Sans FILE_FLAG_BACKUP_SEMANTICS, un dossier ne s'ouvre pas.
    const HANDLE h = CreateFileW(large, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    poignee_ = reinterpret_cast<std::intptr_t>(h);
}

Fichier_lu::~Fichier_lu() {
    if (Ouvert()) CloseHandle(reinterpret_cast<HANDLE>(poignee_));
}

bool Fichier_lu::Lit(char* octets, std::size_t n, std::size_t& lus) {
    DWORD r = 0;
    const DWORD demande = static_cast<DWORD>(std::min<std::size_t>(n, 1u << 30));
    const bool lu = ReadFile(reinterpret_cast<HANDLE>(poignee_), octets, demande, &r, nullptr);
    lus = lu ? r : 0;
    // Un tube dont l'ecrivain est parti : sa fin.
    return lu || GetLastError() == ERROR_BROKEN_PIPE;
}

namespace {

Etape etape_en_echec = Etape::aucune;

bool Echec_simule(Etape etape) {
    if (etape_en_echec != etape) return false;
    etape_en_echec = Etape::aucune;
    SetLastError(ERROR_WRITE_FAULT);
    return true;
}

std::string Raison(DWORD erreur) {
    switch (erreur) {
        case ERROR_PATH_NOT_FOUND:
        case ERROR_FILE_NOT_FOUND:
            return "dossier introuvable.";
        case ERROR_ACCESS_DENIED:
            return "permission refusee.";
        case ERROR_WRITE_PROTECT:
            return "disque protege en ecriture.";
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return "disque plein.";
        case ERROR_FILENAME_EXCED_RANGE:
            return "nom trop long pour le systeme.";
        default:
            return "erreur d'entree-sortie (erreur " + std::to_string(erreur) + ").";
    }
}

bool En_large(const std::string& nom, wchar_t (&large)[LARGEUR_MAX]) {
    return En_utf16(nom, CP_UTF8, MB_ERR_INVALID_CHARS, large) || En_utf16(nom, CP_ACP, 0, large);
}

}  // namespace

Nature Nature_du_nom(const std::string& nom) {
    wchar_t large[LARGEUR_MAX];
    if (!En_large(nom, large)) return Nature::absent;
    const DWORD attributs = GetFileAttributesW(large);
    if (attributs == INVALID_FILE_ATTRIBUTES) return Nature::absent;
    return (attributs & FILE_ATTRIBUTE_DIRECTORY) ? Nature::dossier : Nature::fichier;
}

void Fait_echouer(Etape etape) { etape_en_echec = etape; }

std::string Ecrit_en_entier(const std::string& nom, const std::string& contenu) {
    wchar_t cible[LARGEUR_MAX];
    if (!En_large(nom, cible)) return Raison(ERROR_INVALID_NAME);
    // Ctrl-C attend la fin de l'ecriture.
    SetConsoleCtrlHandler(nullptr, TRUE);
    wchar_t temporaire[LARGEUR_MAX];
    HANDLE h = INVALID_HANDLE_VALUE;
    DWORD erreur = 0;
    for (unsigned essai = 0; essai < 100 && h == INVALID_HANDLE_VALUE; ++essai) {
        const int n = swprintf(temporaire, LARGEUR_MAX, L"%ls.%lu-%u.tmp", cible, GetCurrentProcessId(), essai);
        if (n < 0) {
            erreur = ERROR_FILENAME_EXCED_RANGE;
            break;
        }
        h = Echec_simule(Etape::creation) ? INVALID_HANDLE_VALUE
                                          : CreateFileW(temporaire, GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            erreur = GetLastError();
            if (erreur != ERROR_FILE_EXISTS && erreur != ERROR_ALREADY_EXISTS) break;
        }
    }
    if (h == INVALID_HANDLE_VALUE) {
        SetConsoleCtrlHandler(nullptr, FALSE);
        return Raison(erreur);
    }
    erreur = 0;
    for (std::size_t ecrits = 0; erreur == 0 && ecrits < contenu.size();) {
        DWORD n = 0;
        const DWORD demande = static_cast<DWORD>(std::min<std::size_t>(contenu.size() - ecrits, 1u << 30));
        if (Echec_simule(Etape::ecriture) || !WriteFile(h, contenu.data() + ecrits, demande, &n, nullptr))
            erreur = GetLastError();
        else
            ecrits += n;
    }
    if (erreur == 0 && (Echec_simule(Etape::synchronisation) || !FlushFileBuffers(h))) erreur = GetLastError();
    const bool ferme = CloseHandle(h);
    if ((Echec_simule(Etape::fermeture) || !ferme) && erreur == 0) erreur = GetLastError();
    if (erreur == 0 && (Echec_simule(Etape::remplacement) ||
                        !MoveFileExW(temporaire, cible, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)))
        erreur = GetLastError();
    if (erreur != 0) DeleteFileW(temporaire);
    SetConsoleCtrlHandler(nullptr, FALSE);
    return erreur == 0 ? std::string() : Raison(erreur);
}
