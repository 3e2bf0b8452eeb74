// Le fichier ecrit en entier ou pas du tout : un temporaire a cote du fichier, puis le
// remplacement qui garde ses attributs, ou le renommage qui n'ecrase rien.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cwchar>
#include <string>

#include "commun/nom_win32.h"
#include "sauvegarde/ecriture.h"
#include "sauvegarde/ecriture_essais.h"
#include "sauvegarde/sauvegarde_win32.h"

namespace {

// Vrai si l'etape doit echouer pour un test (ecriture_essais.h) ; l'erreur du systeme
// est alors celle d'une erreur d'entree-sortie.
bool Echec_simule(Etape_d_ecriture etape) {
    if (!Etape_en_echec(etape)) return false;
    SetLastError(ERROR_WRITE_FAULT);
    return true;
}

// Ctrl-C et Ctrl-Break pendant l'ecriture : retenus, puis l'arret qu'ils demandaient.
std::atomic<bool> interrompu{false};

BOOL WINAPI Retient(DWORD evenement) {
    if (evenement != CTRL_C_EVENT && evenement != CTRL_BREAK_EVENT) return FALSE;
    interrompu = true;
    return TRUE;
}

class Ctrl_c_en_attente {
public:
    Ctrl_c_en_attente() {
        interrompu = false;
        SetConsoleCtrlHandler(Retient, TRUE);
    }
    ~Ctrl_c_en_attente() {
        SetConsoleCtrlHandler(Retient, FALSE);
        if (interrompu) ExitProcess(STATUS_CONTROL_C_EXIT);
    }
    Ctrl_c_en_attente(const Ctrl_c_en_attente&) = delete;
    Ctrl_c_en_attente& operator=(const Ctrl_c_en_attente&) = delete;
};

// Le nom de la copie de secours d'un temporaire : le meme, fini par .anc au lieu de .tmp.
std::wstring Nom_de_secours(const wchar_t* temporaire) {
    std::wstring nom(temporaire);
    return nom.substr(0, nom.size() - 4) + L".anc";
}

// Remplace cible par temporaire (ReplaceFileW, qui garde a cible ses attributs, sa
// securite et sa date de creation) sans jamais perdre l'ancien fichier : il passe par
// une copie de secours a nous (creee vide d'abord, pour ne rien ecraser), remise a sa
// place si le temporaire n'a pas pu prendre le nom (erreur 1177), retiree sinon. Rend 0
// ou l'erreur ; le temporaire reste a retirer par l'appelant.
DWORD Remplace(const wchar_t* cible, const wchar_t* temporaire) {
    const std::wstring secours = Nom_de_secours(temporaire);
    const HANDLE place =
        CreateFileW(secours.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (place == INVALID_HANDLE_VALUE) return GetLastError();
    CloseHandle(place);
    if (ReplaceFileW(cible, temporaire, secours.c_str(), REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
        DeleteFileW(secours.c_str());
        return 0;
    }
    const DWORD erreur = GetLastError();
    // 1177 : l'ancien fichier est sous le nom de secours et le nom est libre ; il y
    // revient. Sinon (1175, 1176 et les autres), chacun a garde son nom, et la copie de
    // secours est encore la notre, vide. Si le retour echoue, l'ancien fichier reste sous
    // le nom de secours, jamais retire.
    if (GetFileAttributesW(cible) == INVALID_FILE_ATTRIBUTES) {
        MoveFileExW(secours.c_str(), cible, MOVEFILE_WRITE_THROUGH);
    } else {
        WIN32_FILE_ATTRIBUTE_DATA donnees;
        if (GetFileAttributesExW(secours.c_str(), GetFileExInfoStandard, &donnees) && donnees.nFileSizeHigh == 0 &&
            donnees.nFileSizeLow == 0)
            DeleteFileW(secours.c_str());
    }
    return erreur;
}

}  // namespace

Compte_rendu Ecrit_en_entier(const Destination& d, const std::string& contenu) {
    wchar_t nom[LARGEUR_MAX], cible[LARGEUR_MAX];
    if (!En_large(d.chemin, nom)) return Compte_rendu_de(ERROR_INVALID_NAME);
    // Un chemin complet : ReplaceFileW de wine refuse un nom relatif (erreur 267).
    const DWORD complet = GetFullPathNameW(nom, LARGEUR_MAX, cible, nullptr);
    if (complet == 0 || complet >= LARGEUR_MAX)
        return Compte_rendu_de(complet == 0 ? GetLastError() : ERROR_FILENAME_EXCED_RANGE);
    // Le temporaire dans le meme dossier. Son nom tient dans la limite d'un nom meme pour
    // le plus long, comptee en mots UTF-16 (Windows) comme en octets UTF-8 (wine, sur un
    // systeme de fichiers POSIX) : la base est coupee a 200 de l'un et de l'autre, sans
    // separer une paire de mots.
    const wchar_t* barre = std::max(std::wcsrchr(cible, L'\\'), std::wcsrchr(cible, L'/'));
    const wchar_t* base = barre ? barre + 1 : cible;
    std::wstring debut(cible, static_cast<std::size_t>(base - cible));
    std::wstring nom_de_base;
    for (std::size_t i = 0, octets = 0; base[i] != L'\0';) {
        const bool paire = base[i] >= 0xD800 && base[i] <= 0xDBFF && base[i + 1] >= 0xDC00 && base[i + 1] <= 0xDFFF;
        const std::size_t mots = paire ? 2 : 1;
        octets += paire ? 4 : base[i] < 0x80 ? 1 : base[i] < 0x800 ? 2 : 3;
        if (octets > 200 || i + mots > 200) break;
        nom_de_base.append(base + i, mots);
        i += mots;
    }

    const Ctrl_c_en_attente ctrl_c;
    wchar_t temporaire[LARGEUR_MAX];
    HANDLE h = INVALID_HANDLE_VALUE;
    DWORD erreur = 0;
    for (unsigned essai = 0; essai < 100 && h == INVALID_HANDLE_VALUE; ++essai) {
        const int n = swprintf(temporaire, LARGEUR_MAX, L"%ls.%ls.%lu-%u.tmp", debut.c_str(), nom_de_base.c_str(),
                               GetCurrentProcessId(), essai);
        if (n < 0) {
            erreur = ERROR_FILENAME_EXCED_RANGE;
            break;
        }
        h = Echec_simule(Etape_d_ecriture::creation)
                ? INVALID_HANDLE_VALUE
                : CreateFileW(temporaire, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            erreur = GetLastError();
            if (erreur != ERROR_FILE_EXISTS && erreur != ERROR_ALREADY_EXISTS) break;
        }
    }
    if (h == INVALID_HANDLE_VALUE) return Compte_rendu_de(erreur);
    erreur = 0;
    for (std::size_t ecrits = 0; erreur == 0 && ecrits < contenu.size();) {
        DWORD n = 0;
        const DWORD demande = static_cast<DWORD>(std::min<std::size_t>(contenu.size() - ecrits, 1u << 30));
        if (Echec_simule(Etape_d_ecriture::ecriture) || !WriteFile(h, contenu.data() + ecrits, demande, &n, nullptr))
            erreur = GetLastError();
        else
            ecrits += n;
    }
    if (erreur == 0 && (Echec_simule(Etape_d_ecriture::synchronisation) || !FlushFileBuffers(h)))
        erreur = GetLastError();
    const bool ferme = CloseHandle(h);
    if ((Echec_simule(Etape_d_ecriture::fermeture) || !ferme) && erreur == 0) erreur = GetLastError();
    if (erreur == 0 && Echec_simule(Etape_d_ecriture::remplacement)) erreur = GetLastError();
    if (erreur == 0 && d.etat == Destination::fichier) {
        // Le fichier confirme, s'il porte encore le nom : ReplaceFileW lui garde ses
        // attributs, sa securite (ACL, proprietaire) et sa date de creation.
        const HANDLE ancien = Ouvre_sans_acces(cible);
        const DWORD ouverture = ancien == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
        BY_HANDLE_FILE_INFORMATION info;
        const bool meme = Identite(ancien, info) && info.dwVolumeSerialNumber == d.volume &&
                          ((static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow) == d.numero;
        if (ancien != INVALID_HANDLE_VALUE) CloseHandle(ancien);
        if (ouverture == ERROR_FILE_NOT_FOUND)
            erreur = DISPARU;
        else if (!meme)
            erreur = CHANGE;
        else
            erreur = Remplace(cible, temporaire);
    } else if (erreur == 0 && !MoveFileExW(temporaire, cible, MOVEFILE_WRITE_THROUGH)) {
        // Sans MOVEFILE_REPLACE_EXISTING : un fichier apparu depuis la verification reste.
        erreur = GetLastError();
    }
    if (erreur != 0) DeleteFileW(temporaire);
    return Compte_rendu_de(erreur);
}
