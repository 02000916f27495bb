// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHash>
#include <QString>

namespace tessela {

namespace sql {
class Connection;
}

// The suite's object view of the client parameters (CADCLI, one row) and of the module parameters
// (CONFIG_VELQ). It also owns the rule by which several logical databases share one physical
// database: a column DB and a filter "DB = index" added to queries. This module creates it with
// index -1, so that filter is always empty here. Every operation does nothing (returns empty)
// while the connection is closed; database errors reach the caller unchanged.
class TCadCli
{
public:
    TCadCli(sql::Connection &connection, int databaseIndex);

    void refreshConnection(int databaseIndex);
    // EXECUTE PROCEDURE SET_CONTEXTO('_DB', index); errors are ignored.
    void setContextoDB();

    // " " + (" " + keyword + " ") + (alias + ".") + "DB = " + index + " ", or empty without a
    // logical database.
    QString FiltraDB(const QString &alias, const QString &keyword);
    int GetDB();
    bool GetEstruturaDB();

    // The trimmed VALOR of CONFIG_VELQ for the pair, empty when absent. The table is read once.
    QString RETORNA_PARAMETRO(const QString &modulo, const QString &parametro);

    // A CADCLI column by name, as text; throws std::runtime_error naming a missing column.
    QString GetCampo(const QString &campo);
    // Writes a CADCLI column (the value bound; an empty value writes NULL). The column name must be
    // a plain identifier.
    void SetCampo(const QString &campo, const QString &valor);

    QString GetEmpresa();
    QString GetEmpresaTipo();
    QString GetTRAVA();
    QString GetTRAVADIARIO();
    void SetTRAVA(const QString &value) { SetCampo(QStringLiteral("TRAVA"), value); }
    void SetTRAVADIARIO(const QString &value) { SetCampo(QStringLiteral("TRAVADIARIO"), value); }

    const QString &Exercicio() const { return FExercicio; }
    const QString &Estado() const { return FEstado; }
    const QString &CNPJ() const { return FCNPJ; }
    bool SEMXML() const { return FSEMXML; }
    bool CARREGAXML() const { return FCarregaXML; }
    const QString &CLNT1() const { return FCLNT1; }
    int CICLO_PPA() const { return FCicloPPA; }
    bool CONTROLE_RESERVA() const { return FCONTROLE_RESERVA; }
    const QString &CIDADE() const { return FCidade; }
    const QString &ENDERECO() const { return FENDERECO; }
    bool PCASP() const { return FPCASP; }
    const QString &Cidade_IBGE() const { return FCidade_IBGE; }
    int NROSCRIPT() const { return vNROSCRIPT; }

private:
    bool connected() const;
    void loadClientParameters();
    QString readCadcliText(const QString &select);

    sql::Connection &FConexao;
    int vNROSCRIPT = -1;
    bool FEstruturaDB = false;
    int FDB = -1;
    QString FExercicio, FEstado, FCNPJ, FCLNT1, FCidade, FENDERECO, FCidade_IBGE, FEmpresa;
    QString FTRAVA, FTRAVADIARIO;
    int FCicloPPA = 0;
    bool FSEMXML = false, FCONTROLE_RESERVA = false, FPCASP = false, FCarregaXML = false;
    bool FConfigLoaded = false;
    QHash<QString, QString> FConfig_VELQ; // "MODULO\x1FPARAMETRO" -> VALOR
};

} // namespace tessela
