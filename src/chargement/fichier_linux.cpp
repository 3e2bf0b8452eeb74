/*
 * Opens a graph file by name with POSIX calls and serves its bytes to the loader. The constructor
 * settles the handle, the state and the flags once, and Lit and Relit then rely on them. Lit
 * follows the descriptor's own position, while Relit reads at a given offset and leaves that
 * position alone.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "chargement/fichier.h"

namespace {

Ouverture Ouverture_de(int erreur) {
    switch (erreur) {
        case ENOENT:
        case ENOTDIR:
            return Ouverture::absent;
        case EISDIR:
            return Ouverture::dossier;
        case EACCES:
        case EPERM:
            return Ouverture::interdit;
        default:
            return Ouverture::autre;
    }
}

}  // namespace

Fichier_lu::Fichier_lu(const std::string& nom) {
    int fd;
    do fd = open(nom.c_str(), O_RDONLY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        code_ = errno;
        etat_ = Ouverture_de(errno);
        return;
    }
    // Un dossier s'ouvre mais ne se lit pas.
    struct stat etat;
    const bool lu = fstat(fd, &etat) == 0;
    // fstat succeeds on a directory and sets no errno, so EISDIR is supplied by hand before the
    // common translation.
    if (!lu || S_ISDIR(etat.st_mode)) {
        code_ = lu ? EISDIR : errno;
        etat_ = Ouverture_de(static_cast<int>(code_));
        close(fd);
        return;
    }
    poignee_ = fd;
    etat_ = Ouverture::ouvert;
    relisible_ = S_ISREG(etat.st_mode);
    struct stat entree;
    // The same device and inode as descriptor 0 mean the same stream, even when opened under
    // another name.
    entree_standard_ = !S_ISREG(etat.st_mode) && fstat(STDIN_FILENO, &entree) == 0 && entree.st_dev == etat.st_dev &&
                       entree.st_ino == etat.st_ino;
}

std::string Code_systeme_cite(long code) { return "errno " + std::to_string(code); }

Fichier_lu::~Fichier_lu() {
    if (Ouvert()) close(static_cast<int>(poignee_));
}

bool Fichier_lu::Lit(char* octets, std::size_t n, std::size_t& lus) {
    ssize_t r;
    // A signal may interrupt read before any byte arrives; that is retried, not reported. A result
    // of 0 is the end of the file: true with lus at 0.
    do r = read(static_cast<int>(poignee_), octets, n);
    while (r < 0 && errno == EINTR);
    lus = r < 0 ? 0 : static_cast<std::size_t>(r);
    return r >= 0;
}

bool Fichier_lu::Relit(std::uint64_t position, char* octets, std::size_t n, std::size_t& lus) {
    ssize_t r;
    do r = pread(static_cast<int>(poignee_), octets, n, static_cast<off_t>(position));
    while (r < 0 && errno == EINTR);
    lus = r < 0 ? 0 : static_cast<std::size_t>(r);
    return r >= 0;
}
