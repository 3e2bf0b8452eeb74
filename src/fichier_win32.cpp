#include <windows.h>

#include <algorithm>
#include <string>

#include "fichier.h"
#include "nom_win32.h"

Fichier_lu::Fichier_lu(const std::string& nom) {
    wchar_t large[LARGEUR_MAX];
    if (!En_large(nom, large)) return;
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

// Jamais appelee (Relisible() est faux ici) : un ReadFile positionne deplacerait le
// pointeur du fichier que Lit suit.
bool Fichier_lu::Relit(std::uint64_t position, char* octets, std::size_t n, std::size_t& lus) {
    return Source::Relit(position, octets, n, lus);
}
