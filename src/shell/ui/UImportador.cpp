/*
 * Dialog that imports products from a spreadsheet. A toolbar in Panel1 holds the import and exit
 * buttons, and a large button sits in Panel2. The toolbar import checks that the file named by
 * planilhaDeProdutos exists. It then passes that file and the session database to importaProdutos,
 * with a callback that shows the running count in the title, and reports the final total. The
 * large button only reports an error when the file is missing.
 */
#include "UImportador.h"

#include "Importador.h"
#include "Prompts.h"
#include "Sessao.h"

#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrmImportador::TfrmImportador(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmImportador"));
    setWindowTitle(QStringLiteral("Importardor"));
    resize(420, 240);

    // Every button is built with autoDefault off, so Return in the dialog never presses a button
    // just because it has focus.
    auto botao = [this](QWidget *pai, const QString &nome, const QString &texto) {
        auto *b = new QPushButton(texto, pai);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        return b;
    };
    SpeedButton1 = botao(Panel1, QStringLiteral("SpeedButton1"), QStringLiteral("Importar"));
    btnSairPesquisaProduto = botao(Panel1, QStringLiteral("btnSairPesquisaProduto"), QStringLiteral("Sair"));
    connect(SpeedButton1, &QPushButton::clicked, this, &TfrmImportador::SpeedButton1Click);
    connect(btnSairPesquisaProduto, &QPushButton::clicked, this, &QDialog::close);
    setBotaoSair(btnSairPesquisaProduto);
    auto *barra = new QHBoxLayout(Panel1);
    barra->addWidget(SpeedButton1);
    barra->addStretch();
    barra->addWidget(btnSairPesquisaProduto);

    btnImportar = botao(Panel2, QStringLiteral("btnImportar"), QStringLiteral("Importar"));
    btnImportar->setMinimumSize(200, 80);
    QFont grande = btnImportar->font();
    grande.setPointSize(16);
    grande.setBold(true);
    btnImportar->setFont(grande);
    connect(btnImportar, &QPushButton::clicked, this, &TfrmImportador::btnImportarClick);
    auto *layout = new QVBoxLayout(Panel2);
    layout->addWidget(btnImportar, 0, Qt::AlignCenter);
}

void TfrmImportador::btnImportarClick()
{
    // When the file exists nothing happens; only its absence is reported.
    if (!QFileInfo::exists(planilhaDeProdutos()))
        prompts().error(
            QStringLiteral("O arquivo lista.xls não está no raiz do C:, por favor, coloque-o e tente novamente"));
}

void TfrmImportador::SpeedButton1Click()
{
    const QString arquivo = planilhaDeProdutos();
    if (!QFileInfo::exists(arquivo)) {
        prompts().warning(QStringLiteral("Não foi encontrado o arquivo C:\\LISTA.XLS, por favor, coloque-o na raiz do "
                                         "\"C:\" e tente executar de novo a rotina"));
        return;
    }
    // The callback gets the count so far while rows are imported and shows it in the title. The
    // return value is the total.
    const int importados = importaProdutos(
        bancoDados(), arquivo, [this](int n) { setWindowTitle(QStringLiteral("%1 registros importados").arg(n)); });
    // Sets the title from the returned total, so it is right even when the callback never ran, as
    // with zero rows.
    setWindowTitle(QStringLiteral("%1 registros importados").arg(importados));
    prompts().info(QStringLiteral("Importação concluída: %1 registros importados.").arg(importados),
                   QStringLiteral("Informação"));
}

#include "moc_UImportador.cpp"
