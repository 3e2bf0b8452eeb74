// Ce que la sauvegarde ecrit : le nom resolu avant la question, puis le fichier ecrit en
// entier ou pas du tout. La seule partie de la sauvegarde propre a un systeme, en trois
// pieces par systeme : sous Linux, destination_linux.cpp (le nom juge), ecriture_linux.cpp
// (le fichier ecrit) et sauvegarde_linux.* (ce qu'elles partagent : le code d'un errno) ;
// sous Windows, leurs pendants _win32. Elle rend des codes, que le dialogue seul met en
// mots (Raison_de_l_echec, dialogues.h).
#ifndef GRAPHE_ECRITURE_H
#define GRAPHE_ECRITURE_H

#include <cstdint>
#include <memory>
#include <string>

// Pourquoi une sauvegarde n'a pas lieu.
enum class Echec {
    aucun,
    octet_nul,               // le nom porte un octet nul
    liens_en_boucle,         // trop de liens a suivre
    proc,                    // le nom mene dans /proc
    lien_d_un_autre_compte,  // dans un dossier partage
    flux_standard,           // le fichier est une entree ou sortie du programme
    change,                  // le fichier confirme ne porte plus le nom
    disparu,                 // le fichier confirme a ete retire depuis la question
    apparu,                  // un fichier a pris le nom absent
    attributs_illisibles,    // un attribut etendu du fichier remplace ne se lit pas
    introuvable,             // un dossier du chemin manque
    pas_un_dossier,          // un element du chemin n'est pas un dossier
    permission,
    lecture_seule,        // systeme de fichiers en lecture seule
    protege_en_ecriture,  // disque protege (Windows)
    disque_plein,
    quota,
    trop_grand,  // limite de taille d'un fichier
    nom_trop_long,
    dossier,              // le nom est celui d'un dossier
    occupe,               // point de montage
    trop_de_fichiers,     // plus de descripteur libre
    nom_invalide,         // un caractere que le systeme refuse dans un nom (Windows)
    nom_de_peripherique,  // CON, NUL, COM1... (Windows)
    systeme,              // une autre erreur, de numero code
};

// Ce qu'a donne une etape de la sauvegarde : un echec et, pour Echec::systeme, le code
// du systeme (errno, GetLastError).
struct Compte_rendu {
    Echec echec = Echec::aucun;
    long code = 0;
    bool Reussi() const { return echec == Echec::aucun; }
};

// Ce que la piece du systeme garde du nom juge pour y ecrire ensuite (sous Linux, le
// dossier tenu ouvert : sauvegarde_linux.h) ; chaque systeme le definit.
struct Lieu_du_systeme;

// Ce que designe un nom a sauvegarder, ses liens symboliques suivis un a un.
struct Destination {
    Destination();
    ~Destination();
    Destination(Destination&&) noexcept;
    Destination& operator=(Destination&&) noexcept;

    enum Etat { absent, fichier, dossier, autre, refuse };
    Etat etat = absent;
    Compte_rendu refus;  // refuse : pourquoi
    std::string chemin;  // le nom au bout des liens : celui qu'on cree ou remplace
    // absent ou fichier : ce que le systeme garde pour ecrire (nul s'il n'en garde rien).
    std::unique_ptr<Lieu_du_systeme> lieu;

    // fichier : ce qui l'identifie (remplace seulement s'il est encore celui-la) et ce que
    // la question doit en dire.
    std::uint64_t volume = 0, numero = 0;
    std::uint64_t noms = 1;    // liens physiques : le remplacement les separe
    bool compte_garde = true;  // le fichier neuf aura le compte du fichier remplace
    bool groupe_garde = true;  // ... et son groupe
    std::int64_t compte = -1, groupe = -1;
    // Si le groupe n'est pas garde : celui que recevra le fichier neuf, et s'il le tient
    // du dossier (setgid) plutot que du compte qui sauvegarde.
    std::int64_t groupe_du_neuf = -1;
    bool groupe_du_dossier = false;
    bool lecture_seule = false;  // aucun droit d'ecriture : le remplacer passe outre
    bool capacites = false;      // des capacites (security.capability), que le neuf n'aura pas

    static Destination Refusee(Compte_rendu refus) {
        Destination d;
        d.etat = refuse;
        d.refus = refus;
        return d;
    }
};

// Ce que S ecrit, selon la fin du nom : le texte que C relit, le langage DOT (.dot), ou
// le corrige en Markdown (.md) ou en LaTeX (.tex).
enum class Format { texte, dot, markdown, latex };

// Le format du nom tel que le systeme l'enregistre, sa fin lue sans egard a la casse ;
// sous Windows, aussi sans egard aux points et espaces finaux, que le systeme retire.
Format Format_du_nom(const std::string& nom);

// Le format que donnent les octets de nom avant fin, en toute casse.
inline Format Format_du_suffixe(const std::string& nom, std::size_t fin) {
    const auto finit_par = [&](const char* suffixe, std::size_t longueur) {
        if (fin < longueur) return false;
        for (std::size_t k = 0; k < longueur; ++k) {
            const char c = nom[fin - longueur + k];
            if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != suffixe[k]) return false;
        }
        return true;
    };
    if (finit_par(".dot", 4)) return Format::dot;
    if (finit_par(".md", 3)) return Format::markdown;
    if (finit_par(".tex", 4)) return Format::latex;
    return Format::texte;
}

// Un nom de fichier n'a pas d'octet nul : le systeme le couperait a cet octet. Refuse
// ainsi par Destination_du_nom.
//
// Suit les liens de nom, element par element (chacun des dossiers du chemin, tenu
// ouvert, sert a lire le suivant). Refuse (sans rien ecrire) : un nom portant un octet nul, une
// boucle ou une chaine de liens plus longue que ne le permet le systeme, un lien ou un
// fichier de /proc, un lien qu'un autre compte a pose dans un dossier partage (collant
// et ouvert a tous), ou qu'il soit sur le chemin, une entree ou sortie standard du
// programme.
Destination Destination_du_nom(const std::string& nom);

// Ecrit contenu a la destination d (absent ou fichier), en entier ou pas du tout : dans
// un fichier temporaire neuf du dossier verifie (tenu ouvert dans d.lieu sous Linux),
// synchronise sur le disque, puis renomme sur le nom dans ce meme dossier (synchronise a
// son tour, au mieux). Un fichier remplace garde son compte, son groupe, ses
// permissions et ses attributs etendus (ACL comprises) autant que d le promet ; il n'est
// remplace que s'il est encore celui que d a vu, et un nom absent n'ecrase jamais un
// fichier apparu depuis. Les signaux attendent la fin. A tout echec, le temporaire est
// retire et un fichier existant garde chacun de ses octets.
Compte_rendu Ecrit_en_entier(const Destination& d, const std::string& contenu);

#endif
