// SPDX-License-Identifier: GPL-3.0-or-later

#include "registerdata.h"

#include "dataset.h"
#include "provider.h"

namespace tessela::restos {

QString creditorClass(const QString &catec)
{
    const auto starts = [&catec](const char *prefix) {
        return catec.startsWith(QLatin1String(prefix));
    };
    if (starts("3.1.90.11"))
        return QStringLiteral("Pessoal Civil");
    if (starts("3.1.90.13"))
        return QStringLiteral("Previdencia Social");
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
    for (const char *amount : {"NAOPROCESSADO", "PROCESSADO", "APAGAR"})
        cdsPrint.addField(QLatin1String(amount), FieldType::Money, 4);
    cdsPrint.setDisplayFormat(QStringLiteral("NAOPROCESSADO"), amountFormat);
    cdsPrint.setDisplayFormat(QStringLiteral("PROCESSADO"), amountFormat);
    cdsPrint.addField(QStringLiteral("TPEM"), FieldType::Text, 2);
    cdsPrint.addField(QStringLiteral("VINGRUPO"), FieldType::Text, 3);
    cdsPrint.addField(QStringLiteral("VINCODIGO"), FieldType::Text, 3);
    cdsPrint.addField(QStringLiteral("VINCODIGONOME"), FieldType::Text, 40);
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
    cdsPrint.clearIndexes();
    cdsPrint.clear();
    Provider(connection).fill(cdsPrint, query.text, query.params);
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
