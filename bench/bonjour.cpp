// Le plus petit programme C++ qui ecrit une ligne : le plancher du temps de lancement.
#include <iostream>

int main() { std::cout << "bonjour" << std::endl; }
