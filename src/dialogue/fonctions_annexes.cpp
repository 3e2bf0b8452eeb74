/*
 * Reads console answers byte by byte, as a line of text or as one integer.
 */
#include "dialogue/fonctions_annexes.h"

namespace {

// Le tampon du flux sert de source : rien n'est lu au-dela de l'entier.
class Source_flux {
public:
    explicit Source_flux(std::streambuf& texte) : texte_(texte) {}
    // sgetc looks without consuming and snextc moves on before looking, so the character that ends
    // the integer stays in the stream.
    int Courant() { return texte_.sgetc(); }
    int Avance() { return texte_.snextc(); }

private:
    std::streambuf& texte_;
};

}  // namespace

bool Interrogation(const std::string& s, std::string& c, std::istream& in, std::ostream& out) {
    out << "\n " << s << " \n";
    out.flush();
    c.clear();
    if (!out) return false;
    while (c.size() < LONGUEUR_REPONSE_MAX) {
        const int lu = in.get();
        if (lu == FIN_DU_TEXTE) break;
        c.push_back(static_cast<char>(lu));
        if (lu == '\n') break;
    }
    // An empty line still holds its '\n' here, so it gives true with c empty.
    if (c.empty()) return false;
    if (c.back() == '\n') c.pop_back();
    return true;
}

Lecture Lire_entier(std::streambuf& texte, std::int32_t& valeur, std::int64_t& ligne) {
    Source_flux source(texte);
    return Lire_entier_formate(source, valeur, ligne);
}
