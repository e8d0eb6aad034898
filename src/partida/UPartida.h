#pragma once

#include "Conexao.h"
#include "Database.h"
#include "QtPrompts.h"
#include "UPrincipal.h"

#include <thread>

class Aplicacao;

// The program's start up to the login window: the application's name and hint colours, the
// message boxes, every window known by name, the connection and the main window. The program
// and the start-up benchmark go through the same steps.
class Partida {
public:
    explicit Partida(Aplicacao &app);
    ~Partida();
    Partida(const Partida &) = delete;
    Partida &operator=(const Partida &) = delete;

    TfrmPincipal &principal() { return m_principal; }

private:
    // Made before the connection and the main window: what every window takes from the program.
    struct Ambiente {
        Ambiente(QtPrompts &prompts, Database &db);
    };

    // Reads the system's font list while the main window is made and the database connects:
    // the login window needs it and reading it takes about as long as the rest of the start.
    std::thread m_fontes;
    // Loads the database driver while the main window is made; joined before the connect.
    std::jthread m_driver;
    QtPrompts m_prompts;
    Database m_db;
    Ambiente m_ambiente;
    Conexao m_conexao;
    TfrmPincipal m_principal;
};
