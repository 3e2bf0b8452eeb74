#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cwchar>
#include <string>

#include "commun/nom_win32.h"
#include "sauvegarde/ecriture.h"
#include "sauvegarde/ecriture_essais.h"

namespace {

// Vrai si l'etape doit echouer pour un test (ecriture_essais.h) ; l'erreur du systeme
// est alors celle d'une erreur d'entree-sortie.
bool Echec_simule(Etape etape) {
    if (!Etape_en_echec(etape)) return false;
    SetLastError(ERROR_WRITE_FAULT);
    return true;
}

// Pas une erreur du systeme : le fichier confirme n'est plus celui qui porte le nom.
constexpr DWORD CHANGE = 0xFFFFFFFF;

// Un echec du systeme (ou CHANGE) dans les termes de la sauvegarde.
Compte_rendu Code(DWORD erreur) {
    switch (erreur) {
        case ERROR_SUCCESS:
            return {};
        case CHANGE:
            return {Echec::change, 0};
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
            return {Echec::systeme, static_cast<long>(erreur)};
    }
}

Destination Refus(Echec echec) { return Destination::Refusee({echec, 0}); }

// Le volume et le numero du fichier ouvert h ; faux si h n'est pas un fichier du disque.
bool Identite(HANDLE h, BY_HANDLE_FILE_INFORMATION& info) {
    return h != INVALID_HANDLE_VALUE && h != nullptr && GetFileType(h) == FILE_TYPE_DISK &&
           GetFileInformationByHandle(h, &info);
}

bool Meme_fichier(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
    return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
           a.nFileIndexLow == b.nFileIndexLow;
}

HANDLE Ouvre_sans_acces(const wchar_t* nom) {
    return CreateFileW(nom, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

std::string En_utf8(const wchar_t* large) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, large, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) return std::string();
    std::string nom(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, large, -1, &nom[0], n, nullptr, nullptr);
    nom.resize(static_cast<std::size_t>(n - 1));
    return nom;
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

// Le dernier element d'un nom, comme Windows le decoupe.
std::string Dernier_element(const std::string& nom) {
    const std::size_t barre = nom.find_last_of("\\/");
    return barre == std::string::npos ? nom : nom.substr(barre + 1);
}

// Vrai si l'element designe un peripherique : CON, PRN, AUX, NUL, COM1 a COM9, LPT1 a
// LPT9, CONIN$, CONOUT$, en toute casse, avec ou sans extension, points et espaces
// finaux retires.
bool Nom_de_peripherique(std::string element) {
    while (!element.empty() && (element.back() == '.' || element.back() == ' ')) element.pop_back();
    element = element.substr(0, element.find('.'));
    while (!element.empty() && element.back() == ' ') element.pop_back();
    for (char& c : element)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (element == "CON" || element == "PRN" || element == "AUX" || element == "NUL" || element == "CONIN$" ||
        element == "CONOUT$")
        return true;
    return element.size() == 4 && (element.compare(0, 3, "COM") == 0 || element.compare(0, 3, "LPT") == 0) &&
           element[3] >= '1' && element[3] <= '9';
}

// Vrai si le nom porte un caractere que Windows refuse dans un nom de fichier : < > " |
// ? * et les commandes 1 a 31 partout ; ':' ailleurs qu'apres la lettre d'un lecteur
// (il nommerait un flux du fichier). Le prefixe \\?\ des chemins longs est permis.
bool Caractere_refuse(const std::string& nom) {
    std::size_t debut = nom.compare(0, 4, "\\\\?\\") == 0 ? 4 : 0;
    for (std::size_t i = debut; i < nom.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(nom[i]);
        if (c < 32 || c == '<' || c == '>' || c == '"' || c == '|' || c == '?' || c == '*') return true;
        if (c == ':' && !(i == debut + 1 && ((nom[debut] | 0x20) >= 'a' && (nom[debut] | 0x20) <= 'z'))) return true;
    }
    return false;
}

// Le chemin complet d'un nom, sans le prefixe \\?\ que GetFinalPathNameByHandleW met.
std::wstring Sans_prefixe(const wchar_t* chemin) {
    std::wstring c(chemin);
    if (c.compare(0, 8, L"\\\\?\\UNC\\") == 0) return L"\\\\" + c.substr(8);
    if (c.compare(0, 4, L"\\\\?\\") == 0) return c.substr(4);
    return c;
}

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
    const HANDLE place = CreateFileW(secours.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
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

bool Nom_en_dot(const std::string& nom) {
    std::size_t fin = nom.size();
    while (fin > 0 && (nom[fin - 1] == '.' || nom[fin - 1] == ' ')) --fin;
    if (fin < 4) return false;
    const char* const dot = ".dot";
    for (std::size_t k = 0; k < 4; ++k) {
        const char c = nom[fin - 4 + k];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != dot[k]) return false;
    }
    return true;
}

Destination Destination_du_nom(const std::string& nom) {
    if (nom.find('\0') != std::string::npos) return Refus(Echec::octet_nul);
    // Refuses par leur nom, avant toute ouverture : un peripherique s'ouvrirait comme un
    // fichier, et un caractere refuse ne dirait qu'une erreur de numero.
    if (Caractere_refuse(nom)) return Refus(Echec::nom_invalide);
    if (Nom_de_peripherique(Dernier_element(nom))) return Refus(Echec::nom_de_peripherique);
    Destination d;
    d.chemin = nom;
    wchar_t large[LARGEUR_MAX];
    // Un nom que Windows ne sait pas dire : la creation du temporaire dira pourquoi.
    if (!En_large(nom, large)) return d;
    const HANDLE h = Ouvre_sans_acces(large);
    if (h == INVALID_HANDLE_VALUE) {
        if (GetLastError() == ERROR_CANT_RESOLVE_FILENAME) return Refus(Echec::liens_en_boucle);
        return d;
    }
    BY_HANDLE_FILE_INFORMATION info;
    const bool disque = Identite(h, info);
    // Un lien, qu'il se dise tel ou non : c'est sa cible qu'on remplace, le lien reste.
    // Le chemin au bout des liens est celui du fichier ouvert ; s'il n'est pas le chemin
    // complet du nom, un lien a ete suivi.
    wchar_t final[LARGEUR_MAX], complet[LARGEUR_MAX];
    const DWORD n = disque ? GetFinalPathNameByHandleW(h, final, LARGEUR_MAX, FILE_NAME_NORMALIZED) : 0;
    const DWORD c = GetFullPathNameW(large, LARGEUR_MAX, complet, nullptr);
    const bool lien = n > 0 && n < LARGEUR_MAX && c > 0 && c < LARGEUR_MAX &&
                      CompareStringOrdinal(Sans_prefixe(final).c_str(), -1, Sans_prefixe(complet).c_str(), -1, TRUE) !=
                          CSTR_EQUAL;
    CloseHandle(h);
    if (!disque) {
        d.etat = Destination::autre;  // CON, NUL, un tube
        return d;
    }
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        d.etat = Destination::dossier;
        return d;
    }
    for (const DWORD flux : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
        BY_HANDLE_FILE_INFORMATION ouvert;
        if (Identite(GetStdHandle(flux), ouvert) && Meme_fichier(ouvert, info))
            return Refus(Echec::flux_standard);
    }
    if (lien) d.chemin = En_utf8(final);
    d.etat = Destination::fichier;
    d.volume = info.dwVolumeSerialNumber;
    d.numero = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    d.noms = info.nNumberOfLinks;
    return d;
}

Compte_rendu Ecrit_en_entier(const Destination& d, const std::string& contenu) {
    wchar_t nom[LARGEUR_MAX], cible[LARGEUR_MAX];
    if (!En_large(d.chemin, nom)) return Code(ERROR_INVALID_NAME);
    // Un chemin complet : ReplaceFileW de wine refuse un nom relatif (erreur 267).
    const DWORD complet = GetFullPathNameW(nom, LARGEUR_MAX, cible, nullptr);
    if (complet == 0 || complet >= LARGEUR_MAX) return Code(complet == 0 ? GetLastError() : ERROR_FILENAME_EXCED_RANGE);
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
        h = Echec_simule(Etape::creation) ? INVALID_HANDLE_VALUE
                                          : CreateFileW(temporaire, GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            erreur = GetLastError();
            if (erreur != ERROR_FILE_EXISTS && erreur != ERROR_ALREADY_EXISTS) break;
        }
    }
    if (h == INVALID_HANDLE_VALUE) return Code(erreur);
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
    if (erreur == 0 && Echec_simule(Etape::remplacement)) erreur = GetLastError();
    if (erreur == 0 && d.etat == Destination::fichier) {
        // Le fichier confirme, s'il porte encore le nom : ReplaceFileW lui garde ses
        // attributs, sa securite (ACL, proprietaire) et sa date de creation.
        const HANDLE ancien = Ouvre_sans_acces(cible);
        BY_HANDLE_FILE_INFORMATION info;
        const bool meme = Identite(ancien, info) && info.dwVolumeSerialNumber == d.volume &&
                          ((static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow) == d.numero;
        if (ancien != INVALID_HANDLE_VALUE) CloseHandle(ancien);
        if (!meme)
            erreur = CHANGE;
        else
            erreur = Remplace(cible, temporaire);
    } else if (erreur == 0 && !MoveFileExW(temporaire, cible, MOVEFILE_WRITE_THROUGH)) {
        // Sans MOVEFILE_REPLACE_EXISTING : un fichier apparu depuis la verification reste.
        erreur = GetLastError();
    }
    if (erreur != 0) DeleteFileW(temporaire);
    return Code(erreur);
}

Dossier_ouvert::~Dossier_ouvert() = default;

Dossier_ouvert& Dossier_ouvert::operator=(Dossier_ouvert&& autre) noexcept {
    poignee_ = autre.poignee_;
    autre.poignee_ = -1;
    return *this;
}
