#include "verifications.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "chargement/chargement.h"
#include "chargement/noyaux.h"
#include "commun/entier.h"
#include "commun/utf8.h"
#include "dialogue/programme.h"
#include "graphe/plus_courts_chemins.h"
#include "graphe/representations.h"
#include "lectures.h"

// Les distances de reference depuis depart (plus bas) : atteint, sans plus court chemin
// (infini), et leur valeur.
void Distances_de_reference(const Matrice& m, int depart, std::vector<bool>& atteint, std::vector<bool>& infini,
                            std::vector<std::int64_t>& d);

namespace {

// Lecture de reference d'un fichier de graphe, ecrite a part et sans souci de
// vitesse : un indice qui avance dans le texte entier.
struct Reference {
    bool valide = false;
    Matrice m{};
    std::string raison;
    std::string indice;  // fichier seul : la ligne sans triplet qui suit la raison, ou ""
    std::set<std::pair<long long, long long>> moins_un;  // paires dont le dernier triplet vaut -1
    // Fichier seul : les sommets, numerotes a partir de premier, ou nommes.
    long long premier = 0;
    std::vector<std::string> noms;
    // La reponse vient d'une seconde lecture du texte (aux sommets nommes, ou de 1 a n) ;
    // sans elle (un tube plus long que son tampon), la premiere dit cette faute.
    bool relue = false;
    std::string raison_sans_relecture, indice_sans_relecture;
};

// Les colonnes d'un texte d'ASCII et de lettres d'une colonne chacune : ses octets qui ne
// suivent pas un autre dans une sequence UTF-8.
std::size_t Colonnes_de_reference(const std::string& texte) {
    std::size_t colonnes = 0;
    for (const char c : texte) colonnes += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return colonnes;
}

// Entier formate a partir de t[i] : blancs (chaque fin de ligne compte dans ligne),
// signe, chiffres. i passe le signe (invalide, fin) et les chiffres (entier, hors_limites).
Lecture Entier_de_reference(const std::string& t, std::size_t& i, std::int64_t& ligne, long long& v) {
    const std::string blancs = " \t\n\v\f\r";
    while (i < t.size() && blancs.find(t[i]) != std::string::npos)
        if (t[i++] == '\n') ++ligne;
    const bool negatif = i < t.size() && t[i] == '-';
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (i == t.size()) return Lecture::fin;
    std::size_t k = i;
    while (k < t.size() && t[k] >= '0' && t[k] <= '9') ++k;
    if (k == i) return Lecture::invalide;
    std::string chiffres = t.substr(i, k - i);
    i = k;
    chiffres.erase(0, std::min(chiffres.find_first_not_of('0'), chiffres.size() - 1));
    v = chiffres.size() > 10 ? 1LL << 40 : std::stoll(chiffres);
    if (negatif) v = -v;
    return v < -2147483648LL || v > 2147483647LL ? Lecture::hors_limites : Lecture::entier;
}

class Lecteur_de_reference {
public:
    // Lit texte a partir de l'octet debut.
    Lecteur_de_reference(const std::string& texte, std::size_t debut) : t_(texte), i_(debut) {}

    // Entier suivant dans v ; sinon la raison de l'echec dans raison.
    bool Suivant(long long& v, std::string& raison) {
        const Lecture lecture = Entier_de_reference(t_, i_, ligne_, v);
        fin_ = lecture == Lecture::fin;
        switch (lecture) {
            case Lecture::entier:
                return true;
            case Lecture::fin:
                raison = "fin du fichier avant le -1 final.";
                return false;
            case Lecture::invalide:
                raison = Ligne() + "entier attendu.";
                return false;
            case Lecture::hors_limites:
                raison = Ligne() + "entier hors de -2147483648 a 2147483647.";
                return false;
        }
        return false;
    }

    // La ligne ou commence le dernier entier lu.
    std::string Ligne() const { return "ligne " + std::to_string(ligne_) + ", "; }
    std::int64_t Numero() const { return ligne_; }
    // Vrai si le dernier Suivant en echec a trouve la fin du texte.
    bool A_la_fin() const { return fin_; }
    // Vrai si le dernier Suivant en echec bute sur une lettre de l'ASCII ou un octet de tete
    // d'un caractere UTF-8 de plusieurs octets.
    bool Devant_une_lettre() const {
        if (i_ >= t_.size()) return false;
        const auto c = static_cast<unsigned char>(t_[i_]);
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0xC0;
    }

private:
    const std::string& t_;
    std::size_t i_;
    std::int64_t ligne_ = 1;
    bool fin_ = false;
};

// Vrai si le texte va jusqu'a son -1 final sans qu'aucun triplet n'ait le sommet 0 (un
// 0 de poids ne compte pas).
bool Sans_sommet_zero(const std::string& texte) {
    std::size_t i = texte.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    std::int64_t ligne = 1;
    long long v;
    if (Entier_de_reference(texte, i, ligne, v) != Lecture::entier) return false;
    for (long long rang = 0;; ++rang) {
        if (Entier_de_reference(texte, i, ligne, v) != Lecture::entier) return false;
        if (rang % 3 == 0 && v == -1) return true;
        if (rang % 3 != 2 && v == 0) return false;
    }
}

// Sous --complet, apres une faute a la ligne derniere (0 : a la fin), la premiere ligne
// apres celle du nombre de sommets dont le nombre d'entiers (lus comme le chargement les
// lit, jusqu'a ce qui n'en est pas un) n'est ni un multiple de 3 ni un -1 seul, s'il y a
// ailleurs apres le nombre une ligne de 3 entiers. Avant elle, pour le sommet fautif n
// (un_a_n) d'un fichier sans sommet 0, la phrase de la numerotation a partir de 1.
std::string Indice_de_reference(const std::string& texte, std::int64_t derniere, long long un_a_n = 0) {
    std::string dit;
    if (un_a_n > 1 && Sans_sommet_zero(texte))
        dit = " Les sommets se numerotent a partir de 0 : ceux d'un fichier numerote de 1 a " + std::to_string(un_a_n) +
              " vont de 0 a " + std::to_string(un_a_n - 1) + ".";
    // Les entiers de chaque ligne, et leurs valeurs.
    std::vector<std::vector<long long>> lignes;
    for (std::size_t debut = texte.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0; debut <= texte.size();) {
        std::size_t fin = texte.find('\n', debut);
        if (fin == std::string::npos) fin = texte.size();
        const std::string l = texte.substr(debut, fin - debut);
        lignes.emplace_back();
        std::size_t i = 0;
        std::int64_t inutile = 0;
        long long v;
        for (Lecture lu; (lu = Entier_de_reference(l, i, inutile, v)) == Lecture::entier || lu == Lecture::hors_limites;)
            lignes.back().push_back(v);
        debut = fin + 1;
    }
    std::size_t nombre = 0;
    while (nombre < lignes.size() && lignes[nombre].empty()) ++nombre;
    std::int64_t fautive = 0;
    std::size_t mots = 0;
    bool triplet = false;
    for (std::size_t k = nombre + 1; k < lignes.size(); ++k) {
        const auto& l = lignes[k];
        const auto numero = static_cast<std::int64_t>(k + 1);
        triplet = triplet || l.size() == 3;
        if (fautive == 0 && (derniere == 0 || numero <= derniere) && l.size() % 3 != 0 &&
            !(l.size() == 1 && l[0] == -1)) {
            fautive = numero;
            mots = l.size();
        }
    }
    if (fautive == 0 || !triplet) return dit;
    return dit + " La ligne " + std::to_string(fautive) + " tient " + std::to_string(mots) + (mots > 1 ? " nombres" : " nombre") +
           ", et non des triplets depart arrivee poids : la faute vient sans doute de la.";
}

// Le texte lu une fois, ses sommets numerotes a partir de premier ; sommet_fautif : le
// sommet hors du graphe qui l'arrete, s'il en est un ; nom_fautif : une lettre arrete la
// lecture la ou un sommet est attendu.
Reference Lecture_numerotee(const std::string& texte, const Matrice& initial, bool fichier_seul, long long premier,
                            long long& sommet_fautif, bool& nom_fautif) {
    sommet_fautif = -1;
    nom_fautif = false;
    Reference r;
    r.m = fichier_seul ? Matrice_vide(0) : initial;
    if (texte.rfind(std::string("\xFF\xFE\0\0", 4), 0) == 0 || texte.rfind(std::string("\0\0\xFE\xFF", 4), 0) == 0) {
        r.raison = "fichier en UTF-32 ; il doit etre en ASCII ou en UTF-8.";
        return r;
    }
    if (texte.rfind("\xFF\xFE", 0) == 0 || texte.rfind("\xFE\xFF", 0) == 0) {
        r.raison = "fichier en UTF-16 ; il doit etre en ASCII ou en UTF-8.";
        return r;
    }
    Lecteur_de_reference lecteur(texte, texte.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0);
    // Une faute du texte : sa raison, et sous --complet la ligne sans triplet.
    long long un_a_n = 0;  // le sommet fautif, s'il est le nombre de sommets
    const auto faute = [&](bool a_la_fin) {
        if (fichier_seul) r.indice = Indice_de_reference(texte, a_la_fin ? 0 : lecteur.Numero(), un_a_n);
        return r;
    };
    long long n, depart, arrivee, valeur;
    if (!lecteur.Suivant(n, r.raison)) return faute(lecteur.A_la_fin());
    if (n > 100) {
        r.raison = lecteur.Ligne() + std::to_string(n) + " sommets (au plus 100).";
        return faute(false);
    }
    if (fichier_seul && n < 0) {
        r.raison = lecteur.Ligne() + std::to_string(n) + " sommets : le nombre de sommets va de 0 a 100.";
        return faute(false);
    }
    r.m.nb_sommets = static_cast<std::int32_t>(n);
    for (long long i = 0; i < n; ++i) r.m.matrice[i][i] = 0;
    const auto hors = [&](long long s) {
        if (!fichier_seul) {
            if (s >= 0 && s <= 99) return false;
            r.raison = lecteur.Ligne() + "sommet " + std::to_string(s) + " hors de 0 a 99.";
            return true;
        }
        if (s >= premier && s < n + premier) return false;
        sommet_fautif = s;
        r.raison = lecteur.Ligne() + "sommet " + std::to_string(s) + " hors du graphe : le fichier annonce " +
                   std::to_string(n);
        if (n == 0)
            r.raison += " sommet, il ne peut avoir aucun arc.";
        else if (n == 1)
            r.raison += " sommet, numerote " + std::to_string(premier) + ".";
        else
            r.raison += " sommets, numerotes de " + std::to_string(premier) + " a " + std::to_string(n - 1 + premier) + ".";
        if (s == n && premier == 0) un_a_n = n;
        return true;
    };
    // Un sommet attendu : un mot qui commence par une lettre (ou un octet de tete d'UTF-8)
    // l'arrete peut-etre.
    const auto sommet = [&](long long& s) {
        if (lecteur.Suivant(s, r.raison)) return true;
        nom_fautif = lecteur.Devant_une_lettre();
        return false;
    };
    for (;;) {
        if (!sommet(depart)) return faute(lecteur.A_la_fin());
        if (depart == -1) break;
        if (hors(depart)) return faute(false);
        if (!sommet(arrivee)) return faute(lecteur.A_la_fin());
        if (hors(arrivee)) return faute(false);
        if (!lecteur.Suivant(valeur, r.raison)) return faute(lecteur.A_la_fin());
        depart -= premier;
        arrivee -= premier;
        r.m.matrice[depart][arrivee] = static_cast<std::int32_t>(valeur);
        if (valeur == -1)
            r.moins_un.insert({depart, arrivee});
        else
            r.moins_un.erase({depart, arrivee});
    }
    r.valide = true;
    r.premier = premier;
    return r;
}

// Les lettres d'un nom de sommet, d'apres le manuel : celles de l'ASCII, les latines
// accentuees de U+00C0 a U+024F (hors de U+00D7 et U+00F7), les grecques de U+0370 a
// U+03FF (hors de U+037E et U+0387), les cyrilliques de U+0400 a U+04FF.
bool Lettre_de_reference(std::uint32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) ||
           (c >= 0x370 && c <= 0x3FF && c != 0x37E && c != 0x387) || (c >= 0x400 && c <= 0x4FF);
}

// Le point de code UTF-8 qui commence en t[i] (au plus fin), sa longueur dans longueur ;
// faux s'il n'est pas valide.
bool Point_de_reference(const std::string& t, std::size_t i, std::size_t fin, std::uint32_t& point, std::size_t& longueur) {
    const auto o = [&](std::size_t k) { return static_cast<unsigned char>(t[k]); };
    const unsigned char tete = o(i);
    longueur = tete < 0x80 ? 1 : (tete >> 5) == 6 ? 2 : (tete >> 4) == 14 ? 3 : (tete >> 3) == 30 ? 4 : 0;
    if (longueur == 0 || i + longueur > fin) return false;
    point = longueur == 1 ? tete : tete & (0x7F >> longueur);
    for (std::size_t k = 1; k < longueur; ++k) {
        if ((o(i + k) & 0xC0) != 0x80) return false;
        point = point << 6 | (o(i + k) & 0x3F);
    }
    const std::uint32_t plus_petit[] = {0, 0, 0x80, 0x800, 0x10000};
    return point >= plus_petit[longueur] && point <= 0x10FFFF && !(point >= 0xD800 && point <= 0xDFFF);
}

// Un mot du texte d'un fichier aux sommets nommes : un entier, un nom, ou une faute.
struct Mot_de_reference {
    enum { fin, entier, nom, faute } genre = fin;
    long long v = 0;
    std::string texte;
    std::int64_t ligne = 0;
    bool dans_un_nom = false;  // une faute apres la premiere lettre d'un nom
};

Mot_de_reference Mot_suivant(const std::string& t, std::size_t& i, std::int64_t& ligne) {
    const std::string blancs = " \t\n\v\f\r";
    while (i < t.size() && blancs.find(t[i]) != std::string::npos)
        if (t[i++] == '\n') ++ligne;
    Mot_de_reference m;
    m.ligne = ligne;
    if (i == t.size()) return m;
    const auto faute = [&](std::string raison) {
        m.genre = Mot_de_reference::faute;
        m.texte = std::move(raison);
        return m;
    };
    if (t[i] == '-' || t[i] == '+' || (t[i] >= '0' && t[i] <= '9')) {
        std::int64_t sans_blanc = 0;
        switch (Entier_de_reference(t, i, sans_blanc, m.v)) {
            case Lecture::entier:
                m.genre = Mot_de_reference::entier;
                return m;
            case Lecture::hors_limites:
                return faute("entier hors de -2147483648 a 2147483647.");
            default:
                return faute("entier attendu.");
        }
    }
    std::size_t fin = i;
    while (fin < t.size() && blancs.find(t[fin]) == std::string::npos) ++fin;
    std::uint32_t point;
    std::size_t longueur;
    if (!Point_de_reference(t, i, fin, point, longueur) || !Lettre_de_reference(point))
        return faute("entier ou nom de sommet attendu.");
    std::size_t k = i + longueur;
    while (k < fin) {
        const bool suite = Point_de_reference(t, k, fin, point, longueur) &&
                           (Lettre_de_reference(point) || (point >= '0' && point <= '9') || point == '_' ||
                            point == '-' || point == '\'');
        m.dans_un_nom = true;
        if (!suite)
            return faute("caractere inattendu apres \"" + t.substr(i, k - i) +
                         "\" : un nom se poursuit par des lettres, des chiffres, _, - ou '.");
        k += longueur;
        if (k - i > 40) return faute("nom de sommet de plus de 40 octets.");
        m.dans_un_nom = false;
    }
    m.genre = Mot_de_reference::nom;
    m.texte = t.substr(i, fin - i);
    i = fin;
    return m;
}

// Le texte d'un fichier aux sommets nommes, lu d'apres le manuel : le nombre de sommets ;
// avant le premier triplet, les lignes qui ne tiennent que des noms les listent ; puis des
// triplets aux sommets nommes, jusqu'au -1 final. numerote : avant qu'il ne nomme un
// sommet, le fichier n'en est pas un (la faute est celle de la premiere lecture).
Reference Lecture_nommee_de_reference(const std::string& texte, bool& numerote) {
    numerote = false;
    Reference r;
    r.m = Matrice_vide(0);
    std::size_t i = texte.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    std::int64_t ligne = 1;
    const Mot_de_reference nombre = Mot_suivant(texte, i, ligne);
    const long long n = nombre.v;
    r.m.nb_sommets = static_cast<std::int32_t>(n);
    for (long long k = 0; k < n; ++k) r.m.matrice[k][k] = 0;
    const auto cite = [](const std::string& nom) { return "\"" + nom + "\""; };
    const auto liste = [&] {
        std::string l;
        for (const auto& nom : r.noms) l += (l.empty() ? "" : ", ") + nom;
        return l;
    };
    const auto ligne_de = [](std::int64_t l) { return "ligne " + std::to_string(l) + ", "; };
    // Tous les mots, puis la liste : les lignes de noms seuls en tete.
    std::vector<Mot_de_reference> mots;
    for (;;) {
        mots.push_back(Mot_suivant(texte, i, ligne));
        if (mots.back().genre == Mot_de_reference::fin || mots.back().genre == Mot_de_reference::faute) break;
        if (mots.size() > 400000) break;
    }
    std::size_t k = 0;
    std::int64_t ligne_de_la_liste = 0;
    while (k < mots.size() && mots[k].genre == Mot_de_reference::nom) {
        std::size_t f = k;
        while (f < mots.size() && mots[f].genre == Mot_de_reference::nom && mots[f].ligne == mots[k].ligne) ++f;
        if (f < mots.size() && mots[f].ligne == mots[k].ligne && mots[f].genre != Mot_de_reference::fin) break;
        if (ligne_de_la_liste == 0) ligne_de_la_liste = mots[k].ligne;
        for (; k < f; ++k) {
            if (std::find(r.noms.begin(), r.noms.end(), mots[k].texte) != r.noms.end()) {
                r.raison = ligne_de(mots[k].ligne) + "le sommet " + cite(mots[k].texte) + " est deja dans la liste des sommets.";
                return r;
            }
            if (static_cast<long long>(r.noms.size()) == n) {
                r.raison = ligne_de(mots[k].ligne) + "la liste des sommets (des noms seuls, avant les triplets) en nomme plus que les " + std::to_string(n) +
                           " que le fichier annonce (" + liste() + ", puis " + cite(mots[k].texte) + ").";
                return r;
            }
            r.noms.push_back(mots[k].texte);
        }
    }
    bool nommes = ligne_de_la_liste > 0;
    std::int64_t ligne_nommee = ligne_de_la_liste;
    // Avant le premier nom, la faute est celle de la premiere lecture ; dans un premier nom
    // a la place d'un sommet, la sienne.
    const auto faute = [&](std::string raison, bool dans_un_nom = false) {
        if (nommes || dans_un_nom)
            r.raison = std::move(raison);
        else
            numerote = true;
        return r;
    };
    long long s[2] = {0, 0};
    for (int position = 0;; ++k) {
        if (k == mots.size() || mots[k].genre == Mot_de_reference::fin) return faute("fin du fichier avant le -1 final.");
        const Mot_de_reference& m = mots[k];
        if (m.genre == Mot_de_reference::faute) return faute(ligne_de(m.ligne) + m.texte, m.dans_un_nom && position < 2);
        if (position == 2) {
            if (m.genre != Mot_de_reference::entier)
                return faute(ligne_de(m.ligne) + "poids entier attendu, et non le nom " + cite(m.texte) + ".");
            r.m.matrice[s[0]][s[1]] = static_cast<std::int32_t>(m.v);
            if (m.v == -1)
                r.moins_un.insert({s[0], s[1]});
            else
                r.moins_un.erase({s[0], s[1]});
            position = 0;
            continue;
        }
        if (m.genre == Mot_de_reference::entier) {
            if (position == 0 && m.v == -1) break;
            if (nommes) {
                r.raison = ligne_de(m.ligne) + "sommet " + std::to_string(m.v) + " numerote, dans un fichier qui nomme " +
                           "ses sommets (ligne " + std::to_string(ligne_nommee) +
                           ") : un fichier nomme ses sommets ou les numerote, pas les deux.";
                return r;
            }
            numerote = true;
            return r;
        }
        if (!nommes) nommes = true, ligne_nommee = m.ligne;
        const auto trouve = std::find(r.noms.begin(), r.noms.end(), m.texte);
        if (trouve == r.noms.end()) {
            if (ligne_de_la_liste > 0) {
                r.raison = ligne_de(m.ligne) + "le sommet " + cite(m.texte) + " n'est pas dans la liste des sommets (ligne " +
                           std::to_string(ligne_de_la_liste) + ").";
                return r;
            }
            if (n == 0) {
                r.raison = ligne_de(m.ligne) + "sommet " + cite(m.texte) +
                           " hors du graphe : le fichier annonce 0 sommet, il ne peut avoir aucun arc.";
                return r;
            }
            if (static_cast<long long>(r.noms.size()) == n) {
                r.raison = ligne_de(m.ligne) + "le sommet " + cite(m.texte) + " est de trop : le fichier annonce " +
                           std::to_string(n) + (n > 1 ? " sommets" : " sommet") + ", deja nommes (" + liste() + ").";
                return r;
            }
            r.noms.push_back(m.texte);
        }
        s[position++] = std::find(r.noms.begin(), r.noms.end(), m.texte) - r.noms.begin();
    }
    if (static_cast<long long>(r.noms.size()) != n) {
        r.raison = "le fichier annonce " + std::to_string(n) + (n > 1 ? " sommets" : " sommet") + " et en nomme " +
                   std::to_string(r.noms.size()) + " : " + liste() + ".";
        return r;
    }
    r.valide = true;
    return r;
}

Reference Lecture_de_reference(const std::string& texte, const Matrice& initial, bool fichier_seul = false) {
    long long sommet_fautif;
    bool nom_fautif;
    const Reference premiere = Lecture_numerotee(texte, initial, fichier_seul, 0, sommet_fautif, nom_fautif);
    if (!fichier_seul || premiere.valide) return premiere;
    // Une seconde lecture : aux sommets nommes si une lettre est la ou un sommet est
    // attendu ; de 1 a n si le sommet n arrete la premiere.
    Reference seconde;
    if (nom_fautif) {
        bool numerote;
        seconde = Lecture_nommee_de_reference(texte, numerote);
        if (numerote) return premiere;
    } else if (sommet_fautif == premiere.m.nb_sommets && sommet_fautif >= 1) {
        long long fautif_de_un;
        bool nom;
        seconde = Lecture_numerotee(texte, initial, true, 1, fautif_de_un, nom);
        // Le sommet 0 et le sommet n : la faute est au n.
        if (!seconde.valide && fautif_de_un == 0) return premiere;
    } else {
        return premiere;
    }
    seconde.relue = true;
    seconde.raison_sans_relecture = premiere.raison;
    seconde.indice_sans_relecture = premiere.indice;
    return seconde;
}

// Un graphe dont chaque case a sa propre valeur : toute ecriture de trop se voit.
Matrice Graphe_present() {
    Matrice m = Matrice_vide(37);
    for (int i = 0; i < NB_SOMMETS_MAX; ++i)
        for (int j = 0; j < NB_SOMMETS_MAX; ++j) m.matrice[i][j] = 1000 * i + j + 1;
    return m;
}

// Le dossier de travail du dialogue : un graphe valide, un invalide, un fichier vide et
// un dossier (contenu nul).
struct Fichier_du_dossier {
    const char* nom;
    const char* contenu;
};
const Fichier_du_dossier FICHIERS[] = {
    {"graphe.txt", "3\n0 1 4\n1 2 7\n-1\n"},
    {"faux.txt", "3\n0 1 4\n1 250 7\n-1\n"},
    {"vide.txt", ""},
    {"negatif.txt", "4\n0 1 2\n1 2 -3\n2 1 1\n2 3 1\n3 0 -4\n-1\n"},
    {"sans_circuit.txt", "4\n0 1 4\n1 2 -3\n2 3 -2\n0 3 2\n-1\n"},
    {"moins_un.txt", "3\n0 1 4\n1 2 -1\n2 0 -1\n1 1 -1\n0 2 -1\n0 2 5\n-1\n"},
    // Des sommets nommes et numerotes de 1 a n, sans circuit negatif (la ligne d'un circuit
    // se juge sur des numeros depuis 0).
    {"lettres.txt", "4\nA B 3\nB C -2\nA C 2\nC D 1\nD A 6\n-1\n"},
    {"villes.txt", "4\nParis Orl\xC3\xA9" "ans Tours Le_Mans\nParis Orl\xC3\xA9" "ans 130\nOrl\xC3\xA9" "ans Tours 115\nParis Le_Mans 210\n-1\n"},
    {"un_a_n.txt", "3\n1 2 4\n2 3 7\n3 3 -1\n-1\n"},
    // Douze plus courts chemins de 0 a 6, de poids nul (un circuit nul entre 4 et 5).
    {"egalites.txt", "7\n0 1 0\n0 2 0\n0 3 0\n1 4 0\n1 5 0\n2 4 0\n2 5 0\n3 4 0\n3 5 0\n4 5 0\n5 4 0\n4 6 0\n5 6 0\n1 6 1\n-1\n"},
    {"dossier", nullptr},
};

// Le dossier du dialogue tel que la reference le voit : chaque fichier par son nom, et
// son contenu (nullptr : un dossier).
using Dossier_de_reference = std::map<std::string, const char*>;

// Les fichiers que la reference a vu sauvegarder : leur texte, et le graphe qu'ils
// doivent redonner a un programme qui demarre ; en DOT et pour un corrige, leur debut
// seul (juges ailleurs).
struct Sauvegarde_de_reference {
    std::string texte;
    Matrice m;
    const char* debut;  // nul : le texte que C relit
    bool numeros_du_fichier = false;  // nommes ou de 1 a n : relu aux regles de --complet
};

struct Etat_de_reference {
    bool complet = false;
    bool charge = false;  // --complet : un chargement a reussi
    // Le graphe charge : son fichier cite, ses sommets (nommes, ou numerotes a partir de
    // premier) et leurs etiquettes (vide : numerotes depuis 0).
    std::string fichier;
    bool nommes = false;
    long long premier = 0;
    std::vector<std::string> etiquettes;
    Dossier_de_reference dossier;
    std::map<std::string, Sauvegarde_de_reference> sauves;
    std::vector<Matrice> circuits;  // le graphe de chaque L qui a un circuit negatif
};

std::string Texte_de(const Etat_de_reference& etat, const std::string& nom) {
    const auto sauve = etat.sauves.find(nom);
    if (sauve != etat.sauves.end()) return sauve->second.texte;
    return etat.dossier.at(nom);
}

// Le texte que S ecrit, d'apres le manuel : le nombre de sommets, puis, dans l'ordre des
// cases, un triplet par case qui differe de ce qu'un chargement laisse (0 sur la diagonale
// des sommets, -1 ailleurs), puis -1. Ecrit ici, a part de l'ecrivain du programme.
// Nommes, la liste des noms suit le nombre, et chaque sommet est ecrit par son nom ; de 1
// a n, par son numero, et le sommet n est toujours ecrit (sa boucle a 0 au besoin).
std::string Texte_sauvegarde_de_reference(const Matrice& m, const Etat_de_reference& etat) {
    const int n = m.nb_sommets;
    const auto nom = [&](int v) {
        return v < n && !etat.etiquettes.empty() ? etat.etiquettes[static_cast<std::size_t>(v)] : std::to_string(v);
    };
    std::string texte = std::to_string(n) + "\n";
    if (etat.nommes)
        for (int v = 0; v < n; ++v) texte += nom(v) + (v + 1 < n ? " " : "\n");
    bool dernier = false;
    for (int i = 0; i < NB_SOMMETS_MAX; ++i)
        for (int j = 0; j < NB_SOMMETS_MAX; ++j) {
            const int laisse = (i == j && i < n) ? 0 : -1;
            if (m.matrice[i][j] == laisse) continue;
            texte += nom(i) + " " + nom(j) + " " + std::to_string(m.matrice[i][j]) + "\n";
            dernier = dernier || i == n - 1 || j == n - 1;
        }
    if (!etat.nommes && etat.premier == 1 && n > 0 && !dernier) texte += nom(n - 1) + " " + nom(n - 1) + " 0\n";
    return texte + "-1\n";
}

bool Arc(const Matrice& m, int i, int j) { return m.matrice[i][j] != -1 && !(i == j && m.matrice[i][j] == 0); }

// Un nom cite entre guillemets comme le dialogue le fait : l'ASCII imprimable tel quel, les
// autres octets ASCII ecrits \xHH. Un nom qui porte des octets au-dela de l'ASCII est cite
// par la fonction du programme : ses regles (la table Unicode) sont jugees par les tests
// de l'editeur, d'apres la base Unicode.
std::string Cite_de_reference(const std::string& nom) {
    std::string cite = "\"";
    for (const char c : nom) {
        const auto o = static_cast<unsigned char>(c);
        if (o >= 0x80) {
            cite = "\"";
            Ecrit_affiche(cite, nom);
            return cite + "\"";
        }
        if (o >= 0x20 && o < 0x7F) {
            cite += c;
        } else {
            char hexa[5];
            std::snprintf(hexa, sizeof hexa, "\\x%02X", o);
            cite += hexa;
        }
    }
    return cite + "\"";
}

// Ce que le chargement du nom donne a m, et son message ("" s'il n'y en a pas).
std::string Chargement_de_reference(const std::string& nom, Matrice& m, Etat_de_reference& etat) {
    const std::string& pas = PAS_CHARGE;
    if (etat.complet && nom.find('\0') != std::string::npos) return pas + "le nom contient un octet nul.\n";
    const auto f = etat.dossier.find(nom);
    const bool dossier = nom == "." || nom == ".." || (f != etat.dossier.end() && f->second == nullptr);
    if (!etat.complet && (f == etat.dossier.end() || dossier)) return "Le fichier est introuvable.\n";
    if (dossier) return pas + Cite_de_reference(nom) + " est un dossier.\n";
    if (f == etat.dossier.end()) return pas + "le fichier " + Cite_de_reference(nom) + " est introuvable.\n";
    const Reference r = Lecture_de_reference(Texte_de(etat, nom), m, etat.complet);
    if (!r.valide) return pas + (etat.complet ? Cite_de_reference(nom) + ", " : "") + r.raison + r.indice + "\n";
    m = r.m;
    if (!etat.complet) return "";
    etat.charge = true;
    etat.fichier = Cite_de_reference(nom);
    etat.nommes = !r.noms.empty();
    etat.premier = r.premier;
    etat.etiquettes = r.noms;
    if (r.premier != 0)
        for (int v = 0; v < m.nb_sommets; ++v) etat.etiquettes.push_back(std::to_string(v + r.premier));
    const auto etiquette = [&](long long v) {
        return etat.etiquettes.empty() ? std::to_string(v) : etat.etiquettes[static_cast<std::size_t>(v)];
    };
    std::string sommets;
    if (etat.nommes) {
        for (const auto& e : etat.etiquettes) sommets += (sommets.empty() ? " (" : ", ") + e;
        sommets += ")";
    } else if (r.premier != 0) {
        sommets = m.nb_sommets > 1 ? " numerotes de " + etiquette(0) + " a " + etiquette(m.nb_sommets - 1)
                                   : " numerote " + etiquette(0);
    }
    int arcs = 0;
    for (int i = 0; i < m.nb_sommets; ++i)
        for (int j = 0; j < m.nb_sommets; ++j) arcs += Arc(m, i, j);
    // Un triplet de poids -1 hors de la diagonale, que le manuel fait dire : le premier
    // dans l'ordre des cases, et combien d'autres.
    std::string moins_un;
    std::size_t autres = 0;
    for (const auto& [i, j] : r.moins_un) {
        if (i == j) continue;
        if (moins_un.empty())
            moins_un = " ; un poids de -1 veut dire \"aucun arc\" : le triplet " + etiquette(i) + " " + etiquette(j) +
                       " -1 retire l'arc de " + etiquette(i) + " a " + etiquette(j);
        else
            ++autres;
    }
    if (autres > 0)
        moins_un += " (et " + std::to_string(autres) + (autres > 1 ? " autres triplets" : " autre triplet") + " de poids -1)";
    return "Graphe charge de " + Cite_de_reference(nom) + " : " + std::to_string(m.nb_sommets) +
           (m.nb_sommets > 1 ? " sommets" : " sommet") + sommets + ", " +
           (arcs == 0 ? "aucun arc" : std::to_string(arcs) + (arcs > 1 ? " arcs" : " arc")) + moins_un + ".\n";
}

std::string Nombre(long long v, std::size_t largeur) {
    std::string t = std::to_string(v);
    return std::string(largeur > t.size() ? largeur - t.size() : 0, ' ') + t;
}

// L'entree A : la grille si elle tient en 80 colonnes, sinon la liste des arcs.
// Le texte a droite de largeur colonnes.
std::string A_droite(const std::string& texte, std::size_t largeur) {
    const std::size_t colonnes = Colonnes_de_reference(texte);
    return std::string(largeur > colonnes ? largeur - colonnes : 0, ' ') + texte;
}

std::string Affichage_de_reference(const Matrice& m, const Etat_de_reference& etat) {
    const int n = m.nb_sommets;
    const auto nom = [&](int v) { return etat.etiquettes.empty() ? std::to_string(v) : etat.etiquettes[static_cast<std::size_t>(v)]; };
    std::string t = "Graphe de " + etat.fichier + ", oriente.\nNombre de sommets : " + std::to_string(n) + "\n";
    if (n <= 0) {
        t += "Le graphe n'a aucun sommet.\n";
    } else {
        std::size_t marge = 0;
        for (int v = 0; v < n; ++v) marge = std::max(marge, Colonnes_de_reference(nom(v)));
        std::size_t large = marge;
        std::string liste;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                if (Arc(m, i, j)) {
                    large = std::max(large, std::to_string(m.matrice[i][j]).size());
                    liste += nom(i) + " -> " + nom(j) + " : " + std::to_string(m.matrice[i][j]) + "\n";
                }
        if (marge + static_cast<std::size_t>(n) * (large + 1) <= 80) {
            t += std::string(marge, ' ');
            for (int j = 0; j < n; ++j) t += " " + A_droite(nom(j), large);
            t += "\n";
            for (int i = 0; i < n; ++i) {
                t += A_droite(nom(i), marge);
                for (int j = 0; j < n; ++j) t += " " + (Arc(m, i, j) ? Nombre(m.matrice[i][j], large) : std::string(large - 1, ' ') + ".");
                t += "\n";
            }
        } else {
            t += liste.empty() ? "Aucun arc.\n" : liste;
        }
    }
    return t;
}

// Les autres plus courts chemins de depart a arrivee, d'apres le manuel, par l'enumeration
// de tous les chemins elementaires (les graphes du dialogue ont 7 sommets au plus) : ceux
// de poids minimal, hors de choisi (le texte du chemin donne), dans l'ordre des sommets.
std::string Egalites_de_reference(const Matrice& m, int depart, int arrivee, const std::string& choisi,
                                  const std::function<std::string(long long)>& nom) {
    std::vector<std::string> autres;
    for (const auto& suite : Plus_courts_elementaires(m, depart, arrivee)) {
        std::string texte;
        for (const int v : suite) texte += (texte.empty() ? "" : " -> ") + nom(v);
        if (texte != choisi) autres.push_back(texte);
    }
    if (autres.empty()) return "";
    std::string dit = autres.size() == 1 ? "Un autre plus court chemin, de meme distance :\n"
                                         : std::to_string(autres.size()) + " autres plus courts chemins, de meme distance :\n";
    for (std::size_t k = 0; k < autres.size() && k < 10; ++k) dit += "  " + autres[k] + "\n";
    if (autres.size() > 10) dit += "  ... et " + std::to_string(autres.size() - 10) + " de plus.\n";
    return dit;
}

// L'entree L depuis depart : ses refus, ou les chemins de reference.
// depart et arrivee (-1 : tous) sont des sommets du graphe. D'abord Bellman-Ford s'il
// repond (un poids negatif), puis les lignes ; puis, pour les sommets montres sans aucun
// chemin d'ou un arc mene a un sommet qui en a un, la ligne qui suggere --non-oriente.
std::string Lancement_de_reference(const Matrice& m, const Etat_de_reference& etat, long long depart, long long arrivee,
                                   std::vector<Matrice>& circuits) {
    const int n = m.nb_sommets;
    const auto nom = [&](long long v) {
        return etat.etiquettes.empty() ? std::to_string(v) : etat.etiquettes[static_cast<std::size_t>(v)];
    };
    std::string dit;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (m.matrice[i][j] < -1 && dit.empty()) dit = "Plus courts chemins par Bellman-Ford (un poids est negatif) :\n";
    std::string lignes = Chemins_de_reference(m, static_cast<int>(depart), etat.etiquettes);
    if (lignes[0] == MARQUE_DU_CIRCUIT) circuits.push_back(m);
    if (arrivee < 0) {
        dit += lignes;
    } else {
        // La ligne de l'arrivee seule, apres celle du circuit s'il y en a un.
        const std::size_t debut = lignes[0] == MARQUE_DU_CIRCUIT ? lignes.find('\n') + 1 : 0;
        const std::string cherchee = "Distance de " + nom(depart) + " a " + nom(arrivee) + " : ";
        const std::size_t ligne = lignes.find(cherchee, debut);
        const std::string la_ligne = lignes.substr(ligne, lignes.find('\n', ligne) + 1 - ligne);
        dit += lignes.substr(0, debut) + la_ligne;
        // Le chemin donne, entre les parentheses de la fin de la ligne : l'arrivee a un plus
        // court chemin.
        if (la_ligne.size() > 2 && la_ligne[la_ligne.size() - 2] == ')' && la_ligne.find(" : pas de ") == std::string::npos) {
            const std::size_t ouvrante = la_ligne.find(" (", cherchee.size());
            dit += Egalites_de_reference(m, static_cast<int>(depart), static_cast<int>(arrivee),
                                         la_ligne.substr(ouvrante + 2, la_ligne.size() - ouvrante - 4), nom);
        }
    }
    std::vector<bool> atteint, infini;
    std::vector<std::int64_t> d;
    Distances_de_reference(m, static_cast<int>(depart), atteint, infini, d);
    std::string sans_chemin;
    for (long long v = arrivee < 0 ? 0 : arrivee; v < (arrivee < 0 ? n : arrivee + 1); ++v) {
        const std::size_t vv = static_cast<std::size_t>(v);
        if (atteint[vv] || infini[vv]) continue;
        for (int u = 0; u < n; ++u)
            if (atteint[static_cast<std::size_t>(u)] && !infini[static_cast<std::size_t>(u)] && Arc(m, static_cast<int>(v), u)) {
                sans_chemin += (sans_chemin.empty() ? "" : ", ") + nom(v);
                break;
            }
    }
    if (!sans_chemin.empty())
        dit += "Aucun chemin de " + nom(depart) + " vers " + sans_chemin +
               ", d'ou des arcs menent pourtant a des sommets atteints : un graphe non oriente se charge avec --non-oriente.\n";
    return dit;
}

// Une reponse de L a un graphe aux sommets nommes, lue dans e a partir de i, d'apres le
// manuel : une ligne, sans les blancs qui l'entourent, dont 64 octets au plus sont gardes
// ("..." marque la coupure) ; si passe_les_vides, les lignes de blancs sont passees. Faux a
// la fin de l'entree avant toute reponse.
bool Ligne_de_reponse(const std::string& e, std::size_t& i, std::string& reponse, bool passe_les_vides) {
    const std::string blancs = " \t\n\v\f\r";
    for (;;) {
        if (i == e.size()) return false;
        const std::size_t fin = std::min(e.find('\n', i), e.size());
        std::string ligne = e.substr(i, fin - i);
        i = std::min(fin + 1, e.size());
        ligne.erase(0, std::min(ligne.find_first_not_of(blancs), ligne.size()));
        const bool coupee = ligne.size() > 64;
        ligne = ligne.substr(0, 64);
        while (!ligne.empty() && blancs.find(ligne.back()) != std::string::npos) ligne.pop_back();
        if (coupee) ligne += "...";
        if (!ligne.empty() || !passe_les_vides) {
            reponse = ligne;
            return true;
        }
    }
}

// Sortie de reference du dialogue sur entree e, dans le dossier de l'etat ; m : le
// graphe, charge a mesure. A la fin, i est le premier octet que le dialogue n'a pas lu.
std::string Dialogue_de_reference(const std::string& e, Matrice& m, Etat_de_reference& etat, std::size_t& i) {
    i = 0;
    const auto passe_la_ligne = [&] {
        const std::size_t n = e.find('\n', i);
        i = n == std::string::npos ? e.size() : n + 1;
    };
    // Une ligne d'au plus 254 octets, fin de ligne comprise ; faux a la fin de l'entree.
    const auto ligne = [&](std::string& lue) {
        if (i == e.size()) return false;
        lue = e.substr(i, 254);
        lue = lue.substr(0, lue.find('\n') == std::string::npos ? lue.size() : lue.find('\n') + 1);
        i += lue.size();
        if (lue.back() == '\n') lue.pop_back();
        return true;
    };
    // Apres une ligne de 254 octets, sa fin est lue ; vrai si elle en avait de plus.
    const auto reste = [&](const std::string& lue) {
        if (lue.size() < 254 || i == e.size()) return false;
        const bool plus = e[i] != '\n';
        passe_la_ligne();
        return plus;
    };
    const std::string& MENU = etat.complet ? ECRAN_MENU_COMPLET : ECRAN_MENU;
    const std::string touches = Touches_de_l_ecran(MENU);
    std::string sortie = MENU;
    bool chemins_du_graphe = false;  // un L depuis le dernier chargement
    bool paires_du_graphe = false;   // le dernier calcul depuis le chargement est D
    for (;;) {
        // Premier caractere d'une ligne qui est une touche, dans l'une ou l'autre casse.
        char touche = 0;
        while (touche == 0) {
            if (i == e.size()) return sortie;
            const char c = e[i++];
            if (c != '\n') passe_la_ligne();
            if (touches.find(static_cast<char>(c & ~0x20)) != std::string::npos)
                touche = static_cast<char>(c & ~0x20);
            else if (etat.complet && c != '\n')
                sortie += CHOIX_INCONNU;
        }
        if (etat.complet && touche == 'Q') return sortie;
        const std::string& aucun = AUCUN_GRAPHE;
        if (etat.complet && !etat.charge && touche != 'C') {
            sortie += (touche == 'A'   ? "Rien a afficher : "
                       : touche == 'S' ? PAS_SAUVEGARDE
                       : touche == 'D' ? std::string("Les distances n'ont pas ete calculees : ")
                       : touche == 'E' ? std::string("Aucune etape a montrer : ")
                                       : std::string("L'algorithme n'a pas ete lance : ")) +
                      aucun + MENU;
            continue;
        }
        if (touche == 'D') {
            sortie += Toutes_les_paires_de_reference(m, etat.etiquettes) + MENU;
            paires_du_graphe = m.nb_sommets > 0;
            continue;
        }
        if (touche == 'E') {
            if (chemins_du_graphe || paires_du_graphe)
                sortie += std::string(1, MARQUE_DES_ETAPES) + MENU;
            else
                sortie += "Aucune etape a montrer : rien n'a ete calcule depuis le dernier chargement (entree L ou D).\n" + MENU;
            continue;
        }
        if (touche == 'C' || (etat.complet && touche == 'S')) {
            std::string nom;
            while (nom.empty()) {
                sortie += QUESTION_FICHIER;
                if (!ligne(nom)) return sortie;
            }
            if (reste(nom)) {
                sortie += "Le nom du fichier est trop long (254 octets au plus).\n";
            } else if (touche == 'C') {
                const std::string dit = Chargement_de_reference(nom, m, etat);
                if (dit.rfind("Graphe charge", 0) == 0) chemins_du_graphe = paires_du_graphe = false;
                sortie += dit;
            } else if (nom.find('\0') != std::string::npos) {
                sortie += PAS_SAUVEGARDE + "le nom contient un octet nul.\n";
            } else if (nom == "." || nom == ".." || (etat.dossier.count(nom) && etat.dossier[nom] == nullptr)) {
                sortie += PAS_SAUVEGARDE + "le nom est celui d'un dossier.\n";
            } else {
                if (etat.dossier.count(nom)) {
                    sortie += QUESTION_REMPLACER;
                    std::string reponse;
                    if (!ligne(reponse)) return sortie + PAS_SAUVEGARDE + "le fichier existe deja.\n";
                    reste(reponse);
                    if (reponse.empty() || (reponse[0] != 'O' && reponse[0] != 'o')) {
                        sortie += PAS_SAUVEGARDE + "le fichier existe deja.\n" + MENU;
                        continue;
                    }
                }
                // La fin du nom en toute casse ; sous Windows, les points et espaces finaux retires.
                std::string fin = nom;
#ifdef _WIN32
                while (!fin.empty() && (fin.back() == '.' || fin.back() == ' ')) fin.pop_back();
#endif
                std::transform(fin.begin(), fin.end(), fin.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
                const auto finit_par = [&](const std::string& suffixe) {
                    return fin.size() >= suffixe.size() && fin.compare(fin.size() - suffixe.size(), suffixe.size(), suffixe) == 0;
                };
                // .dot, .md, .tex : le DOT et les corriges, et ce que dit la sauvegarde.
                const struct {
                    const char* suffixe;
                    const char* debut;
                    const char* dit;
                } formats[] = {
                    {".dot", "digraph graphe {\n", ", en DOT (a dessiner par Graphviz).\n"},
                    {".md", "# Corrige : graphe de ", ", en Markdown (le corrige : le graphe et ce qui a ete calcule depuis son chargement).\n"},
                    {".tex", "\\documentclass", ", en LaTeX (le corrige : le graphe et ce qui a ete calcule depuis son chargement, a compiler par pdflatex).\n"},
                };
                const char* debut = nullptr;
                std::string dit = ", en texte (que C relit).\n";
                for (const auto& f : formats)
                    if (finit_par(f.suffixe)) debut = f.debut, dit = f.dit;
                etat.sauves[nom] = {debut ? debut : Texte_sauvegarde_de_reference(m, etat), m, debut,
                                    etat.nommes || etat.premier != 0};
                etat.dossier[nom] = "";
                sortie += "Graphe sauvegarde dans " + Cite_de_reference(nom) + dit;
            }
        } else if (touche == 'A') {
            if (etat.complet) sortie += Affichage_de_reference(m, etat);
        } else if (touche == 'L' && etat.complet && etat.nommes) {
            // Les sommets nommes : chaque reponse est une ligne, que le nom doit etre.
            const std::string pas = "L'algorithme n'a pas ete lance : ";
            std::string liste;
            for (const auto& nom : etat.etiquettes) liste += (liste.empty() ? "" : ", ") + nom;
            const auto sommet = [&](const std::string& nom) {
                return std::find(etat.etiquettes.begin(), etat.etiquettes.end(), nom) - etat.etiquettes.begin();
            };
            const auto tel_que_tape = [](const std::string& nom) {
                const std::string cite = Cite_de_reference(nom);
                return cite.substr(1, cite.size() - 2);
            };
            sortie += QUESTION_SOMMET;
            std::string depart;
            if (!Ligne_de_reponse(e, i, depart, true)) return sortie;
            sortie += "Sommet=" + tel_que_tape(depart) + "\n\n";
            const long long d = sommet(depart);
            if (d == static_cast<long long>(etat.etiquettes.size())) {
                sortie += pas + "le sommet " + Cite_de_reference(depart) + " n'est pas un sommet du graphe (" + liste + ").\n" + MENU;
                continue;
            }
            sortie += QUESTION_ARRIVEE;
            std::string arrivee;
            if (!Ligne_de_reponse(e, i, arrivee, false)) return sortie;
            long long a = -1;
            if (arrivee.empty()) {
                sortie += ARRIVEE_TOUS;
            } else {
                sortie += "Arrivee=" + tel_que_tape(arrivee) + "\n\n";
                a = sommet(arrivee);
                if (a == static_cast<long long>(etat.etiquettes.size())) {
                    sortie += pas + "le sommet d'arrivee " + Cite_de_reference(arrivee) + " n'est pas un sommet du graphe (" +
                              liste + ").\n" + MENU;
                    continue;
                }
            }
            sortie += Lancement_de_reference(m, etat, d, a, etat.circuits);
            chemins_du_graphe = true;
            paires_du_graphe = false;
        } else if (touche == 'S' || touche == 'L') {
            sortie += QUESTION_SOMMET;
            std::int64_t numero = 0;
            long long v = 0;
            switch (Entier_de_reference(e, i, numero, v)) {
                case Lecture::fin:
                    return sortie;
                case Lecture::entier: {
                    sortie += "Sommet=" + std::to_string(v) + "\n\n";
                    if (!etat.complet) break;
                    if (i < e.size()) passe_la_ligne();
                    const int n = m.nb_sommets;
                    // Les numeros du fichier : de premier a n - 1 + premier.
                    const auto hors = [&](long long s, const char* quel) {
                        if (s >= etat.premier && s < n + etat.premier) return false;
                        sortie += "L'algorithme n'a pas ete lance : " + std::string(quel) + std::to_string(s) +
                                  " n'est pas entre " + std::to_string(etat.premier) + " et " +
                                  std::to_string(n - 1 + etat.premier) + ".\n";
                        return true;
                    };
                    if (n <= 0) {
                        sortie += "L'algorithme n'a pas ete lance : le graphe n'a aucun sommet.\n";
                        break;
                    }
                    if (hors(v, "le sommet ")) break;
                    sortie += QUESTION_ARRIVEE;
                    if (i == e.size()) return sortie;
                    const std::size_t fin_de_ligne = e.find('\n', i);
                    std::string reponse = e.substr(i, fin_de_ligne == std::string::npos ? std::string::npos : fin_de_ligne - i);
                    passe_la_ligne();
                    // La ligne entiere, blancs du C autour retires.
                    const std::string blancs = " \t\r\v\f";
                    while (!reponse.empty() && blancs.find(reponse.back()) != std::string::npos) reponse.pop_back();
                    reponse.erase(0, std::min(reponse.find_first_not_of(blancs), reponse.size()));
                    long long arrivee = -1;
                    if (reponse.empty()) {
                        sortie += ARRIVEE_TOUS;
                    } else {
                        const std::size_t signe = reponse[0] == '-' || reponse[0] == '+' ? 1 : 0;
                        const bool chiffres = reponse.size() > signe &&
                                              reponse.find_first_not_of("0123456789", signe) == std::string::npos;
                        // Les zeros de tete ne comptent pas dans la longueur d'un entier.
                        std::string sans_zeros = chiffres ? reponse.substr(signe) : "";
                        sans_zeros.erase(0, std::min(sans_zeros.find_first_not_of('0'), sans_zeros.size() - 1));
                        const bool entier = chiffres && sans_zeros.size() <= 10;
                        if (entier) arrivee = (reponse[0] == '-' ? -1 : 1) * std::stoll(sans_zeros);
                        if (!entier || arrivee > 2147483647LL || arrivee < -2147483648LL) {
                            sortie += "Sommet d'arrivee invalide.\n\n";
                            break;
                        }
                        sortie += "Arrivee=" + std::to_string(arrivee) + "\n\n";
                        if (hors(arrivee, "le sommet d'arrivee ")) break;
                        arrivee -= etat.premier;
                    }
                    sortie += Lancement_de_reference(m, etat, v - etat.premier, arrivee, etat.circuits);
                    chemins_du_graphe = true;
                    paires_du_graphe = false;
                    break;
                }
                case Lecture::invalide:
                case Lecture::hors_limites:
                    sortie += "Sommet de depart invalide.\n\n";
                    passe_la_ligne();
                    break;
            }
        }
        sortie += MENU;
    }
}

// Le temps d'un dialogue, le dossier de travail est un dossier neuf qui ne tient que
// FICHIERS.
class Dans_le_dossier_des_fichiers {
public:
    Dans_le_dossier_des_fichiers() : avant_(std::filesystem::current_path()) {
        for (const Fichier_du_dossier& f : FICHIERS) {
            if (f.contenu)
                dossier_.Ecrit(f.nom, f.contenu);
            else
                std::filesystem::create_directory(std::filesystem::u8path(dossier_.Chemin()) / f.nom);
        }
        std::filesystem::current_path(dossier_.Chemin());
    }
    ~Dans_le_dossier_des_fichiers() { std::filesystem::current_path(avant_); }
    // "" si le dossier tient exactement les noms de l'etat, et chaque fichier sauvegarde
    // le texte qui redonne son graphe a un programme qui demarre (ou du DOT).
    std::string Compare(const Etat_de_reference& etat) const {
        std::size_t noms = 0;
        for (const auto& e : std::filesystem::directory_iterator(dossier_.Chemin())) {
            ++noms;
            if (!etat.dossier.count(e.path().filename().string())) return "fichier de trop : " + e.path().filename().string();
        }
        if (noms != etat.dossier.size()) return "fichier manquant";
        for (const auto& [nom, sauve] : etat.sauves) {
            const std::string texte = Contenu_du_fichier(dossier_.Chemin() + "/" + nom);
            if (sauve.debut) {
                if (texte.rfind(sauve.debut, 0) != 0) return nom + " : ne commence pas par " + sauve.debut;
                continue;
            }
            if (texte != sauve.texte) return nom + " : texte sauvegarde autre que celui du manuel :\n" + texte;
            const Reference relu = Lecture_de_reference(texte, Matrice_vide(7), sauve.numeros_du_fichier);
            if (!relu.valide) return nom + " : sauvegarde illisible (" + relu.raison + ")";
            const std::string ecart = Difference(sauve.m, relu.m);
            if (!ecart.empty()) return nom + " : sauvegarde relue differente, " + ecart;
        }
        return "";
    }

private:
    Dossier_temporaire dossier_;
    std::filesystem::path avant_;
};

// Un chargement de texte par-dessus initial, face a la lecture de reference. Sous les
// regles du fichier seul, la ligne sans triplet suit la raison si le debut du texte se
// relit : toujours pour une source relisible ; par un tube, la raison peut venir sans
// elle, jamais avec une autre.
// Le chargement r (dans m, ses sommets dans sommets) face a ce que disent valide, raison
// et indice.
std::string Juge_la_lecture(const Chargement& r, const Matrice& m, const Sommets& sommets, const Matrice& initial,
                            const Reference& attendu, bool valide, const std::string& raison, const std::string& indice,
                            bool relisible) {
    if (valide) {
        if (r.etat != Chargement::charge) return "graphe valide refuse : " + r.raison;
        const std::string ecart = Difference(attendu.m, m);
        if (!ecart.empty()) return "graphe charge faux : " + ecart;
        if (sommets.premier != attendu.premier) return "sommets numerotes a partir de " + std::to_string(sommets.premier);
        if (sommets.noms != attendu.noms) return "noms des sommets autres que ceux du fichier";
        return "";
    }
    if (r.etat != Chargement::invalide) return "graphe invalide accepte (" + raison + ")";
    // Une source qui ne se relit pas ne donne, au mieux, que le debut du texte : chacune
    // des deux phrases du texte relu (la numerotation a partir de 1, la ligne sans
    // triplet) peut y manquer, chacune demandant ce qui suit.
    const std::string complete = raison + indice;
    const std::size_t coupure = std::min(indice.find(" La ligne "), indice.size());
    const std::string phrase = indice.substr(0, coupure), ligne = indice.substr(coupure);
    const bool partielle = r.raison == raison || r.raison == raison + phrase || r.raison == raison + ligne;
    if (r.raison != complete && (relisible || !partielle))
        return "raison \"" + r.raison + "\" au lieu de \"" + complete + "\"";
    const std::string ecart = Difference(initial, m);
    if (!ecart.empty()) return "graphe modifie par un chargement refuse : " + ecart;
    return "";
}

std::string Verifie_lecture(const std::string& texte, const Matrice& initial, const Reference& attendu, Regles regles,
                            Memoire_de_chargement& memoire, const Noyau& noyau, const Lecteur& lecteur) {
    static Matrice m;
    m = initial;
    Source_texte source = Source_de(texte, lecteur);
    const Chargement r = Lire_graphe(source, m, memoire, noyau, regles);
    const Sommets& sommets = memoire.Sommets_lus();
    const std::string ecart = Juge_la_lecture(r, m, sommets, initial, attendu, attendu.valide, attendu.raison,
                                              attendu.indice, lecteur.relisible);
    // Un tube plus long que son tampon ne se relit pas : la premiere lecture peut repondre.
    if (ecart.empty() || lecteur.relisible || !attendu.relue) return ecart;
    const std::string sans_relecture = Juge_la_lecture(r, m, sommets, initial, attendu, false, attendu.raison_sans_relecture,
                                                       attendu.indice_sans_relecture, false);
    return sans_relecture.empty() ? "" : ecart + " (sans relecture : " + sans_relecture + ")";
}

}  // namespace

std::string Verifie_chargement(const std::string& texte) {
    static const Matrice initial = Graphe_present();
    static Reference attendu;
    // Un tampon de 128 octets (chaque petite entree traverse des rechargements) et un de
    // 64 Ko (de longs lots) ; une source relisible et un tube ; les deux regles.
    for (const Regles regles : {Regles::origine, Regles::fichier_seul}) {
        attendu = Lecture_de_reference(texte, initial, regles == Regles::fichier_seul);
        const std::string faute = Pour_chaque_noyau_et_lecteur(
            {{128}, {65536}}, [&](const Noyau& noyau, const Lecteur& lecteur, Memoire_de_chargement& memoire) {
                return Verifie_lecture(texte, initial, attendu, regles, memoire, noyau, lecteur);
            });
        if (!faute.empty()) return (regles == Regles::fichier_seul ? "fichier seul, " : "") + faute;
    }
    return "";
}

namespace {

// L'entree donnee au dialogue, avec --complet ou non.
std::string Verifie_dialogue_du_mode(const std::string& entree, bool complet) {
    Dans_le_dossier_des_fichiers dossier;
    static Programme p;
    p = Programme();
    p.complet = complet;
    std::istringstream in(entree);
    std::ostringstream out;
    const int statut = Boucle_principale(p, in, out);

    static Etat_de_reference etat;
    etat = Etat_de_reference();
    etat.complet = complet;
    for (const Fichier_du_dossier& f : FICHIERS) etat.dossier[f.nom] = f.contenu;
    static Matrice m;
    m = Matrice_vide(7);
    std::size_t lus;
    std::string circuit_faux;
    const std::string attendue = Remplace_les_circuits(Dialogue_de_reference(entree, m, etat, lus), out.str(), etat.circuits, circuit_faux);
    if (!circuit_faux.empty()) return circuit_faux;

    if (statut != 0) return "statut " + std::to_string(statut);
    if (Non_lu(in) != entree.substr(lus)) return "le dialogue ne s'arrete pas ou la reference s'arrete";
    if (p.mon_fichier.size() > 254) return "nom de fichier de " + std::to_string(p.mon_fichier.size()) + " octets";
    const std::string fichiers = dossier.Compare(etat);
    if (!fichiers.empty()) return fichiers;
    const std::string ecart = Difference(m, p.m);
    if (!ecart.empty()) return "graphe charge faux : " + ecart;
    if (out.str() != attendue) {
        std::size_t k = 0;
        while (k < attendue.size() && k < out.str().size() && attendue[k] == out.str()[k]) ++k;
        return "sortie differente a l'octet " + std::to_string(k) + " : \"" + out.str().substr(k, 60) +
               "\" au lieu de \"" + attendue.substr(k, 60) + "\"";
    }
    return "";
}

}  // namespace

std::string Verifie_dialogue(const std::string& octets) {
    // Sans '/', aucun nom ne designe un fichier hors du dossier vide (terminal, tube).
    std::string entree = octets;
    std::replace(entree.begin(), entree.end(), '/', '_');
    for (const bool complet : {false, true}) {
        const std::string faute = Verifie_dialogue_du_mode(entree, complet);
        if (!faute.empty()) return (complet ? "--complet : " : "") + faute;
    }
    return "";
}

std::string Chemins_du_programme(const Matrice& m, int depart) {
    static Chemins chemins;
    static Dijkstra dij;
    Plus_courts_chemins(m, depart, chemins, dij);
    std::ostringstream lignes;
    Affiche_chemins(m, Sommets{}, depart, chemins, lignes);
    return lignes.str();
}

namespace {

bool Arc_du_chemin(const Matrice& m, int u, int v) { return m.matrice[u][v] != -1 && (u != v || m.matrice[u][v] < -1); }

}  // namespace

// Depuis depart, par Bellman-Ford sur les distances seules : ce qui est atteint, ce
// qu'un circuit negatif atteint (des distances qui baissent encore apres n - 1 passes, et
// tout ce qu'elles atteignent), et les distances des autres.
void Distances_de_reference(const Matrice& m, int depart, std::vector<bool>& atteint, std::vector<bool>& infini,
                            std::vector<std::int64_t>& d) {
    const int n = m.nb_sommets;
    const std::size_t taille = static_cast<std::size_t>(n);
    atteint.assign(taille, false);
    infini.assign(taille, false);
    d.assign(taille, 0);
    atteint[static_cast<std::size_t>(depart)] = true;
    for (int passe = 0; passe < 2 * n; ++passe)
        for (int u = 0; u < n; ++u)
            for (int v = 0; v < n; ++v) {
                const std::size_t iu = static_cast<std::size_t>(u), iv = static_cast<std::size_t>(v);
                if (!atteint[iu] || !Arc_du_chemin(m, u, v)) continue;
                if (infini[iu]) {
                    infini[iv] = atteint[iv] = true;
                } else if (!atteint[iv] || d[iu] + m.matrice[u][v] < d[iv]) {
                    if (passe >= n - 1 && atteint[iv]) infini[iv] = true;
                    atteint[iv] = true;
                    d[iv] = d[iu] + m.matrice[u][v];
                }
            }
}

std::string Chemins_de_reference(const Matrice& m, int depart, const std::vector<std::string>& etiquettes) {
    const int n = m.nb_sommets;
    const auto nom = [&](int v) { return etiquettes.empty() ? std::to_string(v) : etiquettes[static_cast<std::size_t>(v)]; };
    const std::size_t taille = static_cast<std::size_t>(n);
    std::vector<bool> atteint, infini;
    std::vector<std::int64_t> d;
    Distances_de_reference(m, depart, atteint, infini, d);
    bool circuit = false;
    for (int v = 0; v < n; ++v) circuit = circuit || infini[static_cast<std::size_t>(v)];
    // Le meilleur chemin connu de depart a chaque autre sommet, bouts compris ; vide : aucun.
    std::vector<std::int64_t> distance(taille, 0);
    std::vector<std::vector<int>> chemin(taille);
    if (!infini[static_cast<std::size_t>(depart)]) chemin[static_cast<std::size_t>(depart)] = {depart};
    // a meilleur que b : distance, puis arcs, puis les precedents en remontant.
    const auto meilleur = [](std::int64_t da, const std::vector<int>& a, std::int64_t db, const std::vector<int>& b) {
        if (b.empty()) return true;
        if (da != db) return da < db;
        if (a.size() != b.size()) return a.size() < b.size();
        return std::lexicographical_compare(a.rbegin(), a.rend(), b.rbegin(), b.rend());
    };
    for (bool change = true; change;) {
        change = false;
        for (int u = 0; u < n; ++u) {
            const auto& cu = chemin[static_cast<std::size_t>(u)];
            if (cu.empty()) continue;
            for (int v = 0; v < n; ++v) {
                if (u == v || m.matrice[u][v] == -1 || infini[static_cast<std::size_t>(v)]) continue;
                std::vector<int> candidat = cu;
                candidat.push_back(v);
                const std::int64_t dv = distance[static_cast<std::size_t>(u)] + m.matrice[u][v];
                auto& cv = chemin[static_cast<std::size_t>(v)];
                if (v != depart && meilleur(dv, candidat, distance[static_cast<std::size_t>(v)], cv)) {
                    cv = candidat;
                    distance[static_cast<std::size_t>(v)] = dv;
                    change = true;
                }
            }
        }
    }
    std::ostringstream lignes;
    if (circuit) lignes << MARQUE_DU_CIRCUIT << depart << "\n";
    for (int v = 0; v < n; ++v) {
        lignes << "Distance de " << nom(depart) << " a " << nom(v) << " : ";
        if (infini[static_cast<std::size_t>(v)]) {
            lignes << "pas de plus court chemin (circuit de poids negatif)\n";
            continue;
        }
        const auto& c = chemin[static_cast<std::size_t>(v)];
        if (c.empty()) {
            lignes << "aucun chemin\n";
            continue;
        }
        lignes << distance[static_cast<std::size_t>(v)] << " (";
        for (std::size_t k = 0; k < c.size(); ++k) lignes << (k ? " -> " : "") << nom(c[k]);
        lignes << ")\n";
    }
    return lignes.str();
}

// Les predecesseurs comme un cours les definit, par Floyd-Warshall ecrit ici : P(0)ij = i
// s'il y a un arc de i a j (une boucle negative comprise), aucun sinon ; a l'etape k, si
// passer par k est strictement plus court (ou mene a j pour la premiere fois), P(k)ij =
// P(k-1)kj. -1 : aucun. Les sommes passant par un circuit negatif sont tenues au-dessus
// de -2^50 (ces paires n'ont pas de plus court chemin : leur predecesseur n'est pas dit).
std::vector<std::vector<int>> Predecesseurs_de_reference(const Matrice& m) {
    const std::size_t n = static_cast<std::size_t>(m.nb_sommets);
    std::vector<std::vector<long long>> d(n, std::vector<long long>(n, 0));
    std::vector<std::vector<bool>> va(n, std::vector<bool>(n, false));
    std::vector<std::vector<int>> p(n, std::vector<int>(n, -1));
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) {
            const bool arc = Arc_du_chemin(m, static_cast<int>(i), static_cast<int>(j));
            va[i][j] = i == j || arc;
            if (arc) d[i][j] = m.matrice[i][j], p[i][j] = static_cast<int>(i);
        }
    for (std::size_t k = 0; k < n; ++k)
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < n; ++j) {
                if (!va[i][k] || !va[k][j]) continue;
                const long long par_k = std::max(d[i][k] + d[k][j], -(1LL << 50));
                if (!va[i][j] || par_k < d[i][j]) va[i][j] = true, d[i][j] = par_k, p[i][j] = p[k][j];
            }
    return p;
}

std::string Toutes_les_paires_de_reference(const Matrice& m, const std::vector<std::string>& etiquettes) {
    const int n = m.nb_sommets;
    const auto nom = [&](int v) { return etiquettes.empty() ? std::to_string(v) : etiquettes[static_cast<std::size_t>(v)]; };
    if (n <= 0) return "Les distances n'ont pas ete calculees : le graphe n'a aucun sommet.\n";
    std::vector<std::vector<std::string>> cases(static_cast<std::size_t>(n));
    bool circuit = false;
    for (int i = 0; i < n; ++i) {
        std::vector<bool> atteint, infini;
        std::vector<std::int64_t> d;
        Distances_de_reference(m, i, atteint, infini, d);
        for (int j = 0; j < n; ++j) {
            const std::size_t jj = static_cast<std::size_t>(j);
            cases[static_cast<std::size_t>(i)].push_back(!atteint[jj] ? "-" : infini[jj] ? "-inf" : std::to_string(d[jj]));
            circuit = circuit || infini[jj];
        }
    }
    const std::vector<std::vector<int>> p = Predecesseurs_de_reference(m);
    std::string t = "Distances entre toutes les paires (Floyd-Warshall ; - : aucun chemin";
    if (circuit) t += " ; -inf : pas de plus court chemin, un circuit de poids negatif est sur le chemin";
    t += ") :\n";
    std::size_t marge = 0;
    for (int v = 0; v < n; ++v) marge = std::max(marge, Colonnes_de_reference(nom(v)));
    std::size_t large = marge;
    for (const auto& ligne : cases)
        for (const auto& c : ligne) large = std::max(large, c.size());
    const auto cadre = [](const std::string& c, std::size_t l) { return std::string(l - Colonnes_de_reference(c), ' ') + c; };
    if (marge + static_cast<std::size_t>(n) * (large + 1) <= 80) {
        t += std::string(marge, ' ');
        for (int j = 0; j < n; ++j) t += " " + cadre(nom(j), large);
        t += "\n";
        for (int i = 0; i < n; ++i) {
            t += cadre(nom(i), marge);
            for (const auto& c : cases[static_cast<std::size_t>(i)]) t += " " + cadre(c, large);
            t += "\n";
        }
        t += "Predecesseurs (ligne i, colonne j : le sommet avant j sur le chemin de i a j ; - : aucun";
        if (circuit) t += " ; ? : pas de plus court chemin";
        t += ") :\n" + std::string(marge, ' ');
        for (int j = 0; j < n; ++j) t += " " + cadre(nom(j), marge);
        t += "\n";
        for (int i = 0; i < n; ++i) {
            t += cadre(nom(i), marge);
            for (int j = 0; j < n; ++j) {
                const std::size_t ii = static_cast<std::size_t>(i), jj = static_cast<std::size_t>(j);
                t += " " + cadre(cases[ii][jj] == "-inf" ? "?" : p[ii][jj] < 0 ? "-" : nom(p[ii][jj]), marge);
            }
            t += "\n";
        }
    } else {
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                const std::size_t ii = static_cast<std::size_t>(i), jj = static_cast<std::size_t>(j);
                t += "De " + nom(i) + " a " + nom(j) + " : " + cases[ii][jj];
                if (p[ii][jj] >= 0 && cases[ii][jj] != "-inf") t += " (par " + nom(p[ii][jj]) + ")";
                t += "\n";
            }
    }
    return t;
}

std::string Remplace_les_circuits(const std::string& attendue, const std::string& obtenue,
                                  const std::vector<Matrice>& graphes, std::string& faute) {
    std::string resultat;
    std::size_t a = 0, o = 0, k = 0;
    for (;;) {
        const std::size_t marque = attendue.find_first_of(std::string{MARQUE_DU_CIRCUIT, MARQUE_DES_ETAPES}, a);
        if (marque == std::string::npos) return resultat + attendue.substr(a);
        const std::size_t avant = marque - a;
        if (obtenue.compare(o, avant, attendue, a, avant) != 0) return resultat + attendue.substr(a);
        resultat += attendue.substr(a, avant);
        o += avant;
        if (attendue[marque] == MARQUE_DES_ETAPES) {
            // Les etapes : ce que le programme ecrit jusqu'au menu suivant, qui suit la marque.
            a = marque + 1;
            const std::size_t menu = obtenue.find(ECRAN_MENU_COMPLET, o);
            const std::string etapes = obtenue.substr(o, menu == std::string::npos ? std::string::npos : menu - o);
            if (etapes.rfind("Etapes de Dijkstra depuis ", 0) != 0 && etapes.rfind("Etapes de Bellman-Ford depuis ", 0) != 0 &&
                etapes.rfind("Etapes de Floyd-Warshall : ", 0) != 0) {
                faute = "pas d'etapes a l'octet " + std::to_string(o);
                return "";
            }
            resultat += etapes;
            o += etapes.size();
            continue;
        }
        const std::size_t fin_marque = attendue.find('\n', marque);
        const int depart = std::stoi(attendue.substr(marque + 1, fin_marque - marque - 1));
        a = fin_marque + 1;
        // La ligne du programme : "Circuit ... depuis D : c0 -> c1 -> ... -> c0 (poids P) ; ..."
        const std::string debut = "Circuit de poids negatif atteint depuis " + std::to_string(depart) + " : ";
        const std::string fin = " ; les sommets qu'il atteint n'ont pas de plus court chemin.\n";
        const std::size_t fin_ligne = obtenue.find('\n', o);
        if (k >= graphes.size() || obtenue.compare(o, debut.size(), debut) != 0 || fin_ligne == std::string::npos) {
            faute = "pas de ligne du circuit a l'octet " + std::to_string(o);
            return "";
        }
        const std::string ligne = obtenue.substr(o, fin_ligne + 1 - o);
        const Matrice& m = graphes[k++];
        // c0 -> c1 -> ... -> c0 (poids P), puis la fin de la phrase.
        const std::string corps = ligne.substr(debut.size());
        const std::size_t q = corps.find(" (poids ");
        const std::size_t parenthese = q == std::string::npos ? q : corps.find(')', q);
        std::vector<long long> sommets;
        long long poids = 0;
        bool lisible = parenthese != std::string::npos && corps.substr(parenthese + 1) == fin;
        for (std::size_t j = 0; lisible && j <= q;) {
            std::size_t fin_nombre = corps.find(" -> ", j);
            if (fin_nombre == std::string::npos || fin_nombre > q) fin_nombre = q;
            const std::string nombre = corps.substr(j, fin_nombre - j);
            lisible = !nombre.empty() && nombre.find_first_not_of("0123456789") == std::string::npos && nombre.size() < 4;
            if (lisible) sommets.push_back(std::stoll(nombre));
            j = fin_nombre + 4;
        }
        if (lisible) {
            const std::string texte_du_poids = corps.substr(q + 8, parenthese - q - 8);
            lisible = !texte_du_poids.empty() && texte_du_poids.size() < 20 &&
                      texte_du_poids.find_first_not_of("-0123456789") == std::string::npos;
            if (lisible) poids = std::stoll(texte_du_poids);
        }
        if (!lisible || sommets.size() < 2 || sommets.front() != sommets.back()) {
            faute = "ligne du circuit mal formee : " + ligne;
            return "";
        }
        sommets.pop_back();
        std::vector<bool> vu(static_cast<std::size_t>(m.nb_sommets), false);
        long long somme = 0;
        for (std::size_t j = 0; j < sommets.size(); ++j) {
            const long long u = sommets[j], v = sommets[(j + 1) % sommets.size()];
            if (u < 0 || u >= m.nb_sommets || v < 0 || v >= m.nb_sommets || vu[static_cast<std::size_t>(u)] ||
                !Arc_du_chemin(m, static_cast<int>(u), static_cast<int>(v)) || u < sommets[0]) {
                faute = "pas un circuit elementaire du graphe, son plus petit sommet d'abord : " + ligne;
                return "";
            }
            vu[static_cast<std::size_t>(u)] = true;
            somme += m.matrice[u][v];
        }
        if (somme != poids || somme >= 0) {
            faute = "poids du circuit : " + ligne;
            return "";
        }
        // Atteint depuis le depart.
        std::vector<bool> atteint(static_cast<std::size_t>(m.nb_sommets), false);
        std::vector<int> pile = {depart};
        atteint[static_cast<std::size_t>(depart)] = true;
        while (!pile.empty()) {
            const int u = pile.back();
            pile.pop_back();
            for (int v = 0; v < m.nb_sommets; ++v)
                if (Arc_du_chemin(m, u, v) && !atteint[static_cast<std::size_t>(v)])
                    atteint[static_cast<std::size_t>(v)] = true, pile.push_back(v);
        }
        if (!atteint[static_cast<std::size_t>(sommets[0])]) {
            faute = "circuit hors d'atteinte : " + ligne;
            return "";
        }
        resultat += ligne;
        o = fin_ligne + 1;
    }
}

std::string Verifie_chemins(const std::string& octets) {
    // Octet 0 : le nombre de sommets ; 1 : le depart ; puis par case, un octet de choix
    // (sans arc, 0, petit poids, petit poids negatif, tres grand poids) et au besoin les
    // octets du poids.
    std::size_t i = 0;
    const auto octet = [&]() -> unsigned { return i < octets.size() ? static_cast<unsigned char>(octets[i++]) : 0u; };
    Matrice m = Matrice_vide(1 + static_cast<int>(octet() % NB_SOMMETS_MAX));
    const int depart = static_cast<int>(octet() % static_cast<unsigned>(m.nb_sommets));
    for (int k = 0; k < m.nb_sommets * m.nb_sommets && i < octets.size(); ++k) {
        const unsigned choix = octet();
        std::int32_t& poids = m.matrice[k / m.nb_sommets][k % m.nb_sommets];
        if (choix < 128) continue;
        if (choix < 160) poids = 0;
        else if (choix < 208) poids = static_cast<std::int32_t>(choix % 4);
        else if (choix < 224) poids = -2 - static_cast<std::int32_t>(choix % 4);
        else poids = static_cast<std::int32_t>((octet() << 23 | octet() << 15 | octet() << 7 | octet() >> 1) & 0x7FFFFFFFu);
    }
    const std::string programme = Chemins_du_programme(m, depart);
    std::string faute;
    const std::string reference = Remplace_les_circuits(Chemins_de_reference(m, depart), programme, {m}, faute);
    if (!faute.empty()) return "depuis " + std::to_string(depart) + " : " + faute;
    if (programme == reference) return "";
    return "depuis " + std::to_string(depart) + ", programme :\n" + programme + "reference :\n" + reference;
}

std::vector<std::vector<int>> Plus_courts_elementaires(const Matrice& m, int depart, int arrivee) {
    std::vector<std::pair<std::int64_t, std::vector<int>>> tous;
    std::vector<int> chemin{depart};
    std::vector<bool> pris(static_cast<std::size_t>(m.nb_sommets));
    pris[static_cast<std::size_t>(depart)] = true;
    std::function<void(std::int64_t)> suit = [&](std::int64_t poids) {
        const int a = chemin.back();
        if (a == arrivee) return tous.emplace_back(poids, chemin), void();
        for (int b = 0; b < m.nb_sommets; ++b) {
            if (a == b || m.matrice[a][b] == -1 || pris[static_cast<std::size_t>(b)]) continue;
            pris[static_cast<std::size_t>(b)] = true;
            chemin.push_back(b);
            suit(poids + m.matrice[a][b]);
            chemin.pop_back();
            pris[static_cast<std::size_t>(b)] = false;
        }
    };
    suit(0);
    std::vector<std::vector<int>> plus_courts;
    if (tous.empty()) return plus_courts;
    const std::int64_t minimum = std::min_element(tous.begin(), tous.end())->first;
    for (const auto& [poids, suite] : tous)
        if (poids == minimum) plus_courts.push_back(suite);
    std::sort(plus_courts.begin(), plus_courts.end());
    return plus_courts;
}
