#pragma once

#include <QString>
#include <utility>

// A rule that refuses what the user asked: the logic throws it with the message to show, the
// window shows it and ends the action.
struct Recusa {
    enum class Icone { Informacao, Aviso, Erro };

    explicit Recusa(QString mensagem, QString titulo = QStringLiteral("Atenção"), Icone icone = Icone::Informacao,
                    QString campo = QString())
        : mensagem(std::move(mensagem)), titulo(std::move(titulo)), icone(icone), campo(std::move(campo))
    {
    }

    QString mensagem;
    QString titulo;
    Icone icone;
    QString campo; // the column at fault, where the window puts the focus; empty for several

    void mostra() const;
};
