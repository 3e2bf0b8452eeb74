// Ce que les deux moities Windows de la sauvegarde partagent : destination_win32.cpp (le
// nom juge avant la question) et ecriture_win32.cpp (le fichier ecrit en entier ou pas
// du tout).
#ifndef GRAPHE_SAUVEGARDE_WIN32_H
#define GRAPHE_SAUVEGARDE_WIN32_H

#include <windows.h>

#include "sauvegarde/ecriture.h"

// Pas une erreur du systeme : le fichier confirme n'est plus celui qui porte le nom.
inline constexpr DWORD CHANGE = 0xFFFFFFFF;
// Pas une erreur du systeme : le fichier confirme n'a plus de nom depuis la question.
inline constexpr DWORD DISPARU = 0xFFFFFFFE;

// Un echec du systeme (ou CHANGE, DISPARU) dans les termes de la sauvegarde.
Compte_rendu Compte_rendu_de(DWORD erreur);

// Le volume et le numero du fichier ouvert h ; faux si h n'est pas un fichier du disque.
bool Identite(HANDLE h, BY_HANDLE_FILE_INFORMATION& info);

// Vrai si a et b sont un meme fichier.
bool Meme_fichier(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b);

// Le fichier ou le dossier nom, ouvert pour ses attributs seulement, sans rien refuser
// aux autres.
HANDLE Ouvre_sans_acces(const wchar_t* nom);

#endif
