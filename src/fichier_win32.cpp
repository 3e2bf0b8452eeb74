#include <windows.h>

#include <algorithm>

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
