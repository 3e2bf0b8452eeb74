// Le nom a sauvegarder, juge avant la question : refuse par son nom (peripherique,
// caractere que Windows refuse), puis suivi jusqu'au fichier qu'il designe.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "commun/nom_win32.h"
#include "sauvegarde/ecriture.h"
#include "sauvegarde/sauvegarde_win32.h"

namespace {

Destination Refus(Echec echec) { return Destination::Refusee({echec, 0}); }

std::string En_utf8(const wchar_t* large) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, large, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) return std::string();
    std::string nom(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, large, -1, &nom[0], n, nullptr, nullptr);
    nom.resize(static_cast<std::size_t>(n - 1));
    return nom;
}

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
    element.resize(std::min(element.find('.'), element.size()));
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

}  // namespace

Format Format_du_nom(const std::string& nom) {
    std::size_t fin = nom.size();
    while (fin > 0 && (nom[fin - 1] == '.' || nom[fin - 1] == ' ')) --fin;
    return Format_du_suffixe(nom, fin);
}

// Sous Windows, l'ecriture reprend le chemin complet : rien n'est garde.
struct Lieu_du_systeme {};

Destination::Destination() = default;
Destination::~Destination() = default;
Destination::Destination(Destination&&) noexcept = default;
Destination& Destination::operator=(Destination&&) noexcept = default;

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
    const bool lien =
        n > 0 && n < LARGEUR_MAX && c > 0 && c < LARGEUR_MAX &&
        CompareStringOrdinal(Sans_prefixe(final).c_str(), -1, Sans_prefixe(complet).c_str(), -1, TRUE) != CSTR_EQUAL;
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
        if (Identite(GetStdHandle(flux), ouvert) && Meme_fichier(ouvert, info)) return Refus(Echec::flux_standard);
    }
    if (lien) d.chemin = En_utf8(final);
    d.etat = Destination::fichier;
    d.volume = info.dwVolumeSerialNumber;
    d.numero = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    d.noms = info.nNumberOfLinks;
    return d;
}
