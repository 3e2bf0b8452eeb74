/*
 * Reads a graph text whose vertices are names and fills the matrix with it. Jetons cuts the text
 * into integers and names, Lecture_nommee reads the count, an optional list of names and then the
 * triplets, and Table_des_noms gives each name its index. A file turns out to be named or numbered
 * at its list or first vertex; a numbered one is handed back to the caller through numerotee
 * instead of being judged here. The matrix must arrive already emptied, since only the diagonal
 * and the cells of triplets are written.
 */
#include "chargement/lecture_nommee.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "commun/entier.h"
#include "commun/utf8.h"

namespace {

std::string Ligne(std::int64_t ligne) { return "ligne " + std::to_string(ligne) + ", "; }

std::string Cite(const std::string& nom) { return "\"" + nom + "\""; }

// Les noms, separes par des virgules.
std::string Liste(const std::vector<std::string>& noms) {
    std::string liste;
    for (const std::string& nom : noms) liste += (liste.empty() ? "" : ", ") + nom;
    return liste;
}

struct Jeton {
    enum Genre { fin, entier, nom, faute } genre = fin;
    std::int32_t valeur = 0;
    std::string texte;  // nom : le nom ; faute : la raison
    std::int64_t ligne = 0;
    bool dans_un_nom = false;  // faute : apres la premiere lettre d'un nom
};

// Les entiers (aux regles de tout entier du chargement) et les noms du texte, un a un.
class Jetons {
public:
    explicit Jetons(Tampon& tampon) : t_(tampon) {}

    Jeton Suivant() {
        int c = t_.Courant();
        // Line breaks are counted only here, among the blanks: a name stops before a blank, so it
        // never swallows one.
        for (; Blanc(c); c = t_.Avance()) ligne_ += c == '\n';
        Jeton j;
        j.ligne = ligne_;
        if (c == FIN_DU_TEXTE) return j;
        // A sign or a digit always starts an integer, so -1 is a number, while the hyphen inside
        // A-1 belongs to the name.
        if (c == '-' || c == '+' || Chiffre(c)) {
            std::int64_t sautees = 0;
            switch (Lire_entier_formate(t_, j.valeur, sautees)) {
                case Lecture::entier:
                    j.genre = Jeton::entier;
                    return j;
                case Lecture::hors_limites:
                    return Faute(j, "entier hors de -2147483648 a 2147483647.");
                case Lecture::invalide:
                // A first character has been seen, so fin from the integer reader is a malformed
                // integer and not the end of the text.
                case Lecture::fin:
                    return Faute(j, "entier attendu.");
            }
        }
        return Nom(j);
    }

private:
    static Jeton Faute(Jeton& j, const char* raison) {
        j.genre = Jeton::faute;
        j.texte = raison;
        return j;
    }

    // Le caractere UTF-8 qui commence au courant, ajoute a texte ; faux s'il n'est pas
    // valide. Passe ses octets.
    bool Caractere(std::string& texte, std::uint32_t& point) {
        unsigned char octets[4];
        octets[0] = static_cast<unsigned char>(t_.Courant());
        // The first byte announces the length: 0xC3 gives 2, 0xE2 gives 3. A continuation byte
        // (0x80 to 0xBF) or one from 0xF8 up cannot start a character and gives 0.
        const std::size_t longueur = octets[0] < 0x80   ? 1
                                     : octets[0] < 0xC0 ? 0
                                     : octets[0] < 0xE0 ? 2
                                     : octets[0] < 0xF0 ? 3
                                     : octets[0] < 0xF8 ? 4
                                                        : 0;
        if (longueur == 0) return false;
        std::size_t lus = 1;
        for (; lus < longueur; ++lus) {
            const int c = t_.Avance();
            // A continuation byte has 10 as its top two bits. The offending byte is left as the
            // current one.
            if (c == FIN_DU_TEXTE || (c & 0xC0) != 0x80) return false;
            octets[lus] = static_cast<unsigned char>(c);
        }
        t_.Avance();
        // The lengths agree by now, but the whole sequence must still decode; texte grows only
        // once it has.
        if (Sequence_utf8(octets, longueur, point) != longueur) return false;
        texte.append(reinterpret_cast<const char*>(octets), longueur);
        return true;
    }

    Jeton Nom(Jeton& j) {
        std::uint32_t point = 0;
        if (!Caractere(j.texte, point) || !Lettre_de_nom(point)) {
            j.texte.clear();
            return Faute(j, "entier ou nom de sommet attendu.");
        }
        for (int c = t_.Courant(); c != FIN_DU_TEXTE && !Blanc(c); c = t_.Courant()) {
            // A multi-byte character is appended before Suite_de_nom judges it, so the length
            // before it lets the message quote only the accepted part.
            const std::size_t avant = j.texte.size();
            // L'ASCII d'abord, sans decoder : le cas courant.
            const bool suite = c < 0x80 ? Suite_de_nom(static_cast<std::uint32_t>(c)) &&
                                              (j.texte += static_cast<char>(c), t_.Avance(), true)
                                        : Caractere(j.texte, point) && Suite_de_nom(point);
            if (!suite) {
                j.texte = "caractere inattendu apres " + Cite(j.texte.substr(0, avant)) +
                          " : un nom se poursuit par des lettres, des chiffres, _, - ou '.";
                j.genre = Jeton::faute;
                j.dans_un_nom = true;
                return j;
            }
            // Tested after each character, so an endless word is refused early instead of filling
            // memory.
            if (j.texte.size() > NOM_DE_SOMMET_MAX) {
                j.texte = "nom de sommet de plus de " + std::to_string(NOM_DE_SOMMET_MAX) + " octets.";
                j.genre = Jeton::faute;
                j.dans_un_nom = true;
                return j;
            }
        }
        j.genre = Jeton::nom;
        return j;
    }

    Tampon& t_;
    std::int64_t ligne_ = 1;
};

// Les noms deja lus et leur sommet : une table ouverte, 256 places pour au plus 100 noms.
class Table_des_noms {
public:
    // places_ holds indices into noms_, which the caller owns: emptying that vector after an
    // Ajoute would leave the places pointing at names that are gone.
    explicit Table_des_noms(std::vector<std::string>& noms) : noms_(noms) { std::fill(places_, places_ + PLACES, -1); }
    // Le sommet du nom, ou -1.
    int Cherche(const std::string& nom) const {
        // Linear probing ends at the first free place. One always exists, because callers refuse a
        // name beyond the announced count, which is far below PLACES.
        for (std::size_t i = Hache(nom);; i = (i + 1) % PLACES) {
            if (places_[i] < 0) return -1;
            if (noms_[static_cast<std::size_t>(places_[i])] == nom) return places_[i];
        }
    }
    // Does not look for a duplicate: callers go through Cherche first. The index returned is the
    // rank of arrival, and so the vertex number.
    int Ajoute(const std::string& nom) {
        std::size_t i = Hache(nom);
        while (places_[i] >= 0) i = (i + 1) % PLACES;
        places_[i] = static_cast<int>(noms_.size());
        noms_.push_back(nom);
        return places_[i];
    }

private:
    static constexpr std::size_t PLACES = 256;
    static std::size_t Hache(const std::string& nom) {
        std::uint32_t h = 2166136261u;
        // FNV-1a on 32 bits, where overflow wraps by design. The cast keeps the hash the same
        // whether char is signed or not.
        for (const char c : nom) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        return h % PLACES;
    }
    std::vector<std::string>& noms_;
    int places_[PLACES] = {};
};

}  // namespace

namespace {

// La lecture d'un texte aux sommets nommes : sa liste, puis ses triplets. Chaque etape
// rend "" ou la raison d'une faute ; numerotee dit que le fichier numerote ses sommets.
class Lecture_nommee {
public:
    Lecture_nommee(Tampon& tampon, Matrice& graphe, Cases_a_moins_un& moins_un, Sommets& sommets)
        : jetons_(tampon), graphe_(graphe), moins_un_(moins_un), sommets_(sommets), table_(sommets.noms) {}

    std::string Lis() {
        sommets_.premier = 0;
        sommets_.noms.clear();
        const Jeton j = jetons_.Suivant();
        if (j.genre == Jeton::faute) return Ligne(j.ligne) + j.texte;
        // This bound protects all that follows: the diagonal, the matrix indices and the number of
        // names in the table.
        if (j.genre != Jeton::entier || j.valeur < 0 || j.valeur > NB_SOMMETS_MAX)
            return Ligne(j.ligne) + "nombre de sommets attendu (de 0 a " + std::to_string(NB_SOMMETS_MAX) + ").";
        n_ = j.valeur;
        graphe_.nb_sommets = n_;
        // Set before the triplets, so that a triplet from a vertex to itself can still replace the
        // 0.
        for (int i = 0; i < n_; ++i) graphe_.matrice[i][i] = 0;
        std::string raison = Liste_des_sommets();
        if (raison.empty()) raison = Triplets();
        // An empty reason is not enough to go on: numerotee also stops the reading, and it does so
        // without a message.
        if (!raison.empty() || numerotee) return raison;
        if (mode_ == numerotes) {
            numerotee = true;
            return {};
        }
        // Names in excess were refused as they came, so a difference here means too few names.
        if (static_cast<int>(sommets_.noms.size()) != n_)
            return "le fichier annonce " + std::to_string(n_) + (n_ > 1 ? " sommets" : " sommet") + " et en nomme " +
                   std::to_string(sommets_.noms.size()) + " : " + Liste(sommets_.noms) + ".";
        return {};
    }

    bool numerotee = false;

private:
    // Avant le premier triplet, les lignes qui ne tiennent que des noms ; en_attente_
    // recoit les mots de la ligne qui commence les triplets.
    std::string Liste_des_sommets() {
        Jeton j = jetons_.Suivant();
        while (j.genre == Jeton::nom) {
            const std::int64_t ligne = j.ligne;
            std::vector<Jeton> de_la_ligne;
            for (; j.genre == Jeton::nom && j.ligne == ligne; j = jetons_.Suivant()) de_la_ligne.push_back(j);
            // One other word on the line makes it the start of the triplets. With "A B C" then "A
            // B 5", the first line is the list, and A, B and 5 go to en_attente_. Names that end
            // the text count as a list line; Triplets then reports the missing -1.
            if (j.ligne == ligne && j.genre != Jeton::fin) {
                en_attente_ = std::move(de_la_ligne);
                break;
            }
            if (ligne_de_la_liste_ == 0) ligne_de_la_liste_ = ligne;
            for (const Jeton& nom : de_la_ligne) {
                // The duplicate is tested before the count, so a repeated name in a full list is
                // reported as repeated and not as one too many.
                if (table_.Cherche(nom.texte) >= 0)
                    return Ligne(ligne) + "le sommet " + Cite(nom.texte) + " est deja dans la liste des sommets.";
                if (static_cast<int>(sommets_.noms.size()) == n_)
                    return Ligne(ligne) +
                           "la liste des sommets (des noms seuls, avant les triplets) en nomme plus que les " +
                           std::to_string(n_) + " que le fichier annonce (" + Liste(sommets_.noms) + ", puis " +
                           Cite(nom.texte) + ").";
                table_.Ajoute(nom.texte);
            }
        }
        // The word that ended the list has already been taken from the text; without this,
        // Triplets would miss it.
        en_attente_.push_back(j);
        if (ligne_de_la_liste_ > 0) mode_ = nommes, ligne_du_mode_ = ligne_de_la_liste_;
        return {};
    }

    // Avant qu'il ne nomme un sommet, le fichier n'est pas un fichier aux sommets nommes :
    // une faute y est celle de la lecture des numeros, sauf dans un premier nom.
    std::string Faute(std::string raison, bool dans_un_nom = false) {
        if (mode_ == nommes || (mode_ == inconnu && dans_un_nom)) return raison;
        // The empty reason returned with this flag is not a success: callers must test both.
        numerotee = true;
        return {};
    }

    // Les triplets jusqu'au -1 final. Un fichier nomme ses sommets ou les numerote : le
    // premier sommet le dit.
    std::string Triplets() {
        std::size_t attente = 0;
        int position = 0;  // depart, arrivee, poids
        int sommet[2] = {0, 0};
        for (;;) {
            // Words set aside come first, in their order, and the text resumes after them.
            Jeton j = attente < en_attente_.size() ? std::move(en_attente_[attente++]) : jetons_.Suivant();
            if (j.genre == Jeton::faute) return Faute(Ligne(j.ligne) + j.texte, j.dans_un_nom && position < 2);
            if (j.genre == Jeton::fin) return Faute("fin du fichier avant le -1 final.");
            if (position == 2) {
                if (j.genre != Jeton::entier)
                    return Faute(Ligne(j.ligne) + "poids entier attendu, et non le nom " + Cite(j.texte) + ".");
                graphe_.matrice[sommet[0]][sommet[1]] = j.valeur;
                // The matrix also holds -1 where there is no arc, so this bit is what tells a real
                // weight of -1 apart. The index is the row times the width plus the column: with
                // 100 vertices at most, cell (2, 3) is bit 203.
                if (j.valeur == -1) moins_un_.set(static_cast<std::size_t>(sommet[0]) * NB_SOMMETS_MAX + sommet[1]);
                position = 0;
                continue;
            }
            // Only a -1 in the place of a departure ends the graph. In "A B -1 -1" the first is
            // the weight and the second is the end.
            if (j.genre == Jeton::entier && position == 0 && j.valeur == -1) return {};
            std::string raison = Sommet(j, sommet[position]);
            if (!raison.empty() || numerotee) return raison;
            ++position;
        }
    }

    // Le sommet que le mot j designe, dans v.
    std::string Sommet(const Jeton& j, int& v) {
        if (j.genre == Jeton::entier) {
            if (mode_ == nommes)
                return Ligne(j.ligne) + "sommet " + std::to_string(j.valeur) + " numerote, dans un fichier qui nomme " +
                       "ses sommets (ligne " + std::to_string(ligne_du_mode_) +
                       ") : un fichier nomme ses sommets ou les numerote, pas les deux.";
            if (mode_ == inconnu) mode_ = numerotes, ligne_du_mode_ = j.ligne;
            // mode_ is numerotes here, so Faute gives no message: it sets numerotee and the
            // numbered reading's own fault stands.
            if (j.valeur < 0 || j.valeur >= n_) return Faute({});
            v = j.valeur;
            return {};
        }
        if (mode_ == numerotes) {
            numerotee = true;
            return {};
        }
        if (mode_ == inconnu) mode_ = nommes, ligne_du_mode_ = j.ligne;
        v = table_.Cherche(j.texte);
        if (v >= 0) return {};
        // With a list, a new name is a fault. Without one, names take their index at first use: "A
        // B 5 B C 2" makes A 0, B 1 and C 2.
        if (ligne_de_la_liste_ > 0)
            return Ligne(j.ligne) + "le sommet " + Cite(j.texte) + " n'est pas dans la liste des sommets (ligne " +
                   std::to_string(ligne_de_la_liste_) + ").";
        // Comes before the next test, which 0 names for 0 vertices would also satisfy, with an
        // empty list to quote.
        if (n_ == 0)
            return Ligne(j.ligne) + "sommet " + Cite(j.texte) +
                   " hors du graphe : le fichier annonce 0 sommet, il ne peut avoir aucun arc.";
        if (static_cast<int>(sommets_.noms.size()) == n_)
            return Ligne(j.ligne) + "le sommet " + Cite(j.texte) + " est de trop : le fichier annonce " +
                   std::to_string(n_) + (n_ > 1 ? " sommets" : " sommet") + ", deja nommes (" + Liste(sommets_.noms) +
                   ").";
        v = table_.Ajoute(j.texte);
        return {};
    }

    Jetons jetons_;
    Matrice& graphe_;
    Cases_a_moins_un& moins_un_;
    Sommets& sommets_;
    Table_des_noms table_;
    int n_ = 0;
    std::vector<Jeton> en_attente_;
    std::int64_t ligne_de_la_liste_ = 0;
    enum { inconnu, nommes, numerotes } mode_ = inconnu;
    std::int64_t ligne_du_mode_ = 0;
};

}  // namespace

Lecture_des_noms Lis_les_noms(Tampon& tampon, Matrice& graphe, Cases_a_moins_un& moins_un, Sommets& sommets,
                              std::string& raison) {
    // Lines are counted from 1 at the buffer's current position, so tampon must stand at the start
    // of the text, past any byte order mark.
    Lecture_nommee lecture(tampon, graphe, moins_un, sommets);
    raison = lecture.Lis();
    const bool numerotee = lecture.numerotee;
    // Names survive only a successful reading. The matrix and moins_un may stay partly filled
    // after a failure; emptying them is left to the caller.
    if (numerotee || !raison.empty()) sommets.noms.clear();
    // numerotee is tested first, because its reason is empty and would otherwise pass for lue.
    return numerotee ? Lecture_des_noms::numerotee : raison.empty() ? Lecture_des_noms::lue : Lecture_des_noms::fautive;
}
