/*
 * Replaces or creates a file on Windows so that its name designates either the old content or the
 * complete new one. Destination_du_nom looks at what the name designates and records the path,
 * volume and file number in a Destination. Ecrit_en_entier takes that record, writes a temporary
 * beside the target, flushes and closes it, then puts it under the name, checking first that an
 * existing file is still the recorded one. Errors travel as a DWORD through the steps, and Code
 * turns the last value into a Compte_rendu.
 */
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cwchar>
#include <string>

#include "ecriture.h"
#include "ecriture_essais.h"
#include "nom_win32.h"

namespace {

// Vrai si l'etape doit echouer pour un test (ecriture_essais.h) ; l'erreur du systeme
// est alors celle d'une erreur d'entree-sortie.
bool Echec_simule(Etape etape) {
    if (!Etape_en_echec(etape)) return false;
    // Callers read GetLastError after a simulated failure just as after a real one, so both follow
    // the same path. Code has no case for this value and reports it as Echec::systeme with its
    // number.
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
        // Two codes for one situation: CreateFileW with CREATE_NEW gives ERROR_FILE_EXISTS,
        // MoveFileExW gives ERROR_ALREADY_EXISTS.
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

Destination Refus(Compte_rendu refus) { return Destination::Refusee(refus); }
Destination Refus(Echec echec) { return Destination::Refusee({echec, 0}); }

// Le volume et le numero du fichier ouvert h ; faux si h n'est pas un fichier du disque.
bool Identite(HANDLE h, BY_HANDLE_FILE_INFORMATION& info) {
    // GetStdHandle can give either a null or an invalid handle, so both are ruled out before the
    // handle is used.
    return h != INVALID_HANDLE_VALUE && h != nullptr && GetFileType(h) == FILE_TYPE_DISK &&
           GetFileInformationByHandle(h, &info);
}

bool Meme_fichier(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
    // A file number is unique only within its volume, hence the serial number in the comparison.
    return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
           a.nFileIndexLow == b.nFileIndexLow;
}

HANDLE Ouvre_sans_acces(const wchar_t* nom) {
    // Asking for attributes only and sharing everything lets this open succeed while another
    // program holds the file. FILE_FLAG_BACKUP_SEMANTICS is required to open a folder, and links
    // are followed to their target. The caller closes the handle.
    return CreateFileW(nom, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

std::string En_utf8(const wchar_t* large) {
    // With length -1 the count includes the final zero: "a.dot" gives n = 6, and the resize below
    // keeps 5 bytes. 0 is a failure and 1 an empty name; both give an empty string.
    const int n = WideCharToMultiByte(CP_UTF8, 0, large, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) return std::string();
    std::string nom(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, large, -1, &nom[0], n, nullptr, nullptr);
    nom.resize(static_cast<std::size_t>(n - 1));
    return nom;
}

// Ctrl-C et Ctrl-Break pendant l'ecriture : retenus, puis l'arret qu'ils demandaient.
std::atomic<bool> interrompu{false};

// Windows calls this on a thread of its own, hence the atomic flag. TRUE ends the handling there,
// so the default handler does not stop the process; other events are passed on with FALSE.
BOOL WINAPI Retient(DWORD evenement) {
    if (evenement != CTRL_C_EVENT && evenement != CTRL_BREAK_EVENT) return FALSE;
    interrompu = true;
    return TRUE;
}

// Lives in Ecrit_en_entier from before the temporary is created until it has been renamed or
// deleted, so that Ctrl-C does not leave one behind. If an interruption was held, the destructor
// ends the process and the caller gets no report.
class Ctrl_c_en_attente {
public:
    Ctrl_c_en_attente() {
        // Cleared before the handler is installed; the other way round, a Ctrl-C arriving between
        // the two lines would be lost.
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

}  // namespace

// Windows drops trailing dots and spaces from a name, so they are skipped before comparing.
// "graphe.DOT. " has 12 characters, fin comes down to 10, and the four from index 6 match without
// regard to ASCII case.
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
    // The system's functions stop at the first zero byte and would act on a shorter name than the
    // one given.
    if (nom.find('\0') != std::string::npos) return Refus(Echec::octet_nul);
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
    // Un lien : c'est sa cible qu'on remplace, le lien reste.
    wchar_t final[LARGEUR_MAX];
    // The attributes are read by name and so describe the link itself, while info describes its
    // target. The final path needs h still open; n = 0 keeps the name as given.
    const DWORD n = disque && (GetFileAttributesW(large) & FILE_ATTRIBUTE_REPARSE_POINT)
                        ? GetFinalPathNameByHandleW(h, final, LARGEUR_MAX, FILE_NAME_NORMALIZED)
                        : 0;
    CloseHandle(h);
    if (!disque) {
        d.etat = Destination::autre;  // CON, NUL, un tube
        return d;
    }
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        d.etat = Destination::dossier;
        return d;
    }
    // Compared by identity rather than by name, so a graph redirected to or from this file is
    // recognised under another path too.
    for (const DWORD flux : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
        BY_HANDLE_FILE_INFORMATION ouvert;
        if (Identite(GetStdHandle(flux), ouvert) && Meme_fichier(ouvert, info))
            return Refus(Echec::flux_standard);
    }
    // When the buffer is too small, the function returns the size it needs, which is LARGEUR_MAX
    // or more; the original name then stays.
    if (n > 0 && n < LARGEUR_MAX) d.chemin = En_utf8(final);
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
    // 0 is a failure explained by GetLastError; a large value is only the size required, with no
    // system error to read.
    if (complet == 0 || complet >= LARGEUR_MAX) return Code(complet == 0 ? GetLastError() : ERROR_FILENAME_EXCED_RANGE);
    // Le temporaire dans le meme dossier, son nom coupe comme sous POSIX : il tient dans
    // la limite d'un nom meme pour le plus long.
    const wchar_t* barre = std::max(std::wcsrchr(cible, L'\\'), std::wcsrchr(cible, L'/'));
    const wchar_t* base = barre ? barre + 1 : cible;
    std::wstring debut(cible, static_cast<std::size_t>(base - cible));
    std::wstring nom_de_base(base, std::min<std::size_t>(std::wcslen(base), 200));
    // The cut at 200 units can split a surrogate pair; a leading half left alone at the end is
    // removed.
    if (!nom_de_base.empty() && nom_de_base.back() >= 0xD800 && nom_de_base.back() <= 0xDBFF) nom_de_base.pop_back();

    const Ctrl_c_en_attente ctrl_c;
    wchar_t temporaire[LARGEUR_MAX];
    HANDLE h = INVALID_HANDLE_VALUE;
    DWORD erreur = 0;
    // Only a name already taken leads to another try, with the next number; any other error ends
    // the loop. After 100 taken names, erreur still holds the collision and is reported.
    for (unsigned essai = 0; essai < 100 && h == INVALID_HANDLE_VALUE; ++essai) {
        // For C:\d\g.dot, process 1234 first tries C:\d\.g.dot.1234-0.tmp. The same folder means
        // the same volume, so the final step is a rename and not a copy.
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
    // A collision before the successful try leaves its code here, which would make the write loop
    // stop at once.
    erreur = 0;
    for (std::size_t ecrits = 0; erreur == 0 && ecrits < contenu.size();) {
        DWORD n = 0;
        // WriteFile counts in a DWORD, so content goes in slices of at most 1 GiB: 3 GiB takes at
        // least three calls. Progress follows n, the bytes actually written.
        const DWORD demande = static_cast<DWORD>(std::min<std::size_t>(contenu.size() - ecrits, 1u << 30));
        if (Echec_simule(Etape::ecriture) || !WriteFile(h, contenu.data() + ecrits, demande, &n, nullptr))
            erreur = GetLastError();
        else
            ecrits += n;
    }
    if (erreur == 0 && (Echec_simule(Etape::synchronisation) || !FlushFileBuffers(h))) erreur = GetLastError();
    // Closed even after a failure: the handle shares nothing, and while open it would block the
    // replacement as well as the deletion.
    const bool ferme = CloseHandle(h);
    if ((Echec_simule(Etape::fermeture) || !ferme) && erreur == 0) erreur = GetLastError();
    if (erreur == 0 && Echec_simule(Etape::remplacement)) erreur = GetLastError();
    if (erreur == 0 && d.etat == Destination::fichier) {
        // Le fichier confirme, s'il porte encore le nom : ReplaceFileW lui garde ses
        // attributs, sa securite (ACL, proprietaire) et sa date de creation.
        const HANDLE ancien = Ouvre_sans_acces(cible);
        BY_HANDLE_FILE_INFORMATION info;
        // A name that no longer opens counts as changed too, since Identite refuses the invalid
        // handle.
        const bool meme = Identite(ancien, info) && info.dwVolumeSerialNumber == d.volume &&
                          ((static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow) == d.numero;
        if (ancien != INVALID_HANDLE_VALUE) CloseHandle(ancien);
        if (!meme)
            erreur = CHANGE;
        else if (!ReplaceFileW(cible, temporaire, nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
            erreur = GetLastError();
    } else if (erreur == 0 && !MoveFileExW(temporaire, cible, MOVEFILE_WRITE_THROUGH)) {
        // Sans MOVEFILE_REPLACE_EXISTING : un fichier apparu depuis la verification reste.
        erreur = GetLastError();
    }
    // The cause is already in erreur, so whatever DeleteFileW does to the last error cannot alter
    // the report.
    if (erreur != 0) DeleteFileW(temporaire);
    return Code(erreur);
}

Dossier_ouvert::~Dossier_ouvert() = default;

Dossier_ouvert& Dossier_ouvert::operator=(Dossier_ouvert&& autre) noexcept {
    poignee_ = autre.poignee_;
    // The source gives up its value, leaving a single holder.
    autre.poignee_ = -1;
    return *this;
}
