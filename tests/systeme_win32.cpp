/*
 * Starts the program under test with CreateProcessW and inherited handles, and answers the tests'
 * system questions for Windows, with a detour for wine when links are created. The test keeps one
 * end of each standard pipe; Ecrit, Lit and Ferme_entree use them, while Attend waits on the
 * process handle and records that it ended. A named pipe needs a helper thread, since its server
 * has to wait for a reader before writing. Handles are set to null when closed, so the destructors
 * can follow any earlier explicit close.
 */
#include <windows.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "systeme.h"

namespace {

std::wstring Large(const std::string& texte) {
    // MultiByteToWideChar treats a length of 0 as an error, so empty text is answered here.
    if (texte.empty()) return {};
    // The first call measures, the second fills. With an explicit length no terminator is counted,
    // so n is exactly the length of the text.
    const int n = MultiByteToWideChar(CP_UTF8, 0, texte.data(), static_cast<int>(texte.size()), nullptr, 0);
    std::wstring large(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, texte.data(), static_cast<int>(texte.size()), large.data(), n);
    return large;
}

// Un argument de ligne de commande tel que le lit le programme lance.
std::wstring Entre_guillemets(const std::wstring& argument) {
    // Backslashes are counted and held back, because their meaning depends on what follows them.
    // For a\"b the count is 1 at the quote, so 2 * 1 + 1 = 3 backslashes go before it; in a\b the
    // single one is copied unchanged.
    std::wstring resultat = L"\"";
    std::size_t barres = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++barres;
            continue;
        }
        resultat.append(c == L'"' ? 2 * barres + 1 : barres, L'\\');
        barres = 0;
        resultat += c;
    }
    resultat.append(2 * barres, L'\\');
    return resultat + L"\"";
}

void Ferme_poignee(HANDLE& h) {
    // Both values are tested because CreateFileW and CreateNamedPipeW report failure with
    // INVALID_HANDLE_VALUE, while unused handles here are null.
    if (h != nullptr && h != INVALID_HANDLE_VALUE) CloseHandle(h);
    // The caller's variable is cleared through the reference, which makes a second call harmless.
    h = nullptr;
}

}  // namespace

// The Processus constructor has no case for pleine here, so tests must ask before requesting it.
bool Sortie_possible(Lancement::Sortie sortie) { return sortie != Lancement::pleine; }
int Numero_de_sigpipe() { return 0; }
bool Windows() { return true; }

namespace {

std::wstring En_utf16(const std::string& texte) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, texte.data(), static_cast<int>(texte.size()), nullptr, 0);
    std::wstring large(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, texte.data(), static_cast<int>(texte.size()), &large[0], n);
    return large;
}

}  // namespace

bool Cree_un_lien_symbolique(const std::string& vers, const std::string& nom) {
    // wine lance un programme de l'hote comme un autre : ln y cree un vrai lien, que
    // CreateSymbolicLinkW de wine ne donne pas.
    using Nom_unix = char*(CDECL*)(LPCWSTR);
    // This export exists only under wine; a null result leads to the CreateSymbolicLinkW call at
    // the end.
    const auto nom_unix = reinterpret_cast<Nom_unix>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (nom_unix != nullptr) {
        char* unix = nom_unix(En_utf16(nom).c_str());
        if (unix == nullptr) return false;
        // The host path is converted before HeapFree releases the string it is read from.
        const std::wstring chemin = En_utf16(unix);
        HeapFree(GetProcessHeap(), 0, unix);
        // Z: is the drive on which wine usually shows the host's root. The target is passed as
        // given, relative to the link, while the link gets its host path.
        std::wstring commande = L"Z:\\bin\\ln -s \"" + En_utf16(vers) + L"\" \"" + chemin + L"\"";
        STARTUPINFOW demarrage{};
        demarrage.cb = sizeof demarrage;
        PROCESS_INFORMATION processus{};
        if (!CreateProcessW(L"Z:\\bin\\ln", &commande[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &demarrage,
                            &processus))
            return false;
        CloseHandle(processus.hThread);
        CloseHandle(processus.hProcess);
        // Ni l'attente ni le statut d'un programme de l'hote n'arrivent sous wine : le
        // lien est attendu la ou il mene, 10 s au plus.
        for (int essai = 0; essai < 1000; ++essai) {
            // The attributes are those of the link's target, which is why the target has to exist:
            // a dangling link would use up all 1000 tries.
            if (GetFileAttributesW(En_utf16(nom).c_str()) != INVALID_FILE_ATTRIBUTES) return true;
            Sleep(10);
        }
        return false;
    }
    // The flag lets an account without elevated rights create the link when developer mode is on.
    return CreateSymbolicLinkW(En_utf16(nom).c_str(), En_utf16(vers).c_str(),
                               SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) != 0;
}
std::string Peripherique_nul() { return "NUL"; }

std::string Dans_la_page_de_code_ansi(const std::string& texte) {
    if (GetACP() == CP_UTF8) return "";
    const std::wstring large = Large(texte);
    BOOL remplace = FALSE;
    // WC_NO_BEST_FIT_CHARS forbids lookalike replacements, so a character missing from the code
    // page sets remplace instead of quietly turning into a similar one.
    const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, large.data(), static_cast<int>(large.size()), nullptr,
                                      0, nullptr, &remplace);
    std::string resultat(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, large.data(), static_cast<int>(large.size()), resultat.data(), n,
                        nullptr, &remplace);
    return remplace ? "" : resultat;
}

int Descripteurs_ouverts() {
    DWORD n = 0;
    // Handles of every kind are counted, not just files, so a comparison between two counts says
    // more than one figure.
    if (!GetProcessHandleCount(GetCurrentProcess(), &n)) throw std::runtime_error("GetProcessHandleCount");
    return static_cast<int>(n);
}

std::string Sur_ce_systeme(const std::string& texte) {
    std::string resultat;
    for (const char c : texte) {
        // "a\n" becomes "a\r\n". Text that already holds "\r\n" would get a second '\r', so
        // callers pass plain '\n'.
        if (c == '\n') resultat += '\r';
        resultat += c;
    }
    return resultat;
}

struct Tube_nomme::Etat {
    HANDLE tube = nullptr;
    std::thread ecrivain;
    // Set by the writer thread and read by the others, hence atomic.
    std::atomic<bool> relie{false};
};

Tube_nomme::Tube_nomme(const std::string&) : etat_(new Etat) {
    static int compte = 0;
    // Pipe names live in one system namespace, not in the folder received; the process number and
    // a counter keep them apart between runs and within one.
    nom_ = "\\\\.\\pipe\\graphe-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++compte);
    etat_->tube = CreateNamedPipeW(Large(nom_).c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 65536,
                                   65536, 0, nullptr);
    if (etat_->tube == INVALID_HANDLE_VALUE) throw std::runtime_error("CreateNamedPipe");
}

Tube_nomme::~Tube_nomme() {
    // Un ecrivain qui attend encore un lecteur est libere par un lecteur d'ici.
    if (etat_->ecrivain.joinable() && !etat_->relie) {
        // Opening the pipe from here ends the wait in ConnectNamedPipe. The reader stays open
        // until the thread is joined, so the thread can finish its write.
        HANDLE lecteur = CreateFileW(Large(nom_).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        etat_->ecrivain.join();
        Ferme_poignee(lecteur);
    } else if (etat_->ecrivain.joinable()) {
        etat_->ecrivain.join();
    }
    // Closed after the join, since the thread uses this handle.
    Ferme_poignee(etat_->tube);
}

// True means that the thread was started, not that the text was delivered; Ferme tells that. Call
// it once per pipe: assigning over a thread still joinable ends the process.
bool Tube_nomme::Ecrit(const std::string& texte) {
    // Le serveur d'un tube Windows n'ecrit qu'une fois le lecteur la : un fil l'attend.
    etat_->ecrivain = std::thread([this, texte] {
        // ERROR_PIPE_CONNECTED means that the reader opened the pipe before this call, which is a
        // success.
        if (!ConnectNamedPipe(etat_->tube, nullptr) && GetLastError() != ERROR_PIPE_CONNECTED) return;
        etat_->relie = true;
        DWORD ecrits = 0;
        WriteFile(etat_->tube, texte.data(), static_cast<DWORD>(texte.size()), &ecrits, nullptr);
    });
    return true;
}

bool Tube_nomme::Ferme() {
    // Le fil n'a fini qu'une fois le programme relie et le texte ecrit ; FlushFileBuffers
    // attend qu'il l'ait lu.
    if (!etat_->ecrivain.joinable()) return false;
    etat_->ecrivain.join();
    const bool lu = etat_->relie && FlushFileBuffers(etat_->tube);
    // Closing the server end is what shows the program the end of the file.
    Ferme_poignee(etat_->tube);
    return lu;
}

struct Processus::Etat {
    PROCESS_INFORMATION processus{};
    HANDLE entree = nullptr;
    HANDLE sortie = nullptr;
    bool fini = false;
};

Processus::Processus(const Lancement& l) : etat_(new Etat) {
    SECURITY_ATTRIBUTES heritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE entree_lue = nullptr, sortie_ecrite = nullptr;
    if (!CreatePipe(&entree_lue, &etat_->entree, &heritable, 0) ||
        !CreatePipe(&etat_->sortie, &sortie_ecrite, &heritable, 0))
        throw std::runtime_error("CreatePipe");
    // CreatePipe made both ends inheritable. The test's own ends are withdrawn, otherwise the
    // program would inherit the write end of its own input and not see it close.
    SetHandleInformation(etat_->entree, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(etat_->sortie, HANDLE_FLAG_INHERIT, 0);
    HANDLE erreur = CreateFileW(Large(l.erreur).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &heritable, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    // L'entree du programme : le tube ecrit par le test, un fichier, ou le bout
    // d'ecriture d'un autre tube, que ReadFile refuse de lire.
    HANDLE entree = entree_lue, autre_bout = nullptr;
    if (l.entree == Lancement::fichier)
        entree = CreateFileW(Large(l.entree_fichier).c_str(), GENERIC_READ, FILE_SHARE_READ, &heritable, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (l.entree == Lancement::illisible && !CreatePipe(&autre_bout, &entree, &heritable, 0))
        throw std::runtime_error("CreatePipe");
    // Ferme_poignee nulls the variable, so the program is started with a null standard output.
    if (l.sortie == Lancement::fermee) Ferme_poignee(sortie_ecrite);
    if (l.sortie == Lancement::lecteur_parti) Ferme_poignee(etat_->sortie);

    STARTUPINFOW demarrage{};
    demarrage.cb = sizeof demarrage;
    // Without this flag the three handles below are ignored; they also need the TRUE passed to
    // CreateProcessW to be inherited.
    demarrage.dwFlags = STARTF_USESTDHANDLES;
    demarrage.hStdInput = entree;
    demarrage.hStdOutput = sortie_ecrite;
    demarrage.hStdError = erreur;
    std::wstring ligne = Entre_guillemets(Large(GRAPHE_CHEMIN));
    for (const std::string& a : l.arguments) ligne += L" " + Entre_guillemets(Large(a));
    // CreateProcessW may modify the command line, so it receives the writable buffer of ligne.
    const BOOL lance = CreateProcessW(Large(GRAPHE_CHEMIN).c_str(), ligne.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                      Large(l.dossier).c_str(), &demarrage, &etat_->processus);
    // The comparison avoids closing entree_lue twice when entree is the same handle.
    if (entree != entree_lue) Ferme_poignee(entree);
    Ferme_poignee(autre_bout);
    Ferme_poignee(entree_lue);
    // While the test held this write end, Lit could not detect the end of output. These closes
    // come before the check on lance, so a failed start releases them too.
    Ferme_poignee(sortie_ecrite);
    Ferme_poignee(erreur);
    if (!lance) throw std::runtime_error("CreateProcess " GRAPHE_CHEMIN);
}

Processus::~Processus() {
    Ferme_entree();
    Ferme_poignee(etat_->sortie);
    if (!etat_->fini) {
        TerminateProcess(etat_->processus.hProcess, 1);
        // TerminateProcess returns before the process is really gone; waiting ensures it no longer
        // holds its files open.
        WaitForSingleObject(etat_->processus.hProcess, INFINITE);
    }
    Ferme_poignee(etat_->processus.hProcess);
    Ferme_poignee(etat_->processus.hThread);
}

bool Processus::Ecrit(const std::string& texte) {
    DWORD ecrits = 0;
    return WriteFile(etat_->entree, texte.data(), static_cast<DWORD>(texte.size()), &ecrits, nullptr) &&
           ecrits == texte.size();
}

void Processus::Ferme_entree() { Ferme_poignee(etat_->entree); }

Processus::Lu Processus::Lit(std::string& sortie, int millisecondes) {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(millisecondes);
    for (;;) {
        DWORD disponibles = 0;
        // The call fails once the program's end is closed and the pipe is empty, so remaining
        // output is still delivered before fin.
        if (!PeekNamedPipe(etat_->sortie, nullptr, 0, nullptr, &disponibles, nullptr)) return fin;
        if (disponibles > 0) break;
        // The pipe is looked at before the clock, so a delay of 0 still returns output that has
        // already arrived.
        if (std::chrono::steady_clock::now() > limite) return delai;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    char morceau[4096];
    DWORD lus = 0;
    if (!ReadFile(etat_->sortie, morceau, sizeof morceau, &lus, nullptr) || lus == 0) return fin;
    sortie.append(morceau, lus);
    return Processus::morceau;
}

int Processus::Attend(int millisecondes) {
    // A negative delay is brought to 0 because -1 converted to DWORD is INFINITE.
    if (WaitForSingleObject(etat_->processus.hProcess, static_cast<DWORD>(millisecondes < 0 ? 0 : millisecondes)) !=
        WAIT_OBJECT_0)
        return -1;
    // Tells the destructor that there is nothing left to terminate.
    etat_->fini = true;
    DWORD statut = 0;
    GetExitCodeProcess(etat_->processus.hProcess, &statut);
    return static_cast<int>(statut);
}
