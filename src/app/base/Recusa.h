#pragma once

#include <QString>
#include <optional>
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

struct LinhaGravada;
// The key of a row gravaLinha saved; a save over a row another workstation deleted meanwhile is
// refused ("Este registro foi excluído em outra estação e não foi gravado.").
qint64 chaveGravada(const LinhaGravada &gravada);

// A typed text longer than its column is refused, never cut: the refusal names the field by its
// label and gives the limit.
std::optional<Recusa> recusaTamanho(const QString &rotulo, const QString &texto, int limite, const QString &coluna);
// A typed whole number outside minimo..maximo (or not a number) is refused the same way; an
// empty text passes, for the caller's own rule.
std::optional<Recusa> recusaFaixa(const QString &rotulo, const QString &texto, qint64 minimo, qint64 maximo,
                                  const QString &coluna);
