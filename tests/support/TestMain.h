#pragma once

#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <string>

// Every folder's tests form one program; each test class registers itself under the name of
// its file (tst_login.cpp registers "tst_login"), and the program runs the class named by its
// first argument, so each class stays a test of its own for CTest.
namespace testes {

using Fabrica = std::function<std::unique_ptr<QObject>()>;

inline std::map<std::string, Fabrica> &registro()
{
    static std::map<std::string, Fabrica> classes;
    return classes;
}

inline bool registra(const char *arquivo, Fabrica fabrica)
{
    std::string nome(arquivo);
    if (const auto barra = nome.find_last_of("/\\"); barra != std::string::npos)
        nome.erase(0, barra + 1);
    if (const auto ponto = nome.rfind('.'); ponto != std::string::npos)
        nome.erase(ponto);
    registro()[nome] = std::move(fabrica);
    return true;
}

} // namespace testes

#define TALISCAR_TEST(Classe)                                                                                          \
    [[maybe_unused]] static const bool registrado##Classe =                                                            \
        testes::registra(__FILE__, [] { return std::unique_ptr<QObject>(new Classe); });
