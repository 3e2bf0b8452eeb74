#include <windows.h>

#include <cstdio>
#include <streambuf>
#include <string>

#include "terminal/console.h"

namespace {

bool console_en_echec = false;

// Les lignes tapees dans la console, lues en UTF-16 par ReadConsoleW et rendues en
// UTF-8 : un nom accentue arrive tel qu'il est tape, quelle que soit la page de code.
class Console_utf8 : public std::streambuf {
public:
    explicit Console_utf8(HANDLE console) : console_(console) {}

protected:
    int_type underflow() override {
        while (gptr() == egptr()) {
            if (fin_ || !Lit()) return traits_type::eof();
        }
        return traits_type::to_int_type(*gptr());
    }

private:
    // Une lecture de la console dans octets_ ; faux a sa fin.
    bool Lit() {
        wchar_t lus[4096];
        DWORD n = 0;
        std::wstring texte = reste_;
        if (!ReadConsoleW(console_, lus, 4096, &n, nullptr)) {
            console_en_echec = true;
            return false;
        }
        if (n == 0) return false;
        texte.append(lus, n);
        // Une paire de substitution coupee attend la lecture suivante.
        reste_.clear();
        if (IS_HIGH_SURROGATE(texte.back())) {
            reste_ = texte.back();
            texte.pop_back();
        }
        octets_.clear();
        for (std::size_t i = 0; i < texte.size(); ++i) {
            if (texte[i] == L'\x1a') {
                fin_ = true;
                break;
            }
            if (texte[i] == L'\r' && i + 1 < texte.size() && texte[i + 1] == L'\n') continue;
            octets_ += Utf8(texte, i);
        }
        setg(octets_.data(), octets_.data(), octets_.data() + octets_.size());
        return true;
    }

    // Le caractere en texte[i] (et son second mot s'il en a un) en UTF-8.
    static std::string Utf8(const std::wstring& texte, std::size_t& i) {
        const int mots = IS_HIGH_SURROGATE(texte[i]) && i + 1 < texte.size() ? 2 : 1;
        char octets[8];
        const int n = WideCharToMultiByte(CP_UTF8, 0, &texte[i], mots, octets, sizeof octets, nullptr, nullptr);
        i += static_cast<std::size_t>(mots - 1);
        return std::string(octets, static_cast<std::size_t>(n > 0 ? n : 0));
    }

    HANDLE console_;
    std::wstring reste_;
    std::string octets_;
    bool fin_ = false;
};

}  // namespace

void Prepare_console(std::istream& in, std::ostream&) {
    const HANDLE entree = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode;
    // Un tube ou un fichier garde la lecture du C++ en mode texte.
    if (entree == INVALID_HANDLE_VALUE || !GetConsoleMode(entree, &mode)) return;
    static Console_utf8 console(entree);
    in.rdbuf(&console);
}

// Un tube ou un fichier est lu par la bibliotheque C ; une console, par Console_utf8.
bool Entree_en_echec() { return console_en_echec || std::ferror(stdin) != 0; }

// La console garde ses propres modes : rien a remettre.
int Largeur_de_la_sortie() {
    CONSOLE_SCREEN_BUFFER_INFO ecran;
    if (!GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &ecran)) return 80;
    const int largeur = ecran.srWindow.Right - ecran.srWindow.Left + 1;
    return largeur > 0 ? largeur : 80;
}

void Rend_la_console() {}
