// operator new remplace pour l'executable des tests d'allocations : il compte, et peut
// refuser une allocation comme le ferait le systeme.
#include <cstdlib>
#include <new>

namespace {
long allocations = 0;
long refusee = 0;  // le numero de l'allocation a refuser ; 0 : aucune
}  // namespace

long Allocations_faites() { return allocations; }
void Refuse_l_allocation(long n) { refusee = allocations + n; }

void* operator new(std::size_t taille) {
    // Comme un refus du systeme : le gestionnaire installe, puis std::bad_alloc.
    if (++allocations == refusee) {
        if (const std::new_handler gestionnaire = std::get_new_handler()) gestionnaire();
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(taille ? taille : 1)) return p;
    throw std::bad_alloc();
}

// Les formes sans exception passent par la meme : toutes les allocations sont comptees,
// et tout ce qui est libere par free a ete pris par malloc.
void* operator new(std::size_t taille, const std::nothrow_t&) noexcept {
    try {
        return ::operator new(taille);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
