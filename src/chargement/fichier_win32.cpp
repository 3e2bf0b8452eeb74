/*
 * Opens a graph file through the Win32 API and reads it strictly forward. The constructor converts
 * the name, opens it for reading and sorts failures into the states the dialogue reports. Lit then
 * advances the handle's own position until the destructor closes it.
 */
#include <windows.h>

#include <algorithm>
#include <string>

#include "chargement/fichier.h"
#include "commun/nom_win32.h"

Fichier_lu::Fichier_lu(const std::string& nom) {
    wchar_t large[LARGEUR_MAX];
    // A name that cannot be converted designates no file here; poignee_ stays FERME, so the
    // destructor closes nothing.
    if (!En_large(nom, large)) {
        etat_ = Ouverture::absent;
        return;
    }
    // Sans FILE_FLAG_BACKUP_SEMANTICS, un dossier ne s'ouvre pas (acces refuse).
    const HANDLE h = CreateFileW(large, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        code_ = static_cast<long>(GetLastError());
        switch (code_) {
            case ERROR_FILE_NOT_FOUND:
            case ERROR_PATH_NOT_FOUND:
            case ERROR_INVALID_NAME:
                etat_ = Ouverture::absent;
                break;
            // The same code covers a directory and a file denied to the account; the attributes
            // tell them apart. If they cannot be read either, the answer is interdit.
            case ERROR_ACCESS_DENIED: {
                const DWORD attributs = GetFileAttributesW(large);
                etat_ = attributs != INVALID_FILE_ATTRIBUTES && (attributs & FILE_ATTRIBUTE_DIRECTORY)
                            ? Ouverture::dossier
                            : Ouverture::interdit;
                break;
            }
            default:
                etat_ = Ouverture::autre;
        }
        return;
    }
    poignee_ = reinterpret_cast<std::intptr_t>(h);
    etat_ = Ouverture::ouvert;
}

std::string Code_systeme_cite(long code) { return "erreur " + std::to_string(code); }

Fichier_lu::~Fichier_lu() {
    if (Ouvert()) CloseHandle(reinterpret_cast<HANDLE>(poignee_));
}

bool Fichier_lu::Lit(char* octets, std::size_t n, std::size_t& lus) {
    DWORD r = 0;
    // ReadFile counts in 32 bits, so a request is capped at 1 GiB; a larger n gets a shorter read,
    // reported through lus.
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
