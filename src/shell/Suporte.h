#pragma once

#include <QString>
#include <QUrl>

// How the shop reaches the maker: section [suporte] of the installation settings
// ("telefones", "financeiro", "contato").
struct ContatoSuporte {
    QString telefones;   // support telephone numbers
    QString financeiro;  // the finance department's telephone
    QString contato;     // the contact e-mail address
};

ContatoSuporte contatoSuporte(const QString &settingsFile);

// The "mailto:" link of the about box: a new message to the contact address with the
// subject "A respeito do sistema.".
QUrl linkDeContato(const QString &endereco);
