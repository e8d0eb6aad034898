#pragma once

#include "LojaCaixa.h"
#include "MovimentoCaixa.h"

// The shop of the withdrawal and supply tests: every employee gives and takes money, user Caixa1
// may delete both kinds of entry and Caixa2 neither.
struct LojaSangria : LojaCaixa {
    void preencheSangria()
    {
        preenche();
        fx->db().execute(QStringLiteral("UPDATE cadfunc SET ativo = 'S', sangria = 'S', abastecimento = 'S'"));
        fx->insert(QStringLiteral("cadperfil"), {{"codperfil", 1}, {"opcaixa", "S"}, {"CancelaSangria", "S"},
                                                 {"CancelaAbastecimento", "S"}});
        fx->insert(QStringLiteral("cadperfil"), {{"codperfil", 2}, {"opcaixa", "S"}, {"CancelaSangria", "N"}});
        fx->db().execute(QStringLiteral("UPDATE cadusuario SET perfil = IF(codusur = ?, 1, 2)"), {int(Caixa1)});
    }

    // A received cheque of the open till.
    qint64 cheque(const QString &numero, double valor, qint64 codcli = Maria, const QVariantMap &extra = {})
    {
        return receber(com({{"moeda", Cheque},
                            {"moedaorig", QString::number(Cheque)},
                            {"numcheque", numero},
                            {"numbanco", "237"},
                            {"codcli", codcli},
                            {"vlliq", valor}},
                           extra));
    }

    static DadosMovimento dados(Money valor, bool comCheque = false)
    {
        DadosMovimento d;
        d.codFunc = Carlos;
        d.codFuncCaixa = FuncCaixa1;
        d.valor = valor;
        d.historico = QStringLiteral("ENTREGUE AO GERENTE");
        d.cheque = comCheque;
        return d;
    }

    static QuemLanca quem() { return {Caixa1, QStringLiteral("ANA"), 5, 1}; }
};
