/*
 * Assembles a Markdown or LaTeX document in a single string that only grows. The constructor
 * writes the opening, each method appends a finished block, and Texte gives the result with the
 * LaTeX closing line. Texts from the caller go through Echappe exactly once, while the markup
 * around them is added raw; escaping a text beforehand would make its escapes visible.
 */
#include "corrige/document.h"

#include <cstdio>
#include <cstring>

#include "commun/utf8.h"

namespace {

// Les lettres que pdflatex ecrit avec le seul texlive-latex-base (T1 et utf8) : de U+00C0
// a U+0125, d'un seul tenant. Toute autre est ecrite par son numero.
bool Lettre_de_latex(std::uint32_t point) { return point >= 0xC0 && point <= 0x125; }

// Au-dela de ce nombre de colonnes (ou de lignes), un tableau LaTeX est reduit a la page.
constexpr std::size_t TABLEAU_LATEX_MAX = 10;

// Ce qu'un caractere ASCII devient, s'il n'est pas seulement precede d'une barre oblique
// inverse : nul sinon. En LaTeX, - suivi de {} : ni -- ni --- ne se lient en tirets.
const char* Remplacement(Langage langage, char c) {
    if (langage == Langage::markdown) return c == '<' ? "&lt;" : c == '&' ? "&amp;" : nullptr;
    switch (c) {
        case '\\':
            return "\\textbackslash{}";
        case '^':
            return "\\textasciicircum{}";
        case '~':
            return "\\textasciitilde{}";
        case '<':
            return "\\textless{}";
        case '>':
            return "\\textgreater{}";
        case '-':
            return "-{}";
        default:
            return nullptr;
    }
}

}  // namespace

Document::Document(Langage langage, const std::string& titre) : langage_(langage) {
    if (langage_ == Langage::markdown) {
        texte_ = "# " + Echappe(titre) + "\n\n";
        return;
    }
    // The preamble defines \lettre, which Echappe uses for letters outside the range of
    // Lettre_de_latex; one cannot change without the other.
    texte_ =
        "\\documentclass[a4paper,11pt]{article}\n"
        "\\usepackage[T1]{fontenc}\n"
        "\\usepackage[utf8]{inputenc}\n"
        "\\usepackage{graphicx}\n"
        "\\usepackage[margin=2cm]{geometry}\n"
        "\\newcommand{\\lettre}[1]{\\texttt{U+#1}}\n"
        "\\setlength{\\parindent}{0pt}\n"
        "\\setlength{\\parskip}{0.6em}\n"
        "\\title{" +
        Echappe(titre) +
        "}\n"
        "\\date{}\n"
        "\\begin{document}\n"
        "\\maketitle\n";
}

std::string Document::Echappe(const std::string& texte) const {
    std::string echappe;
    for (std::size_t p = 0; p < texte.size();) {
        const unsigned char octet = static_cast<unsigned char>(texte[p]);
        if (octet >= 0x80) {
            std::uint32_t point = 0;
            const std::size_t longueur =
                Sequence_utf8(reinterpret_cast<const unsigned char*>(texte.data()) + p, texte.size() - p, point);
            if (longueur == 0) {  // un octet hors de l'UTF-8, ecrit comme a l'ecran
                char hexa[8];
                std::snprintf(hexa, sizeof hexa, "\\x%02X", octet);
                // The text is plain ASCII, so this goes one level deep; it is needed because the
                // backslash itself must be escaped. Byte FF becomes \\xFF in Markdown and
                // \textbackslash{}xFF in LaTeX.
                echappe += Echappe(hexa);
                ++p;
                continue;
            }
            // In LaTeX, U+00E9 is copied as is, but U+20AC becomes \lettre{20AC}. Markdown keeps
            // every valid sequence.
            if (langage_ == Langage::latex && !Lettre_de_latex(point)) {
                char numero[16];
                std::snprintf(numero, sizeof numero, "\\lettre{%04X}", static_cast<unsigned>(point));
                echappe += numero;
            } else {
                echappe.append(texte, p, longueur);
            }
            p += longueur;
            continue;
        }
        const char c = texte[p++];
        // A line break inside a text would end a title, a list item or a Markdown table row too
        // early.
        if (c == '\n') {
            echappe += ' ';
        } else if (const char* const remplace = Remplacement(langage_, c)) {
            echappe += remplace;
        } else if (std::strchr(langage_ == Langage::markdown ? "\\`*_[]|#!" : "{}$&#%_", c) != nullptr && c != '\0') {
            // The test on '\0' is needed because strchr also finds the nul that ends the string,
            // so a nul in the text would gain a backslash.
            echappe += '\\';
            echappe += c;
        } else {
            echappe += c;
        }
    }
    return echappe;
}

void Document::Titre(int niveau, const std::string& texte) {
    if (langage_ == Langage::markdown) {
        // One # more than the level, since a single # is the title of the document: level 1 gives
        // ##.
        texte_ += std::string(static_cast<std::size_t>(niveau + 1), '#') + " " + Echappe(texte) + "\n\n";
        return;
    }
    static const char* const commandes[] = {"\\section*{", "\\subsection*{", "\\paragraph*{"};
    // Levels outside 1 to 3 are brought back to the nearest of the three commands.
    texte_ += std::string(commandes[niveau < 1 ? 0 : niveau > 3 ? 2 : niveau - 1]) + Echappe(texte) + "}\n\n";
}

void Document::Paragraphe(const std::string& texte) { texte_ += Echappe(texte) + "\n\n"; }

void Document::Liste(const std::vector<std::string>& elements) {
    // LaTeX reports an error for an itemize without any \item.
    if (elements.empty()) return;
    if (langage_ == Langage::markdown) {
        for (const std::string& e : elements) texte_ += "- " + Echappe(e) + "\n";
        texte_ += "\n";
        return;
    }
    texte_ += "\\begin{itemize}\n";
    for (const std::string& e : elements) texte_ += "\\item " + Echappe(e) + "\n";
    texte_ += "\\end{itemize}\n\n";
}

void Document::Tableau(const Ligne& tete, const std::vector<Ligne>& lignes, std::string alignement) {
    // Covers the empty default as well as any length that does not fit: 4 columns give "lrrr".
    if (alignement.size() != tete.size()) alignement = "l" + std::string(tete.empty() ? 0 : tete.size() - 1, 'r');
    const auto ligne_md = [&](const Ligne& cases) {
        std::string ligne = "|";
        for (const std::string& c : cases) ligne += " " + (c.empty() ? std::string() : Echappe(c)) + " |";
        return ligne + "\n";
    };
    if (langage_ == Langage::markdown) {
        texte_ += ligne_md(tete) + "|";
        for (const char a : alignement) texte_ += a == 'l' ? " :--- |" : " ---: |";
        texte_ += "\n";
        for (const Ligne& l : lignes) texte_ += ligne_md(l);
        texte_ += "\n";
        return;
    }
    // Reduced from 11 columns or 41 rows on. The two boxes opened here are closed by the double
    // brace after the tabular.
    const bool reduit = tete.size() > TABLEAU_LATEX_MAX || lignes.size() > 4 * TABLEAU_LATEX_MAX;
    texte_ += "\\begin{center}\n";
    if (reduit) texte_ += "\\resizebox{\\linewidth}{!}{\\resizebox*{!}{0.8\\textheight}{%\n";
    texte_ += "\\begin{tabular}{" + alignement + "}\n";
    const auto ligne_tex = [&](const Ligne& cases) {
        std::string ligne;
        // The separator is added outside Echappe, so it stays markup, while an & inside a cell
        // becomes \&.
        for (std::size_t k = 0; k < cases.size(); ++k) ligne += (k > 0 ? " & " : "") + Echappe(cases[k]);
        return ligne + " \\\\\n";
    };
    texte_ += ligne_tex(tete) + "\\hline\n";
    for (const Ligne& l : lignes) texte_ += ligne_tex(l);
    texte_ += "\\end{tabular}\n";
    if (reduit) texte_ += "}}\n";
    texte_ += "\\end{center}\n\n";
}

std::string Document::Texte() {
    // The closing line goes on the returned copy, not into texte_, so calling this twice does not
    // close the document twice.
    if (langage_ == Langage::latex) return texte_ + "\\end{document}\n";
    return texte_;
}
