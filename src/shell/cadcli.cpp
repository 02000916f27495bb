// SPDX-License-Identifier: GPL-3.0-or-later

#include "cadcli.h"

#include "connection.h"
#include "dates.h"
#include "error.h"
#include "preparedstatement.h"
#include "transaction.h"
#include "usererror.h"

#include <QRegularExpression>

#include <stdexcept>

namespace tessela {

namespace {

// The trailing space lets the clause from FiltraDB be appended directly.
const char *const ClientColumns
    = "select est, mexer, cgc, SEMXML, clnt1, CICLO_PPA, CONTROLE_RESERVA, cid, CGC, "
      "ENDERE, PCASP, CIDADE_IBGE, CARREGA_XML, EMPRESA from cadcli ";

// Columns an older database may lack; added one by one, each failure ignored.
const char *const Repairs[] = {
    "ALTER TABLE CADCLI ADD SEMXML VARCHAR(1);",
    "ALTER TABLE CADCLI ADD CICLO_PPA INTEGER;",
    "ALTER TABLE CADCLI ADD PCASP VARCHAR(1);",
    "ALTER TABLE CADCLI ADD CIDADE_IBGE VARCHAR(7);",
    "ALTER TABLE CADCLI ADD CARREGA_XML VARCHAR(1);",
    "ALTER TABLE CADCLI ADD EMPRESA INTEGER;",
    "ALTER TABLE TABEMPRESA ADD TIPO INTEGER;",
};

bool isIdentifier(const QString &name)
{
    // The pattern accepts a letter followed by at most 62 letters, digits, "_" or "$", so at most
    // 63 characters. SetCampo relies on this, because the name is written into the SQL text
    // itself.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    return re.match(name).hasMatch();
}

// A column as the suite shows it: dates as "dd/mm/yyyy", everything else as stored.
QString fieldText(const sql::Value &value)
{
    if (value.kind() == sql::Value::Kind::Date)
        return displayDate(value.toDate());
    return value.toString();
}

QString configKey(const QString &modulo, const QString &parametro)
{
    // Both parts are trimmed and upper-cased, so " vendas" and "VENDAS" give the same key. The
    // 0x1F separator keeps pairs such as "AB"+"C" and "A"+"BC" apart.
    return modulo.trimmed().toUpper() + QChar(0x1F) + parametro.trimmed().toUpper();
}

} // namespace

TCadCli::TCadCli(sql::Connection &connection, int databaseIndex)
    : FConexao(connection)
{
    refreshConnection(databaseIndex);
}

bool TCadCli::connected() const
{
    return FConexao.isOpen();
}

void TCadCli::refreshConnection(int databaseIndex)
{
    // A negative index resets vNROSCRIPT to -1, which makes GetEstruturaDB query again, and never
    // opens the connection. In either case an open connection gets its context and client
    // parameters reloaded.
    FDB = databaseIndex;
    if (FDB < 0)
        vNROSCRIPT = -1;
    else if (!connected())
        FConexao.open();
    if (connected()) {
        setContextoDB();
        loadClientParameters();
    }
}

void TCadCli::setContextoDB()
{
    if (!connected())
        return;
    try {
        FConexao.execute(QStringLiteral("EXECUTE PROCEDURE SET_CONTEXTO(?, ?)"),
                         {QStringLiteral("_DB"), QString::number(FDB)});
    } catch (const sql::Error &) {
        // An older database without the procedure works with the default context.
    }
}

bool TCadCli::GetEstruturaDB()
{
    // NROSCRIPT is read only while vNROSCRIPT is -1. A null result leaves it at -1, so the next
    // call queries again and FEstruturaDB keeps its earlier value.
    if (connected() && vNROSCRIPT == -1) {
        const sql::Value n = FConexao.scalar(QStringLiteral("SELECT NROSCRIPT FROM VERSAO"));
        if (!n.isNull()) {
            vNROSCRIPT = int(n.toInt64());
            FEstruturaDB = vNROSCRIPT > 15343;
        }
    }
    return FEstruturaDB;
}

int TCadCli::GetDB()
{
    return GetEstruturaDB() ? FDB : -1;
}

// With no usable DB the result is empty and the query runs unfiltered. For example, alias "A",
// keyword "WHERE" and DB 2 build " " then "  WHERE " then "  WHERE A." and finally "  WHERE A.DB =
// 2 ".
QString TCadCli::FiltraDB(const QString &alias, const QString &keyword)
{
    const int db = GetDB();
    if (db < 0)
        return {};
    QString out = QStringLiteral(" ");
    if (!keyword.trimmed().isEmpty())
        out += QLatin1Char(' ') + keyword + QLatin1Char(' ');
    if (!alias.trimmed().isEmpty())
        out += alias + QLatin1Char('.');
    return out + QStringLiteral("DB = ") + QString::number(db) + QLatin1Char(' ');
}

void TCadCli::loadClientParameters()
{
    // The CONFIG_VELQ cache is dropped so that RETORNA_PARAMETRO reloads it for the current DB.
    FConfigLoaded = false;
    FConfig_VELQ.clear();
    const QString select
        = QString::fromLatin1(ClientColumns) + FiltraDB({}, QStringLiteral("WHERE"));
    auto read = [&] {
        sql::Transaction tx(FConexao, sql::Transaction::Access::ReadOnly);
        sql::ResultSet rs = FConexao.prepare(tx, select).open(tx);
        // Only the first row is used. When there is no row, the F fields keep their earlier
        // values.
        if (rs.next()) {
            auto text = [&](const char *name) {
                return rs.value(QString::fromLatin1(name)).toString().trimmed();
            };
            FEstado = text("EST");
            FExercicio = text("MEXER");
            FCNPJ = text("CGC");
            FSEMXML = text("SEMXML") == QLatin1String("S");
            FCLNT1 = text("CLNT1");
            FCicloPPA = int(rs.value(QStringLiteral("CICLO_PPA")).toInt64());
            FCONTROLE_RESERVA = text("CONTROLE_RESERVA") == QLatin1String("S");
            FCidade = text("CID");
            FENDERECO = text("ENDERE");
            FPCASP = text("PCASP") == QLatin1String("S");
            FCidade_IBGE = text("CIDADE_IBGE");
            FCarregaXML = text("CARREGA_XML") == QLatin1String("S");
            FEmpresa = text("EMPRESA");
        }
        rs.close();
        tx.commit();
    };
    // If the first read fails, every repair is tried and the statement cache is cleared so that
    // the new columns are seen. A failure of the second read propagates to the caller.
    try {
        read();
    } catch (const sql::Error &) {
        for (const char *repair : Repairs) {
            try {
                FConexao.execute(QString::fromLatin1(repair));
            } catch (const sql::Error &) {
                // The column is already there, or the table is missing: the next read tells.
            }
        }
        FConexao.clearStatementCache();
        read();
    }
}

QString TCadCli::RETORNA_PARAMETRO(const QString &modulo, const QString &parametro)
{
    if (!connected())
        return {};
    // The whole table is loaded once per loadClientParameters. After that, every lookup is
    // answered from FConfig_VELQ, and a missing pair gives an empty string.
    if (!FConfigLoaded) {
        sql::Transaction tx(FConexao, sql::Transaction::Access::ReadOnly);
        sql::ResultSet rs
            = FConexao
                  .prepare(tx, QStringLiteral(
                                   "SELECT A.MODULO, A.PARAMETRO, A.VALOR FROM CONFIG_VELQ A ")
                                   + FiltraDB(QStringLiteral("A"), QStringLiteral("WHERE")))
                  .open(tx);
        while (rs.next()) {
            const QString key = configKey(rs.value(0).toString(), rs.value(1).toString());
            if (!FConfig_VELQ.contains(
                    key)) // the first row of a pair wins, as an index lookup finds it
                FConfig_VELQ.insert(key, rs.value(2).toString().trimmed());
        }
        rs.close();
        tx.commit();
        FConfigLoaded = true;
    }
    return FConfig_VELQ.value(configKey(modulo, parametro));
}

QString TCadCli::GetCampo(const QString &campo)
{
    if (!connected())
        return {};
    sql::Transaction tx(FConexao, sql::Transaction::Access::ReadOnly);
    sql::ResultSet rs = FConexao
                            .prepare(tx, QStringLiteral("select * from cadcli ")
                                             + FiltraDB({}, QStringLiteral("WHERE")))
                            .open(tx);
    // The column is checked before next(), so an unknown name throws even when no row matches;
    // with no row the result is empty.
    const int column = rs.indexOf(campo.trimmed());
    if (column < 0)
        throw UserError(QStringLiteral("Campo: ") + campo
                        + QStringLiteral(" não encontrado na tabela cadcli.\r\nPor favor "
                                         "atualizar o sistema ou entra em contato com o nosso "
                                         "suporte"));
    const QString value = rs.next() ? fieldText(rs.value(column)) : QString();
    rs.close();
    tx.commit();
    return value;
}

void TCadCli::SetCampo(const QString &campo, const QString &valor)
{
    if (!connected())
        return;
    // The name is validated because it is spliced into the SQL text, while the value is bound as a
    // parameter; an empty value is stored as NULL.
    if (!isIdentifier(campo.trimmed()))
        throw std::invalid_argument(("Nome de campo inválido: " + campo).toStdString());
    FConexao.execute(QStringLiteral("UPDATE CADCLI SET ") + campo.trimmed()
                         + QStringLiteral(" = ? ") + FiltraDB({}, QStringLiteral("WHERE")),
                     {valor.isEmpty() ? sql::Value() : sql::Value(valor)});
}

QString TCadCli::readCadcliText(const QString &select)
{
    if (!connected())
        return {};
    return fieldText(FConexao.scalar(select)).trimmed();
}

QString TCadCli::GetEmpresa()
{
    return readCadcliText(QStringLiteral("select empresa from cadcli ")
                          + FiltraDB(QStringLiteral("CADCLI"), QStringLiteral("WHERE")));
}

QString TCadCli::GetEmpresaTipo()
{
    return readCadcliText(
        QStringLiteral(
            "select a.tipo from tabempresa a inner join cadcli b on b.empresa = a.empresa ")
        + FiltraDB(QStringLiteral("B"), QStringLiteral("AND")));
}

QString TCadCli::GetTRAVA()
{
    // The value is cached only once it is non-blank, so a blank TRAVA is queried again on every
    // call.
    if (FTRAVA.trimmed().isEmpty() && connected())
        FTRAVA = readCadcliText(QStringLiteral("select TRAVA FROM CADCLI ")
                                + FiltraDB({}, QStringLiteral("WHERE")));
    return FTRAVA;
}

QString TCadCli::GetTRAVADIARIO()
{
    if (FTRAVADIARIO.trimmed().isEmpty() && connected())
        FTRAVADIARIO = readCadcliText(QStringLiteral("select TRAVADIARIO FROM CADCLI ")
                                      + FiltraDB({}, QStringLiteral("WHERE")));
    return FTRAVADIARIO;
}

} // namespace tessela
