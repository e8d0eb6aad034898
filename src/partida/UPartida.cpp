#include "UPartida.h"

#include "Aplicacao.h"
#include "RegistroCaixa.h"
#include "Paths.h"
#include "RegistroCadastros.h"
#include "RegistroEstoque.h"
#include "RegistroFinanceiro.h"
#include "RegistroJanelas.h"
#include "RegistroOS.h"
#include "RegistroReceber.h"
#include "RegistroRelatorios.h"
#include "RegistroVendas.h"
#include "Sessao.h"

#include <QFontDatabase>
#include <QToolTip>

Partida::Ambiente::Ambiente(QtPrompts &prompts, Database &db)
{
    Aplicacao::setApplicationName(QStringLiteral("Orvane - Taliscar"));
    instalaTraducoesQt();
    // Yellow hints, as the shop is used to.
    QPalette dica = QToolTip::palette();
    dica.setColor(QPalette::ToolTipBase, QColor(255, 255, 0));
    dica.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(dica);
    setPrompts(&prompts);
    setBancoDados(&db);
    registraJanelasShell();
    registraJanelasCadastros();
    registraJanelasEstoque();
    registraJanelasOS();
    registraJanelasVendas();
    registraJanelasCaixa();
    registraJanelasReceber();
    registraJanelasFinanceiro();
    registraJanelasRelatorios();
}

Partida::Partida(Aplicacao &app)
    : m_fontes([] { QFontDatabase::families(); }),
      m_driver([] { Database::loadDriver(); }),
      m_ambiente(m_prompts, m_db),
      m_conexao(m_db, ConfigConexao::ler(Paths::settingsFile()), Paths::programFolder(), Paths::workFolder()),
      m_principal(m_conexao, sessao())
{
    m_driver.join();
    app.setConexao(&m_conexao);
    // A statement held by a server that no longer answers is told within half a minute; a long
    // report on a server that answers runs to its end.
    m_conexao.vigia(std::chrono::seconds(15), std::chrono::seconds(15));
}

Partida::~Partida()
{
    m_fontes.join();
}
