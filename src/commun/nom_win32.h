// Un nom de fichier du dialogue en UTF-16 pour les appels de Windows : commun a la lecture
// (fichier_win32.cpp) et a l'ecriture (ecriture_win32.cpp).
#ifndef GRAPHE_NOM_WIN32_H
#define GRAPHE_NOM_WIN32_H

#include <windows.h>

#include <string>

// Un nom en UTF-16, termine par un nul, dans un tableau de la pile : ouvrir n'alloue rien.
constexpr int LARGEUR_MAX = 4096;

// nom dans la page de code donnee, en UTF-16 dans large ; faux s'il n'y est pas valide
// ou s'il depasse LARGEUR_MAX - 1 mots.
inline bool En_utf16(const std::string& nom, UINT page, DWORD options, wchar_t (&large)[LARGEUR_MAX]) {
    const int n = MultiByteToWideChar(page, options, nom.data(), static_cast<int>(nom.size()), large, LARGEUR_MAX - 1);
    if (n <= 0) return false;
    large[n] = L'\0';
    return true;
}

// Un nom en UTF-8 (ce que rend la lecture de la console, ReadConsoleW puis UTF-8, et
// l'usage des tubes) ; a defaut, dans la page de code du systeme.
inline bool En_large(const std::string& nom, wchar_t (&large)[LARGEUR_MAX]) {
    return En_utf16(nom, CP_UTF8, MB_ERR_INVALID_CHARS, large) || En_utf16(nom, CP_ACP, 0, large);
}

#endif
