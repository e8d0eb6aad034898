/*
 * Builds the support window from the contact details read from the settings file. It has a top bar
 * with the phone numbers and an exit button, and below it two side-by-side boxes made by quadro:
 * one for support and one for finance.
 */
#include "USuporte.h"

#include "Campos.h"
#include "Paths.h"
#include "Suporte.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Makes one framed box with a large symbol, a bold title and the detail text stacked in the
// middle. The stretches above and below keep the three centred vertically however tall the box
// grows.
QWidget *quadro(const QString &titulo, const QString &figura, const QString &detalhe, QWidget *pai)
{
    auto *caixa = new QFrame(pai);
    caixa->setFrameShape(QFrame::StyledPanel);
    auto *l = new QVBoxLayout(caixa);
    auto *imagem = new QLabel(figura, caixa);
    imagem->setStyleSheet(QStringLiteral("font-size: 40pt; font-weight: bold; color: #2e6da4;"));
    imagem->setAlignment(Qt::AlignCenter);
    auto *nome = new QLabel(titulo, caixa);
    nome->setAlignment(Qt::AlignCenter);
    nome->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold; color: #1f3b63;"));
    auto *texto = new QLabel(detalhe, caixa);
    texto->setAlignment(Qt::AlignCenter);
    // Selectable, so the numbers can be copied.
    texto->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->addStretch();
    l->addWidget(imagem);
    l->addWidget(nome);
    l->addWidget(texto);
    l->addStretch();
    return caixa;
}

} // namespace

TfrmSuporte::TfrmSuporte(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmSuporte"));
    setWindowTitle(QStringLiteral("SUPORTE ORVANE"));
    const ContatoSuporte contato = contatoSuporte(Paths::settingsFile());

    lblTelefone =
        rotuloNomeado(Panel1, QStringLiteral("lblTelefone"), QStringLiteral("TELEFONE  ") + contato.telefones);
    lblTelefone->setStyleSheet(QStringLiteral("font-size: 12pt; font-weight: bold;"));
    btnSair = new QPushButton(QStringLiteral("Sair [ESC]"), Panel1);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setToolTip(QStringLiteral("SAIR [ESC]"));
    btnSair->setAutoDefault(false);
    btnSair->setMinimumHeight(30);
    auto *barra = new QHBoxLayout(Panel1);
    barra->setContentsMargins(8, 4, 6, 4);
    barra->addWidget(lblTelefone);
    barra->addStretch();
    barra->addWidget(btnSair);
    setBotaoSair(btnSair);
    connect(btnSair, &QPushButton::clicked, this, &TfrmSuporte::btnSairClick);

    auto *area = new QHBoxLayout(Panel2);
    // Phones and contact share one label. The trim drops the joining newline when either part is
    // empty, so a missing phone list does not leave a blank first line.
    area->addWidget(quadro(QStringLiteral("SUPORTE"), QStringLiteral("\u260E"),
                           (contato.telefones + QLatin1Char('\n') + contato.contato).trimmed(), Panel2));
    area->addWidget(quadro(QStringLiteral("FINANCEIRO"), QStringLiteral("R$"), contato.financeiro, Panel2));
}

void TfrmSuporte::btnSairClick()
{
    close();
}

#include "moc_USuporte.cpp"
