/*
 * Edits one line of terminal input, fed byte by byte, and builds the text to display in ecran_
 * without writing it to the terminal. After Commence, Recoit sends each byte to Touche for plain
 * keys or to Suit_la_sequence inside an escape sequence, until ligne_finie or fin_de_l_entree
 * comes back. Edits set a_dessiner_ and the drawing can wait for Ecran, so several bytes in a row
 * may cost a single redraw. curseur_ is a byte offset in ligne_, while debut_ is a display column:
 * Fenetre converts between the two.
 */
#include "terminal/editeur.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "commun/utf8.h"

namespace {

// Colonnes du texte entier tel qu'il s'affiche.
int Largeur_affichee(const std::string& texte) {
    int colonnes = 0;
    Pour_chaque_unite(texte, [&](std::size_t, const Unite& u) {
        colonnes += u.colonnes;
        return true;
    });
    return colonnes;
}

}  // namespace

Editeur::Editeur(Lire_dossier lire_dossier) : lire_dossier_(lire_dossier) {}

void Editeur::Commence() {
    ligne_.clear();
    curseur_ = 0;
    debut_ = 0;
    etat_ = normal;
    ligne_coupee_ = false;
    tab_precedent_ = false;
    // A rank equal to the size of the history means the line being typed, not an entry; Historique
    // relies on it.
    rang_ = historique_.size();
    en_cours_.clear();
    a_dessiner_ = true;
}

void Editeur::Largeur(int colonnes) {
    // With 2 columns at least, the largeur_ - 1 columns of Fenetre are never fewer than one.
    largeur_ = std::max(colonnes, 2);
    a_dessiner_ = true;
}

void Editeur::Redessine() { a_dessiner_ = true; }

void Editeur::Pause() {
    // Without this, an Esc pressed alone would take the next byte as the rest of its sequence. The
    // other states are kept, so a sequence already recognised can still finish.
    if (etat_ == echappement) etat_ = normal;
}

void Editeur::Dit(const std::string& texte) {
    // The line is drawn up to date first; the message goes below it, and the line is drawn again
    // under the message.
    Dessine();
    ecran_ += '\n';
    ecran_ += texte;
    ecran_ += '\n';
    a_dessiner_ = true;
}

std::string& Editeur::Ecran() {
    // Nothing here clears ecran_: text piles up until the holder of the reference empties it.
    if (a_dessiner_) Dessine();
    return ecran_;
}

// Une unite est une sequence UTF-8 valide entiere ou un octet seul. Un octet de tete
// n'est jamais a l'interieur d'une autre unite : la sequence valide qui finit en position,
// s'il y en a une, est donc l'unite d'avant, et l'unite d'une position se lit sur place.
// Chaque deplacement coute ainsi quelques octets, quelle que soit la ligne.
std::size_t Editeur::Precedent(std::size_t position) const {
    const auto* o = reinterpret_cast<const unsigned char*>(ligne_.data());
    // In "a" followed by C3 A9, position 3 tries n = 2, finds a whole sequence and gives 1. When
    // no length fits, the step is one byte.
    for (std::size_t n = 2; n <= 4 && n <= position; ++n) {
        std::uint32_t point;
        if (Sequence_utf8(o + position - n, ligne_.size() - (position - n), point) == n) return position - n;
    }
    return position == 0 ? 0 : position - 1;
}

std::size_t Editeur::Suivant(std::size_t position) const {
    if (position >= ligne_.size()) return ligne_.size();
    std::uint32_t point;
    const std::size_t n = Sequence_utf8(reinterpret_cast<const unsigned char*>(ligne_.data()) + position,
                                        ligne_.size() - position, point);
    // An invalid byte counts as a unit of its own, so the cursor still advances.
    return position + (n == 0 ? 1 : n);
}

void Editeur::Insere(const std::string& octets) {
    // An insertion that would pass the limit is refused whole, never cut. ligne_coupee_ keeps the
    // message to one per line.
    if (ligne_.size() + octets.size() > LIGNE_MAX) {
        if (!ligne_coupee_) Dit("Ligne limitee a " + std::to_string(LIGNE_MAX) + " octets : la suite est ignoree.");
        ligne_coupee_ = true;
        return;
    }
    ligne_.insert(curseur_, octets);
    curseur_ += octets.size();
    a_dessiner_ = true;
}

void Editeur::Efface(std::size_t debut, std::size_t fin) {
    if (debut >= fin) return;
    ligne_.erase(debut, fin - debut);
    // Erasing [2, 5) takes a cursor at 7 to 4, and a cursor at 4 to 2.
    if (curseur_ > fin)
        curseur_ -= fin - debut;
    else if (curseur_ > debut)
        curseur_ = debut;
    a_dessiner_ = true;
}

Editeur::Issue Editeur::Recoit(unsigned char octet) {
    const bool tab = tab_precedent_;
    // Cleared before the byte is handled, so that two Tabs count as consecutive only when no byte
    // came between them.
    tab_precedent_ = false;
    if (etat_ == normal) return Touche(octet, tab);
    Suit_la_sequence(octet);
    return en_cours;
}

void Editeur::Suit_la_sequence(unsigned char octet) {
    switch (etat_) {
        case echappement:
            // ESC ESC : Alt et une touche a sequence dans certains terminaux.
            if (octet == '[') {
                etat_ = csi;
                parametres_.clear();
                parametres_trop_longs_ = false;
            } else if (octet == 'O') {
                etat_ = ss3;
            } else if (octet == 0x1B) {
                // The state stays echappement, so that ESC ESC [ D is consumed to its end, then
                // ignored as a modified key.
                modifiee_ = true;
            } else {
                etat_ = normal;  // Alt et une touche : ignorees
            }
            return;
        case csi:
            // '[' and 'M' also lie in the range of final bytes, so they must be tested before it.
            // The Linux console sends F1 as ESC [ [ A: one more byte is to be swallowed.
            if (octet == '[' && parametres_.empty()) {
                etat_ = console;
            } else if (octet == 'M' && parametres_.empty()) {
                etat_ = souris;
                // This mouse report carries three raw bytes after the M; left unread, they would
                // be typed into the line.
                octets_de_souris_ = 3;
            } else if (octet >= 0x40 && octet <= 0x7E) {
                etat_ = normal;
                Touche_de_sequence(static_cast<char>(octet));
            } else if (octet >= 0x20 && octet <= 0x3F) {
                // Beyond 8 bytes the parameters are no longer stored, but the sequence is still
                // followed to its final byte.
                if (parametres_.size() < 8)
                    parametres_ += static_cast<char>(octet);
                else
                    parametres_trop_longs_ = true;
            } else {
                etat_ = normal;  // sequence rompue : l'octet est perdu avec elle
            }
            return;
        case ss3:
            // ESC O 2 P : le chiffre d'un modificateur, puis la lettre ; ignores ensemble.
            if (octet >= 0x20 && octet <= 0x3F) {
                modifiee_ = true;
                return;
            }
            etat_ = normal;
            // Parameters may remain from an earlier CSI: the "3" of ESC [ 3 ~ would make ESC O H
            // be ignored.
            parametres_.clear();
            parametres_trop_longs_ = false;
            if (octet >= 0x40 && octet <= 0x7E) Touche_de_sequence(static_cast<char>(octet));
            return;
        case console:
            etat_ = normal;
            return;
        case souris:
            if (--octets_de_souris_ == 0) etat_ = normal;
            return;
        case normal:
            break;
    }
}

Editeur::Issue Editeur::Touche(unsigned char octet, bool tab) {
    switch (octet) {
        case '\r':
        case '\n':
            // The last drawing has the cursor at the end, so output that follows starts below the
            // finished line. ligne_ keeps its text until the next Commence.
            curseur_ = ligne_.size();
            Dessine();
            ecran_ += '\n';
            if (!ligne_.empty()) {
                // When the history is full the oldest entry leaves. Empty lines are not stored;
                // repeated ones are.
                if (historique_.size() == HISTORIQUE_MAX) historique_.erase(historique_.begin());
                historique_.push_back(ligne_);
            }
            return ligne_finie;
        case 0x1B:
            etat_ = echappement;
            modifiee_ = false;
            break;
        case 0x01:  // Ctrl-A
            curseur_ = 0;
            a_dessiner_ = true;
            break;
        case 0x05:  // Ctrl-E
            curseur_ = ligne_.size();
            a_dessiner_ = true;
            break;
        case 0x7F:
        case 0x08:  // Retour, Ctrl-H
            Efface(Precedent(curseur_), curseur_);
            break;
        case 0x04:  // Ctrl-D
            // On a line with text, Ctrl-D deletes the unit under the cursor; at the end of the
            // line the range is empty and nothing happens.
            if (ligne_.empty()) return fin_de_l_entree;
            Efface(curseur_, Suivant(curseur_));
            break;
        case 0x0B:  // Ctrl-K
            Efface(curseur_, ligne_.size());
            break;
        case 0x15:  // Ctrl-U
            Efface(0, curseur_);
            break;
        case 0x17: {  // Ctrl-W : les blancs puis le mot avant le curseur
            // Going back by bytes cannot split a character, as a space or tab byte never occurs
            // inside a UTF-8 sequence. From the end of "ouvre a.txt  ", p goes 13, 11, 6 and
            // "ouvre " remains.
            std::size_t p = curseur_;
            while (p > 0 && (ligne_[p - 1] == ' ' || ligne_[p - 1] == '\t')) --p;
            while (p > 0 && ligne_[p - 1] != ' ' && ligne_[p - 1] != '\t') --p;
            Efface(p, curseur_);
            break;
        }
        case 0x0C:  // Ctrl-L
            ecran_ += "\x1b[H\x1b[2J";
            a_dessiner_ = true;
            break;
        case '\t':
            // Apres un nom complete seul (un dossier, le plus souvent), le second Tab
            // complete et liste ce qui le suit.
            if (tab && noms_.size() == 1) Complete();
            if (tab) {
                // No other byte came since the last Tab, so noms_ still matches the line.
                Liste(noms_);
            } else {
                Complete();
                tab_precedent_ = true;
            }
            break;
        default:
            // A multibyte character arrives one byte at a time: until its last byte, ligne_ holds
            // an incomplete sequence.
            Insere(std::string(1, static_cast<char>(octet)));
            break;
    }
    return en_cours;
}

void Editeur::Touche_de_sequence(char finale) {
    // Seules les formes sans modificateur agissent : Alt-Gauche, F5... sont ignorees.
    if (modifiee_) return;
    // "?" equals none of the known parameters and is not empty, so an overlong sequence does
    // nothing.
    std::string p = parametres_trop_longs_ ? "?" : parametres_;
    // ESC [ 1 H is the same key as ESC [ H. "1;3", as in Alt-Left, is left as it is and rejected
    // by the next test.
    if (finale != '~' && p == "1") p.clear();
    if (!p.empty() && finale != '~') return;
    switch (finale) {
        case 'D':
            curseur_ = Precedent(curseur_);
            break;
        case 'C':
            curseur_ = Suivant(curseur_);
            break;
        case 'A':
            Historique(-1);
            break;
        case 'B':
            Historique(+1);
            break;
        case 'H':
            curseur_ = 0;
            break;
        case 'F':
            curseur_ = ligne_.size();
            break;
        case '~':
            // Terminals differ in their numbers for Home (1 or 7) and End (4 or 8); 3 is Delete.
            if (p == "1" || p == "7")
                curseur_ = 0;
            else if (p == "4" || p == "8")
                curseur_ = ligne_.size();
            else if (p == "3")
                Efface(curseur_, Suivant(curseur_));
            break;
        default:
            return;
    }
    a_dessiner_ = true;
}

void Editeur::Historique(int sens) {
    if (sens < 0 && rang_ == 0) return;
    if (sens > 0 && rang_ >= historique_.size()) return;
    // The typed line is saved on leaving it, to be found again on the way down. Changes made to a
    // recalled entry are lost on moving, as historique_ itself is not modified.
    if (rang_ == historique_.size()) en_cours_ = ligne_;
    rang_ = sens < 0 ? rang_ - 1 : rang_ + 1;
    ligne_ = rang_ == historique_.size() ? en_cours_ : historique_[rang_];
    curseur_ = ligne_.size();
    a_dessiner_ = true;
}

void Editeur::Complete() {
    // Everything before the cursor is taken as one path, spaces included. For "src/ma" with the
    // cursor at 6, the slash is at 3, base is 4, the folder "src/" and the start "ma". With the
    // cursor at 0, rfind may still find a slash at 0, hence the barre >= curseur_ test.
    const std::size_t barre = ligne_.rfind('/', curseur_ == 0 ? 0 : curseur_ - 1);
    const std::size_t base = (barre == std::string::npos || barre >= curseur_) ? 0 : barre + 1;
    const std::string dossier = base == 0 ? "." : ligne_.substr(0, base);
    const std::string debut = ligne_.substr(base, curseur_ - base);
    // Emptied before the reading, so that names from an earlier completion are not listed when
    // there is no reader.
    noms_.clear();
    if (!lire_dossier_ || !lire_dossier_(dossier, noms_)) return;
    // Les noms caches seulement si le debut tape en est un.
    noms_.erase(std::remove_if(noms_.begin(), noms_.end(),
                               [&](const Nom_possible& n) {
                                   return n.nom.compare(0, debut.size(), debut) != 0 ||
                                          (n.nom[0] == '.' && (debut.empty() || debut[0] != '.'));
                               }),
                noms_.end());
    if (noms_.empty()) return;
    std::sort(noms_.begin(), noms_.end(), [](const Nom_possible& a, const Nom_possible& b) { return a.nom < b.nom; });
    if (noms_.size() == 1) {
        // Une fin de ligne inseree ferait du reste du nom les reponses suivantes.
        if (noms_[0].nom.find_first_of("\r\n") != std::string::npos) {
            std::string echappe;
            Ecrit_affiche(echappe, noms_[0].nom);
            Dit("Nom non complete : il contient une fin de ligne (" + echappe + ").");
            return;
        }
        // Only the missing end is inserted. The slash after a folder lets the next Tab complete
        // inside it.
        Insere(noms_[0].nom.substr(debut.size()) + (noms_[0].dossier ? "/" : ""));
        return;
    }
    // Le debut commun, sans couper un caractere.
    const std::string& premier = noms_.front().nom;
    // In sorted order, what the first and last names share is shared by all: mardi, marge, mars
    // give "mar".
    const std::string& dernier = noms_.back().nom;
    std::size_t commun = 0;
    while (commun < premier.size() && commun < dernier.size() && premier[commun] == dernier[commun] &&
           premier[commun] != '\r' && premier[commun] != '\n')
        ++commun;
    // commun counts bytes. C3 A9 and C3 A8 share one byte, half a character, so coupe stays 0 and
    // nothing is inserted.
    std::size_t coupe = 0;
    Pour_chaque_unite(premier, [&](std::size_t p, const Unite& u) {
        if (p + u.octets <= commun) coupe = p + u.octets;
        return p + u.octets < commun;
    });
    if (coupe > debut.size()) Insere(premier.substr(debut.size(), coupe - debut.size()));
}

void Editeur::Liste(const std::vector<Nom_possible>& noms) {
    // Set again so that a further Tab lists too, instead of starting over as a first one.
    tab_precedent_ = true;
    if (noms.size() < 2) return;
    Dessine();
    ecran_ += '\n';
    if (noms.size() > NOMS_LISTES_MAX) {
        ecran_ += std::to_string(noms.size()) + " noms possibles : tapez la suite du nom.\n";
        a_dessiner_ = true;
        return;
    }
    int large = 0;
    for (const auto& n : noms) large = std::max(large, Largeur_affichee(n.nom) + (n.dossier ? 1 : 0));
    const int colonne = large + 2;
    // The last column needs no gap, hence the + 2; the - 1 leaves the edge of the screen free. At
    // width 80 with a longest name of 10, colonne is 12 and 81 / 12 gives 6 columns. A name wider
    // than the screen still gets one.
    const std::size_t colonnes = static_cast<std::size_t>(std::max(1, (largeur_ - 1 + 2) / colonne));
    // Rounded up: 14 names in 6 columns take 19 / 6 = 3 lines. Names run down the columns, so the
    // first line shows 0, 3, 6, 9 and 12.
    const std::size_t lignes = (noms.size() + colonnes - 1) / colonnes;
    for (std::size_t l = 0; l < lignes; ++l) {
        for (std::size_t c = 0; c < colonnes; ++c) {
            const std::size_t i = c * lignes + l;
            if (i >= noms.size()) break;
            Ecrit_affiche(ecran_, noms[i].nom);
            if (noms[i].dossier) ecran_ += '/';
            // Padding is added only when another name follows on the line.
            const std::size_t suivant = (c + 1) * lignes + l;
            if (suivant < noms.size())
                ecran_.append(
                    static_cast<std::size_t>(colonne - Largeur_affichee(noms[i].nom) - (noms[i].dossier ? 1 : 0)), ' ');
        }
        ecran_ += '\n';
    }
    a_dessiner_ = true;
}

// Appends the visible part of the line to sortie and returns the column where it starts; curseur
// receives the cursor's column in the whole line. debut_ is only read, and Dessine stores the new
// value.
int Editeur::Fenetre(std::string& sortie, int& curseur) const {
    // Colonne du curseur dans la ligne entiere.
    curseur = 0;
    int total = 0;
    Pour_chaque_unite(ligne_, [&](std::size_t p, const Unite& u) {
        if (p + u.octets <= curseur_) curseur += u.colonnes;
        total += u.colonnes;
        return true;
    });
    // La fenetre visible tient largeur - 1 colonnes : la derniere reste libre pour le
    // curseur en fin de ligne, sans que le terminal passe a la ligne. Elle ne bouge que
    // pour suivre le curseur, sans laisser de place vide a droite.
    const int visibles = largeur_ - 1;
    // At width 80, 79 columns are visible. With 100 columns, the cursor at the end and debut_ at
    // 0, debut becomes 21; if the cursor then goes to column 10, debut becomes 10.
    int debut = std::min({debut_, curseur, std::max(0, total - visibles)});
    if (curseur - debut > visibles) debut = curseur - visibles;
    int colonne = 0, premiere = -1;
    bool precedente_dessinee = false;
    Pour_chaque_unite(ligne_, [&](std::size_t p, const Unite& u) {
        // Une unite commencee avant la fenetre n'y est pas ; une marque combinante non
        // plus si son caractere n'y est pas.
        const bool dedans = colonne >= debut && (u.colonnes > 0 || precedente_dessinee);
        if (dedans && premiere < 0) premiere = colonne;
        if (dedans && colonne + u.colonnes - premiere > visibles) return false;
        if (dedans) Ecrit_unite(sortie, ligne_, p, u);
        precedente_dessinee = dedans;
        colonne += u.colonnes;
        return true;
    });
    // A two-column character straddling the left edge is skipped, so premiere may exceed debut;
    // returning it keeps the cursor aligned with the text. With nothing drawn, the cursor's own
    // column gives an offset of 0.
    return premiere < 0 ? curseur : premiere;
}

// Gives the same window without changing ecran_ or debut_; the cursor is counted from the start of
// the visible text.
Editeur::Vue Editeur::Affichage() const {
    Vue vue{std::string(), 0};
    int curseur;
    const int premiere = Fenetre(vue.texte, curseur);
    vue.curseur = curseur - premiere;
    return vue;
}

void Editeur::Dessine() {
    ecran_ += '\r';
    int curseur;
    debut_ = Fenetre(ecran_, curseur);
    // Erases what a longer previous drawing left on the right, then returns to the first column to
    // place the cursor from there.
    ecran_ += "\x1b[K\r";
    // A move of 0 must be skipped: terminals read ESC [ 0 C as one column.
    if (curseur > debut_) {
        char deplacement[16];
        std::snprintf(deplacement, sizeof deplacement, "\x1b[%dC", curseur - debut_);
        ecran_ += deplacement;
    }
    a_dessiner_ = false;
}
