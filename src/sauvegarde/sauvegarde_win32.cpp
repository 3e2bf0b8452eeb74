/*
 * Translates Windows error codes into Compte_rendu values and tells whether two open files are one
 * and the same. A name opened by Ouvre_sans_acces goes through Identite, then Meme_fichier
 * compares two such readings, so different paths to one file still match.
 */
#include "sauvegarde/sauvegarde_win32.h"

// Un echec du systeme (ou CHANGE, DISPARU) dans les termes de la sauvegarde.
Compte_rendu Compte_rendu_de(DWORD erreur) {
    switch (erreur) {
        case ERROR_SUCCESS:
            return {};
        case CHANGE:
            return {Echec::change, 0};
        case DISPARU:
            return {Echec::disparu, 0};
        case ERROR_ALREADY_EXISTS:
        case ERROR_FILE_EXISTS:
            return {Echec::apparu, 0};
        case ERROR_CANT_RESOLVE_FILENAME:
            return {Echec::liens_en_boucle, 0};
        case ERROR_PATH_NOT_FOUND:
        case ERROR_FILE_NOT_FOUND:
            return {Echec::introuvable, 0};
        case ERROR_ACCESS_DENIED:
            return {Echec::permission, 0};
        case ERROR_WRITE_PROTECT:
            return {Echec::protege_en_ecriture, 0};
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return {Echec::disque_plein, 0};
        case ERROR_FILENAME_EXCED_RANGE:
            return {Echec::nom_trop_long, 0};
        case ERROR_INVALID_NAME:
            return {Echec::nom_invalide, 0};
        default:
            // The number is kept here alone: the cases above say enough by their Echec.
            return {Echec::systeme, static_cast<long>(erreur)};
    }
}

bool Identite(HANDLE h, BY_HANDLE_FILE_INFORMATION& info) {
    // Win32 calls report failure with either null or INVALID_HANDLE_VALUE. A pipe or a console
    // stops at the type test and info stays unfilled.
    return h != INVALID_HANDLE_VALUE && h != nullptr && GetFileType(h) == FILE_TYPE_DISK &&
           GetFileInformationByHandle(h, &info);
}

bool Meme_fichier(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
    return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
           a.nFileIndexLow == b.nFileIndexLow;
}

HANDLE Ouvre_sans_acces(const wchar_t* nom) {
    // CreateFileW opens a folder only with FILE_FLAG_BACKUP_SEMANTICS. The caller closes the
    // handle; a failed open gives INVALID_HANDLE_VALUE, which Identite turns into false.
    return CreateFileW(nom, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}
