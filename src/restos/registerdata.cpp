// SPDX-License-Identifier: GPL-3.0-or-later

#include "registerdata.h"

#include "dataset.h"
#include "provider.h"

#include <QSet>

namespace tessela::restos {

namespace {

// The class of a code of the current classification, "c.g.mm.ee" (category, group of nature,
// modality of application, element, optionally followed by a detail): empty when the code is not
// written so.
QString dottedCreditorClass(const QString &catec)
{
    const QStringList parts = catec.trimmed().split(QLatin1Char('.'));
    if (parts.size() < 4 || parts[0].size() != 1 || parts[1].size() != 1 || parts[2].size() != 2
        || parts[3].size() != 2)
        return {};
    bool ok[4] = {};
    const int categoria = parts[0].toInt(&ok[0]);
    const int grupo = parts[1].toInt(&ok[1]);
    const int modalidade = parts[2].toInt(&ok[2]);
    const int elemento = parts[3].toInt(&ok[3]);
    // Only categories 3 and 4 are classified. Any other number, or a part that is not numeric,
    // gives an empty result.
    if (!(ok[0] && ok[1] && ok[2] && ok[3]) || (categoria != 3 && categoria != 4))
        return {};

    // Pessoal e Encargos Sociais: the employer's contributions (element 13) are social security,
    // the rest is the civil personnel, whatever the modality (91: within the budget).
    if (grupo == 1)
        return elemento == 13 ? QStringLiteral("Previdencia Social")
                              : QStringLiteral("Pessoal Civil");
    // Juros e Encargos da Dívida, Amortização da Dívida.
    if (grupo == 2 || grupo == 6)
        return QStringLiteral("Servico da Dívida");
    // The modalities that hand the money to another government, a consortium, an institution or
    // abroad (including the budget execution delegated to them): a transfer, whatever the group.
    static const QSet<int> transferencias{20, 22, 30, 31, 32, 40, 41, 42, 50, 60, 70, 71, 72, 80};
    if (transferencias.contains(modalidade))
        return QStringLiteral("Transferencias");
    // Inversões Financeiras applied directly.
    if (grupo == 5)
        return QStringLiteral("Inversoes Finaceiras");
    // Goods, services and works bought directly (90, 91 within the budget, 67 a public-private
    // partnership): consumption and distributed material, travel, consulting, outsourcing,
    // third-party services, works and equipment.
    static const QSet<int> fornecimentos{30, 32, 33, 34, 35, 36, 37, 39, 51, 52};
    if ((grupo == 3 || grupo == 4) && fornecimentos.contains(elemento))
        return QStringLiteral("Fornecedores");
    // A well-formed code that matches no rule comes back empty, so creditorClass reports it as
    // "Outros".
    return {};
}

} // namespace

QString creditorClass(const QString &catec)
{
    const QString dotted = dottedCreditorClass(catec);
    if (!dotted.isEmpty())
        return dotted;
    if (catec.contains(QLatin1Char('.')))
        return QStringLiteral("Outros");
    // The undotted codes of the former classification (Lei 4.320's categories and elements).
    const auto starts = [&catec](const char *prefix) {
        return catec.startsWith(QLatin1String(prefix));
    };
    // The tests run in this order, so "4350" is debt service: "435" is checked before the broader
    // "43".
    if (starts("312") || starts("313") || starts("41"))
        return QStringLiteral("Fornecedores");
    if (starts("435") || starts("436"))
        return QStringLiteral("Servico da Dívida");
    if (starts("32") || starts("43"))
        return QStringLiteral("Transferencias");
    if (starts("42"))
        return QStringLiteral("Inversoes Finaceiras");
    return QStringLiteral("Outros");
}

QString ficheTypeClass(const QString &tipo)
{
    // The type is trimmed, so a padded "EI " still matches. A blank type counts as unlinked.
    const QString t = tipo.trimmed();
    if (t == QLatin1String("EI") || t == QLatin1String("EF"))
        return QStringLiteral("Ensino");
    if (t == QLatin1String("FM") || t == QLatin1String("FO"))
        return QStringLiteral("FUNDEB");
    if (t == QLatin1String("NV") || t.isEmpty())
        return QStringLiteral("Não Vinculada");
    if (t == QLatin1String("RD"))
        return QStringLiteral("Amortização Ref. Divida Mobiliaria");
    if (t == QLatin1String("PR"))
        return QStringLiteral("Regime de Previdência");
    if (t == QLatin1String("SD") || t == QLatin1String("CS"))
        return QStringLiteral("Saúde");
    return {};
}

QString yearGroupTitle(RegisterSelection selection, int tipos, const QString &de,
                       const QString &ate)
{
    switch (selection) {
    case RegisterSelection::SeraoInscritos:
        return QStringLiteral("RESTOS A PAGAR INSCRITOS DO EXERCÍCIO %1").arg(tipos);
    case RegisterSelection::NaoSeraoInscritos:
        return QStringLiteral("RESTOS A PAGAR NÃO INSCRITOS DO EXERCÍCIO %1").arg(tipos);
    case RegisterSelection::VinculadoSaude:
        return QStringLiteral("RESTOS A PAGAR DO EXERCÍCIO VINCULADOS A SAÚDE");
    case RegisterSelection::VinculadoEducacao:
        return QStringLiteral("RESTOS A PAGAR DO EXERCÍCIO VINCULADOS A MANUTENÇÃO DO ENSINO");
    case RegisterSelection::NaoVinculados:
        return QStringLiteral("RESTOS A PAGAR DO EXERCÍCIO NÃO VINCULADOS AO ENSINO/SAUDE");
    case RegisterSelection::PorPeriodo:
        return QStringLiteral("RESTOS A PAGAR NO PERIODO DE ") + de + QStringLiteral(" ATÉ ") + ate;
    case RegisterSelection::TodosOsAnos:
    case RegisterSelection::InscritosENaoInscritos:
        break;
    }
    return QStringLiteral("EXERCÍCIO DE %1").arg(tipos);
}

QString legalReference(RegisterSelection selection)
{
    if (selection == RegisterSelection::SeraoInscritos
        || selection == RegisterSelection::VinculadoSaude)
        return {};
    return QStringLiteral("(Lei 4.320, art. 92, Parágrafo Único)");
}

void definePrintFields(DataSet &cdsPrint)
{
    // Fields are defined only once, so repeated calls to fillPrint reuse the same dataset layout.
    if (cdsPrint.fieldCount() > 0)
        return;
    const QString amountFormat = QStringLiteral("#,#0.00;-#,#0.00");
    cdsPrint.addField(QStringLiteral("EMPRESA"), FieldType::Integer);
    cdsPrint.addField(QStringLiteral("TIPOS"), FieldType::Integer);
    cdsPrint.addField(QStringLiteral("TIPO"), FieldType::Text, 2);
    cdsPrint.addField(QStringLiteral("NEMPG"), FieldType::Integer);
    cdsPrint.addField(QStringLiteral("DATAE"), FieldType::Date); // the commitment's day
    cdsPrint.addField(QStringLiteral("CFPRO"), FieldType::Text, 21);
    cdsPrint.addField(QStringLiteral("CATEC"), FieldType::Text, 12);
    cdsPrint.addField(QStringLiteral("FICHA"), FieldType::Integer);
    cdsPrint.addField(QStringLiteral("NOME"), FieldType::Text, 50);
    // The three amounts share the money type with four decimals. Only the first two get the signed
    // display format.
    for (const char *amount : {"NAOPROCESSADO", "PROCESSADO", "APAGAR"})
        cdsPrint.addField(QLatin1String(amount), FieldType::Money, 4);
    cdsPrint.setDisplayFormat(QStringLiteral("NAOPROCESSADO"), amountFormat);
    cdsPrint.setDisplayFormat(QStringLiteral("PROCESSADO"), amountFormat);
    cdsPrint.addField(QStringLiteral("TPEM"), FieldType::Text, 2);
    cdsPrint.addField(QStringLiteral("VINGRUPO"), FieldType::Text, 3);
    cdsPrint.addField(QStringLiteral("VINCODIGO"), FieldType::Text, 3);
    cdsPrint.addField(QStringLiteral("VINCODIGONOME"), FieldType::Text, 40);
    // CREDOR and GrTipo are derived from CATEC and TIPO of each row, through creditorClass and
    // ficheTypeClass.
    cdsPrint.addInternalCalcField(
        QStringLiteral("CREDOR"), FieldType::Text, 50, [](const Record &r) {
            return sql::Value(creditorClass(r.value(QStringLiteral("CATEC")).toString()));
        });
    cdsPrint.addInternalCalcField(
        QStringLiteral("GrTipo"), FieldType::Text, 20, [](const Record &r) {
            return sql::Value(ficheTypeClass(r.value(QStringLiteral("TIPO")).toString()));
        });
}

void fillPrint(sql::Connection &connection, DataSet &cdsPrint, const RegisterQuery &query,
               RegisterSelection selection, RegisterOrder order)
{
    definePrintFields(cdsPrint);
    // Indexes are dropped before the refill, so the new "INDICE" below is built over the freshly
    // loaded rows.
    cdsPrint.clearIndexes();
    cdsPrint.clear();
    Provider(connection).fill(cdsPrint, query.text, query.params);
    // Nome sorts the detail by creditor name, then date. Numero sorts it by commitment number,
    // then date. Both orders first group by year, link group, link code and fiche type.
    QString fields = order == RegisterOrder::Nome
                         ? QStringLiteral("TIPOS;VINGRUPO;VINCODIGO;TIPO;NOME;DATAE")
                         : QStringLiteral("TIPOS;VINGRUPO;VINCODIGO;TIPO;NEMPG;DATAE");
    if (selection == RegisterSelection::InscritosENaoInscritos)
        fields += QStringLiteral(";DATAE");
    cdsPrint.addIndex(QStringLiteral("INDICE"), fields);
    cdsPrint.setIndexName(QStringLiteral("INDICE"));
    cdsPrint.first();
}

} // namespace tessela::restos
