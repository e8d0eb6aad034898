#pragma once

#include "Cadastro.h"
#include "Money.h"
#include "Numero.h"
#include "Recusa.h"
#include "Row.h"
#include "Tabela.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <optional>

class Database;

// The payables register (`contaspagar`): its list, the checks of a typed payable, its save,
// payment from the register and delete.

// Text without a digit: a date or code field left blank, whatever its mask shows.
bool semDigitos(const QString &texto);

// The list's filters, as the window's controls give them.
enum class FiltroContasPagar { Fornecedor, Fantasia, Valor, Lancamento, CodConta };
enum class SituacaoContasPagar { Abertas, Quitadas, Todas };
struct FiltrosContasPagar {
    FiltroContasPagar filtro = FiltroContasPagar::Fornecedor;
    QString texto;
    SituacaoContasPagar situacao = SituacaoContasPagar::Abertas;
    QDate de, ate;
    bool semData = false;   // "Todos sem filtrar por data": the due dates are not looked at
    QString ordem;          // a column of the list; empty: by due date
    bool decrescente = false;
};

// The payables of a supplier and those of an employee ("Tipo2" "F" and "V"), as one list. The
// number filters compare the typed number (150,5 finds 150.5); a text that is no number finds
// nothing, and an empty filter text filters nothing. A payable of neither a supplier nor an
// employee is never listed. Nothing comes back when nothing can match.
std::optional<Consulta> consultaContasPagar(const FiltrosContasPagar &f);
Tabela listaContasPagar(Database &db, const FiltrosContasPagar &f);
// The columns the list can be sorted by.
const QStringList &colunasOrdemContasPagar();

// How a row of the list is drawn: an open payable past its due date in red, an employee's in
// blue, a paid one struck out.
struct AparenciaContaPagar {
    std::optional<QColor> texto;
    bool riscado = false;
};
AparenciaContaPagar aparenciaContaPagar(const QDate &dtvencimento, const QDate &dtpagamento, const QString &tipo2,
                                        const QDate &hoje);
// "Quantidade: 07".
QString quantidadeContasPagar(int linhas);

// A payable as the register's detail page holds it; the texts as typed.
struct ContaPagar {
    std::optional<qint64> coddebito; // none: a new payable
    std::optional<qint64> codfunc;   // an employee's payable keeps its employee
    QString codfornec;
    QString dtvencimento;
    QString valor;
    QString historico;
    QString codconta;
    QString numnota;
    QString dtemissaonf;
    QString duplicata;
    bool docRecebido = true;
    QString barras;
    QVariant codfilial;
};

// Who is working.
struct QuemPaga {
    QString CodUsuarioLogado;
    QString UsuarioLogado;
    QString CodCaixaUsuario;
};

// The value field's rule and its own refusal of 0: "Por favor, digite um valor real válido.".
RegraNumero regraValorContaPagar();
std::optional<Recusa> recusaValorContaPagar(const QString &texto);
// An issue date after today: "Foi digitada uma data maior que a atual, por favor, corrija".
std::optional<Recusa> recusaEmissaoContaPagar(const QString &texto, const QDate &hoje);
// A due date before today (the window warns; saving goes on).
bool vencimentoPassado(const QString &texto, const QDate &hoje);

// The supplier of a supplier's payable must exist: "Não foi encontrado esse fornecedor,".
void exigeFornecedor(Database &db, const ContaPagar &conta);
// "Nota Fiscal Eletrônica": whether the goods of that invoice number were received.
bool notaRecebida(Database &db, const QString &numnota);

// An own cheque filled in for the payment of the payable it is saved with.
struct ChequePreenchido {
    qint64 codcheque = 0;
    QDate dtpagamento;
    QString historico;
    QString favorecido;
    QString valor;
};

// The payment chosen in the register's payment group: a cash tender pays at once, an own
// cheque pays with the cheque filled in.
struct PagamentoRegistro {
    QString tipoMoeda; // "D" or "CP"
    std::optional<ChequePreenchido> cheque;
};

// Whether the parameters hold payables for release (`BloqueioPagamentos` "S").
bool pagamentosBloqueados(Database &db);
// A payable still waiting for release (`liberado` "N") while payments are held is not paid:
// "Título não pode ser baixado por não estar liberado".
void exigeLiberado(bool bloqueio, const QString &liberado);

// Saves the payable. Refused before anything is written: an unknown supplier, a missing
// supplier code, due date, value, history or account (blank or "0": "Por favor, verifique se
// algum campo ficou em sem ser preenchido."), text that is no date or no number, an issue date
// after today, an unknown account ("Não foi encontrada essa conta em nossos registros."), a text
// longer than its column. A changed payable is written only while it is unpaid ("Não posso
// fazer essa alteração pelo fato desse lançamento já está baixado."); a new one is released for
// payment unless the parameters block payments. A payment, with its cheque, is written in the
// same unit, refused while the payable is not released and when the cheque was used meanwhile.
// Returns the key.
qint64 salvaContaPagar(Database &db, const ContaPagar &conta, const QuemPaga &quem, const QDate &hoje,
                       const std::optional<PagamentoRegistro> &pagamento = std::nullopt);

// Deletes an unpaid payable: "Este título já está pago, não posso excluir!" otherwise.
void excluiContaPagar(Database &db, qint64 coddebito);

// The stored payable, and the name of its supplier or employee.
std::optional<Row> leContaPagar(Database &db, qint64 coddebito);
QString nomePagador(Database &db, const Row &conta);
bool contaDeFuncionario(const Row &conta);
std::optional<Row> contaGerencial(Database &db, qint64 codconta);
// The management accounts whose description begins with the text; none while nothing is typed.
Tabela pesquisaContasGerenciais(Database &db, const QString &texto);
// The branches of the branch list.
QList<Row> empresasContasPagar(Database &db);
// The tenders of the payment group: cash and own cheques.
QList<Row> moedasPagamentoRegistro(Database &db);
// The name of the supplier of the code as typed; nothing when there is none.
std::optional<QString> nomeFornecedor(Database &db, const QString &codigo);
