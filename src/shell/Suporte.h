#pragma once

#include <QString>
#include <QUrl>

// How the shop reaches the maker: section [suporte] of the installation settings
// ("telefones", "financeiro", "contato", "nome", "site", "imagemLogin").
struct ContatoSuporte {
    QString telefones;   // support telephone numbers
    QString financeiro;  // the finance department's telephone
    QString contato;     // the contact e-mail address
    QString nome;        // the maker's name; "Equipe Taliscar" unless set
    QString site;        // the maker's web address
    QString imagemLogin; // a picture file drawn behind the login window
};

ContatoSuporte contatoSuporte(const QString &settingsFile);

// The "mailto:" link of the about box: a new message to the contact address with the
// subject "A respeito do sistema.".
QUrl linkDeContato(const QString &endereco);

// The main window's credit labels: "DESENVOLVIDO PELA:", then the maker's name, web address
// and telephone, each on its own line when set.
QString creditos(const ContatoSuporte &contato);
