/*
 * Shows and edits the first company row of the database on three tabs of fields. disposicao()
 * decides which columns sit on which row of each tab, criaCampo builds the widget for each
 * column's format, and m_campos maps column names to those widgets. mostraEmpresa fills them from
 * the stored row, and btnSalvarClick reads them back through valorDoCampo and passes them to
 * salvaEmpresa. CNPJ, CPF and date fields are also checked when the focus leaves them, through
 * eventFilter and campoExit.
 */
#include "UCadastroEmpresa.h"

#include "Acoes.h"
#include "Campos.h"
#include "Empresa.h"
#include "Sessao.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

using F = CampoEmpresa::Formato;

// How the fields of each page are laid out, row by row.
const QList<QList<QStringList>> &disposicao()
{
    // Page order matches the tab titles in the constructor. Each name must be known to
    // campoEmpresa, whose result is dereferenced unchecked, and each column of camposEmpresa()
    // must appear here, since mostraEmpresa and valorDoCampo use its widget from m_campos
    // directly.
    static const QList<QList<QStringList>> paginas = {
        {{"cnpj", "ie", "dtconstituicao"},
         {"razaosocial"},
         {"fantasia"},
         {"endereco"},
         {"bairro", "cidade", "uf", "cep"},
         {"telefone", "telefone2", "fax"},
         {"email"},
         {"mensagem"}},
        {{"socio1"},
         {"enderecosocio1"},
         {"bairrosocio1", "cidadesocio1", "ufsocio1"},
         {"cpfsocio1", "identidadesocio1", "telsocio1", "celsocio1"},
         {"socio2"},
         {"enderecosocio2"},
         {"bairrosocio2", "cidadesocio2", "ufsocio2"},
         {"cpfsocio2", "identidadesocio2", "telsocio2", "celsocio2"}},
        {{"empcont", "cnpjcont"},
         {"enderecocont"},
         {"bairrocont", "cepcont", "cidadecont", "ufcont"},
         {"telcont", "celcont", "faxcont"},
         {"emailcont"},
         {"contador", "crccont"},
         {"cpfcont", "identidadecont"}},
    };
    return paginas;
}

QLineEdit *criaCampo(const CampoEmpresa &campo, QWidget *pai)
{
    QLineEdit *edit = nullptr;
    // Masked widgets for documents, postcodes and telephones, a date widget for dates, and for
    // text a plain field forced to upper or lower case and cut at the column's size.
    switch (campo.formato) {
    case F::CNPJ: edit = new CampoMascara(CampoMascara::Tipo::CNPJ, pai); break;
    case F::CPF: edit = new CampoMascara(CampoMascara::Tipo::CPF, pai); break;
    case F::CEP: edit = new CampoMascara(CampoMascara::Tipo::CEP, pai); break;
    case F::Telefone: edit = new CampoMascara(CampoMascara::Tipo::Telefone, pai); break;
    case F::Data: edit = new CampoData(pai); break;
    case F::Maiusculas:
        edit = new QLineEdit(pai);
        FixaMaiusculas(edit);
        edit->setMaxLength(campo.tamanho);
        break;
    case F::Minusculas:
        edit = new QLineEdit(pai);
        FixaMinusculas(edit);
        edit->setMaxLength(campo.tamanho);
        break;
    }
    // An explicit nome wins; otherwise the name is "edt_" plus the column, e.g. "edt_cnpj".
    edit->setObjectName(campo.nome.isEmpty() ? QStringLiteral("edt_") + campo.coluna : campo.nome);
    // Short, fixed-size values get a field of their size; names and addresses stretch.
    const QFontMetrics fm(edit->font());
    switch (campo.formato) {
    // Each fixed width is the sample text's width in the field's font plus 24 pixels.
    case F::CNPJ: edit->setFixedWidth(fm.horizontalAdvance(QStringLiteral("00.000.000/0000-00")) + 24); break;
    case F::CPF: edit->setFixedWidth(fm.horizontalAdvance(QStringLiteral("000.000.000-00")) + 24); break;
    case F::CEP: edit->setFixedWidth(fm.horizontalAdvance(QStringLiteral("00.000-000")) + 24); break;
    case F::Telefone: edit->setFixedWidth(fm.horizontalAdvance(QStringLiteral("(00)0000-0000")) + 24); break;
    case F::Data: edit->setFixedWidth(fm.horizontalAdvance(QStringLiteral("00/00/0000")) + 24); break;
    default:
        // Text columns of at most two characters get room for two wide letters.
        if (campo.tamanho <= 2)
            edit->setFixedWidth(fm.horizontalAdvance(QStringLiteral("WW")) + 24);
        break;
    }
    if (campo.coluna == QStringLiteral("mensagem"))
        edit->setToolTip(QStringLiteral("Esta mensagem devertá conter até 50 caracteres"));
    return edit;
}

bool verificado(const CampoEmpresa &campo)
{
    // Only fields of these formats get the focus-out check.
    return campo.formato == F::CNPJ || campo.formato == F::CPF || campo.formato == F::Data;
}

} // namespace

TfrmCadastroEmpresa::TfrmCadastroEmpresa(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCadastroEmpresa"));
    setWindowTitle(QStringLiteral("Cadastro da Empresa"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(760, 470);

    auto *barra = new QFrame(this);
    barra->setFrameShape(QFrame::Panel);
    barra->setFrameShadow(QFrame::Sunken);
    btnAlterar = botaoDaBarra(QStringLiteral("Alterar"), QStringLiteral("btnAlterar"), barra);
    btnSalvar = botaoDaBarra(QStringLiteral("Salvar"), QStringLiteral("btnSalvar"), barra);
    btnSair = botaoDaBarra(QStringLiteral("Sair"), QStringLiteral("btnSair"), barra);
    btnCancelar = botaoDaBarra(QStringLiteral("Cancelar"), QStringLiteral("btnCancelar"), barra);
    auto *botoes = new QHBoxLayout(barra);
    botoes->setContentsMargins(6, 4, 6, 4);
    for (QPushButton *b : {btnAlterar, btnSalvar, btnSair, btnCancelar})
        botoes->addWidget(b);
    botoes->addStretch();
    connect(btnAlterar, &QPushButton::clicked, this, &TfrmCadastroEmpresa::btnAlterarClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmCadastroEmpresa::btnSalvarClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmCadastroEmpresa::btnSairClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmCadastroEmpresa::btnCancelarClick);

    PageControl1 = new QTabWidget(this);
    const QStringList titulos{QStringLiteral("Dados da Empresa"), QStringLiteral("Dados Sócios"),
                              QStringLiteral("Dados Contador")};
    for (int p = 0; p < titulos.size(); ++p) {
        auto *pagina = new QWidget(PageControl1);
        auto *linhas = new QVBoxLayout(pagina);
        linhas->setSpacing(6);
        for (const QStringList &linha : disposicao().at(p)) {
            auto *fila = new QHBoxLayout;
            fila->setSpacing(10);
            for (const QString &coluna : linha) {
                const CampoEmpresa *campo = campoEmpresa(coluna);
                QLineEdit *edit = criaCampo(*campo, pagina);
                // Only the checked fields get the filter, which is what lets eventFilter treat any
                // watched object as a field.
                if (verificado(*campo))
                    edit->installEventFilter(this);
                m_campos.insert(coluna, edit);
                auto *celula = new QVBoxLayout;
                celula->setSpacing(1);
                celula->addWidget(new QLabel(campo->rotulo, pagina));
                celula->addWidget(edit);
                // A fixed width makes minimum and maximum equal; other fields stretch in
                // proportion to their column size, so sizes 40 and 20 in one row split the spare
                // width 2:1.
                const bool estica = edit->minimumWidth() != edit->maximumWidth();
                fila->addLayout(celula, estica ? campo->tamanho : 0);
            }
            // A lone field shorter than 50 keeps to its share: size 30 plus a stretch of 20 gives
            // it 60% of the row when it stretches.
            if (linha.size() == 1 && campoEmpresa(linha.first())->tamanho < 50)
                fila->addStretch(50 - campoEmpresa(linha.first())->tamanho);
            const bool algumEstica = std::any_of(linha.cbegin(), linha.cend(), [this](const QString &c) {
                return m_campos.value(c)->minimumWidth() != m_campos.value(c)->maximumWidth();
            });
            // A row made only of fixed-width fields is pushed to the left.
            if (!algumEstica)
                fila->addStretch(1);
            linhas->addLayout(fila);
        }
        linhas->addStretch(1);
        PageControl1->addTab(pagina, titulos.at(p));
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(barra);
    auto *area = new QVBoxLayout;
    area->setContentsMargins(6, 6, 6, 6);
    area->addWidget(PageControl1);
    layout->addLayout(area, 1);

    FormCreate();
}

void TfrmCadastroEmpresa::FormCreate()
{
    // Starts in browsing: the first company is shown and every field is disabled, leaving Alterar
    // and Sair to use.
    mostraEmpresa();
    PageControl1->setCurrentIndex(0);
    habilitaCampos(false);
    btnSalvar->setEnabled(false);
    btnCancelar->setEnabled(false);
}

void TfrmCadastroEmpresa::mostraEmpresa()
{
    const auto empresa = primeiraEmpresa(bancoDados());
    // With no company row, m_codempresa stays empty and that is what salvaEmpresa later receives.
    m_codempresa = empresa ? std::optional<qint64>(empresa->integer(QStringLiteral("codempresa"))) : std::nullopt;
    for (const CampoEmpresa &campo : camposEmpresa()) {
        QLineEdit *edit = m_campos.value(campo.coluna);
        // A missing company gives an empty Row, so every field is cleared.
        const Row linha = empresa.value_or(Row());
        // Masked fields are filled through setValor and date fields with a QDate; the rest take
        // the text.
        if (auto *mascara = qobject_cast<CampoMascara *>(edit))
            mascara->setValor(linha.text(campo.coluna));
        else if (auto *data = qobject_cast<CampoData *>(edit))
            data->setData(linha.value(campo.coluna).toDate());
        else
            edit->setText(linha.text(campo.coluna));
    }
}

void TfrmCadastroEmpresa::habilitaCampos(bool sim)
{
    for (QLineEdit *edit : std::as_const(m_campos))
        edit->setEnabled(sim);
}

QVariant TfrmCadastroEmpresa::valorDoCampo(const CampoEmpresa &campo) const
{
    QLineEdit *edit = m_campos.value(campo.coluna);
    if (auto *mascara = qobject_cast<CampoMascara *>(edit))
        return mascara->valor();
    // An empty date is sent as an empty string, otherwise as its text.
    if (auto *data = qobject_cast<CampoData *>(edit))
        return data->vazio() ? QString() : data->text();
    return edit->text().trimmed();
}

void TfrmCadastroEmpresa::btnAlterarClick()
{
    btnSalvar->setEnabled(true);
    btnCancelar->setEnabled(true);
    PageControl1->setCurrentIndex(0);
    habilitaCampos(true);
}

void TfrmCadastroEmpresa::btnSalvarClick()
{
    PageControl1->setCurrentIndex(0);
    exigeDireito(sessao().QueryLogin, QStringLiteral("CadEmpresa"));
    QHash<QString, QVariant> valores;
    // Every column is sent, blank or not, keyed by column name.
    for (const CampoEmpresa &campo : camposEmpresa())
        valores.insert(campo.coluna, valorDoCampo(campo));
    try {
        // The returned code is kept, so later saves pass this company's code; a successful save
        // leaves buttons and fields as they are.
        m_codempresa = salvaEmpresa(bancoDados(), m_codempresa, valores, QDate::currentDate());
    } catch (const Recusa &recusa) {
        // A refusal names the column at fault: its tab comes forward and its field takes the
        // focus, so recusa.campo must be a known column for both lookups.
        recusa.mostra();
        PageControl1->setCurrentIndex(campoEmpresa(recusa.campo)->pagina);
        m_campos.value(recusa.campo)->setFocus();
    }
}

void TfrmCadastroEmpresa::btnCancelarClick()
{
    // Re-reads the stored company over whatever was typed.
    mostraEmpresa();
    PageControl1->setCurrentIndex(0);
}

void TfrmCadastroEmpresa::btnSairClick()
{
    close();
}

void TfrmCadastroEmpresa::campoExit(const QString &coluna)
{
    const CampoEmpresa *campo = campoEmpresa(coluna);
    // A refusal comes back only when the value fails the check; it is shown and the focus is sent
    // back to the field.
    if (const auto recusa = verificaCampoEmpresa(*campo, valorDoCampo(*campo), QDate::currentDate())) {
        recusa->mostra();
        m_campos.value(coluna)->setFocus();
    }
}

bool TfrmCadastroEmpresa::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(evento)->reason();
        // The filter is installed only on field widgets, so this cast holds.
        auto *edit = static_cast<QLineEdit *>(objeto);
        // A message box or another window taking the focus is not leaving the field.
        if (edit->isEnabled() && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            campoExit(m_campos.key(edit));
    }
    // The event always passes on, so the field still loses the focus normally.
    return QDialog::eventFilter(objeto, evento);
}

#include "moc_UCadastroEmpresa.cpp"
