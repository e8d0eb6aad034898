/*
 * Holds the company register's column table and the check and save built on it. Each entry gives a
 * column, label, page, format, width and an optional field name. campoEmpresa finds an entry by
 * column, and verificaCampoEmpresa checks one value against its entry. salvaEmpresa walks the
 * table in its order, checking and binding only the columns present in the given values, and then
 * hands them to gravaLinha. The table is built once, on first use, so the pointers campoEmpresa
 * returns stay valid for the rest of the program.
 */
#include "Empresa.h"

#include "DataBr.h"
#include "Database.h"
#include "Documentos.h"
#include "GravaLinha.h"

namespace {

using F = CampoEmpresa::Formato;

// The strings are read as UTF-8 so the accented labels keep their letters; nome defaults to empty,
// which is what most entries carry.
CampoEmpresa c(const char *coluna, const char *rotulo, int pagina, F formato, int tamanho, const char *nome = "")
{
    return CampoEmpresa{QString::fromUtf8(coluna), QString::fromUtf8(rotulo), pagina, formato, tamanho,
                        QString::fromUtf8(nome)};
}

// A string of only spaces counts as empty, so a field the user blanked is treated like one never
// filled and is saved as NULL.
bool vazio(const QVariant &valor)
{
    return valor.isNull() || (valor.typeId() == QMetaType::QString && valor.toString().trimmed().isEmpty());
}

} // namespace

// The order of this list is the order salvaEmpresa checks the columns, so it also decides which
// refusal comes first when several values are wrong.
const QList<CampoEmpresa> &camposEmpresa()
{
    static const QList<CampoEmpresa> lista = {
        c("cnpj", "CNPJ:", 0, F::CNPJ, 20, "edtCnpj"),
        c("ie", "Incrição Estadual:", 0, F::Maiusculas, 25),
        c("dtconstituicao", "Data Constituição:", 0, F::Data, 10, "edtDtConstituicao"),
        c("razaosocial", "Razão Social:", 0, F::Maiusculas, 50),
        c("fantasia", "Nome Fantasia:", 0, F::Maiusculas, 50),
        c("endereco", "Endereço:", 0, F::Maiusculas, 50),
        c("bairro", "Bairro:", 0, F::Maiusculas, 30),
        c("cidade", "Cidade:", 0, F::Maiusculas, 30),
        c("uf", "UF", 0, F::Maiusculas, 2),
        c("cep", "CEP:", 0, F::CEP, 13),
        c("telefone", "Telefone:", 0, F::Telefone, 15),
        c("telefone2", "Telefone2 :", 0, F::Telefone, 15),
        c("fax", "Fax:", 0, F::Telefone, 15),
        c("email", "E-mail:", 0, F::Minusculas, 50),
        c("mensagem", "Mensagem OS:", 0, F::Maiusculas, 50),

        c("socio1", "Primeiro Sócio:", 1, F::Maiusculas, 50),
        c("enderecosocio1", "Endereço:", 1, F::Maiusculas, 50),
        c("bairrosocio1", "Bairro:", 1, F::Maiusculas, 30),
        c("cidadesocio1", "Cidade:", 1, F::Maiusculas, 30),
        c("ufsocio1", "UF", 1, F::Maiusculas, 2),
        c("cpfsocio1", "CPF:", 1, F::CPF, 15, "edtCpfSocio1"),
        c("identidadesocio1", "Identidade:", 1, F::Maiusculas, 20),
        c("telsocio1", "Telefone:", 1, F::Telefone, 20),
        c("celsocio1", "Celular:", 1, F::Telefone, 20),
        c("socio2", "Segundo Sócio:", 1, F::Maiusculas, 50),
        c("enderecosocio2", "Endereço:", 1, F::Maiusculas, 50),
        c("bairrosocio2", "Bairro:", 1, F::Maiusculas, 30),
        c("cidadesocio2", "Cidade:", 1, F::Maiusculas, 30),
        c("ufsocio2", "UF", 1, F::Maiusculas, 2),
        c("cpfsocio2", "CPF:", 1, F::CPF, 17, "edtCpfSocio2"),
        c("identidadesocio2", "Identidade:", 1, F::Maiusculas, 20),
        c("telsocio2", "Telefone:", 1, F::Telefone, 20),
        c("celsocio2", "Celular:", 1, F::Telefone, 20),

        c("empcont", "Empresa:", 2, F::Maiusculas, 50),
        c("cnpjcont", "CNPJ:", 2, F::Maiusculas, 20),
        c("enderecocont", "Endereço:", 2, F::Maiusculas, 50),
        c("bairrocont", "Bairro:", 2, F::Maiusculas, 30),
        c("cepcont", "CEP:", 2, F::CEP, 12),
        c("cidadecont", "Cidade:", 2, F::Maiusculas, 30),
        c("ufcont", "UF", 2, F::Maiusculas, 2),
        c("telcont", "Telefone:", 2, F::Telefone, 20),
        c("celcont", "Celular:", 2, F::Telefone, 20),
        c("faxcont", "Fax:", 2, F::Telefone, 20),
        c("emailcont", "E-mail:", 2, F::Minusculas, 50),
        c("contador", "Contator Responsável:", 2, F::Maiusculas, 50),
        c("crccont", "CRC:", 2, F::Maiusculas, 20),
        c("cpfcont", "CPF:", 2, F::CPF, 15, "edtCpfContador"),
        c("identidadecont", "Identidade:", 2, F::Maiusculas, 20),
    };
    return lista;
}

// Exact, case-sensitive match on the column name; nullptr when nothing matches.
const CampoEmpresa *campoEmpresa(const QString &coluna)
{
    for (const CampoEmpresa &campo : camposEmpresa())
        if (campo.coluna == coluna)
            return &campo;
    return nullptr;
}

// An empty value returns before any check, so an empty CNPJ, CPF or date always passes.
std::optional<Recusa> verificaCampoEmpresa(const CampoEmpresa &campo, const QVariant &valor, const QDate &hoje)
{
    if (vazio(valor))
        return std::nullopt;
    // Dates skip the width check. Every other format is measured as text against tamanho, and a
    // value that is too long is refused before its check digits are looked at.
    if (campo.formato != F::Data)
        if (auto recusa = recusaTamanho(campo.rotulo, valor.toString(), campo.tamanho, campo.coluna))
            return recusa;
    switch (campo.formato) {
    case F::CNPJ:
        if (!ValidaCNPJ(valor.toString()))
            return Recusa{QStringLiteral("Existe um erro do CNPJ informado")};
        break;
    case F::CPF:
        if (!ValidaCPF(valor.toString()))
            return Recusa{QStringLiteral("Existe um erro do CPF informado")};
        break;
    case F::Data: {
        QDate data = valor.toDate();
        // A date comes either as a QDate or as typed text; text that DataBr cannot read gets its
        // own message rather than the future-date one.
        if (valor.typeId() == QMetaType::QString) {
            const auto lida = DataBr::tryParse(valor.toString());
            if (!lida)
                return Recusa{QStringLiteral("'%1' não é uma data válida").arg(valor.toString()),
                              QStringLiteral("Atenção"), Recusa::Icone::Erro};
            data = *lida;
        }
        // Only a date strictly after hoje is refused, so today itself passes. Today comes from the
        // caller, not the clock.
        if (data > hoje)
            return Recusa{QStringLiteral("Atenção essa data está maior que a data atual, por favor, digite uma "
                                         "data menor ou igual à data atual."),
                          QStringLiteral("Atenção"), Recusa::Icone::Erro};
        break;
    }
    default:
        break;
    }
    return std::nullopt;
}

// Columns missing from valores are neither checked nor written. Every check runs while the lists
// are built, and the first failure throws before gravaLinha, so a refusal writes nothing.
qint64 salvaEmpresa(Database &db, std::optional<qint64> codempresa, const QHash<QString, QVariant> &valores,
                    const QDate &hoje)
{
    QStringList colunas;
    QVariantList ligados;
    for (const CampoEmpresa &campo : camposEmpresa()) {
        if (!valores.contains(campo.coluna))
            continue;
        const QVariant valor = valores.value(campo.coluna);
        if (auto recusa = verificaCampoEmpresa(campo, valor, hoje)) {
            // verificaCampoEmpresa leaves the column out of its Recusa; it is set here so the
            // caller can tell which field refused.
            recusa->campo = campo.coluna;
            throw *recusa;
        }
        colunas.append(campo.coluna);
        // An empty value is bound as a typed null, a QDate for the date column and a QString
        // otherwise, so the column is set to NULL.
        if (vazio(valor))
            ligados.append(QVariant(campo.formato == F::Data ? QMetaType(QMetaType::QDate) : QMetaType(QMetaType::QString)));
        else if (campo.formato == F::Data && valor.typeId() == QMetaType::QString)
            ligados.append(DataBr::parse(valor.toString()));
        else
            ligados.append(valor);
    }
    // codempresa empty means a new row; the key gravaLinha reports back is what is returned.
    return chaveGravada(gravaLinha(db, QStringLiteral("cadempresa"), QStringLiteral("codempresa"), codempresa, colunas, ligados));
}
