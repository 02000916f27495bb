// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLatin1StringView>

// The names of the tables, columns and procedures of the exercise database that the module's code
// uses. Database names are upper-case abbreviations, as the suite keeps them.
namespace tessela::database::catalogue {

using Name = QLatin1StringView;

// ---- Tables ---------------------------------------------------------------------------------
namespace table {
inline constexpr Name CADCLI{"CADCLI"};           // the municipality that owns the database
inline constexpr Name CONFIG_VELQ{"CONFIG_VELQ"}; // module parameters
inline constexpr Name VERSAO{"VERSAO"};           // schema script number
inline constexpr Name PARAMEDU{"PARAMEDU"};
inline constexpr Name LOGO{"LOGO"};
inline constexpr Name TABEMPRESA{"TABEMPRESA"};   // entities
inline constexpr Name TABEMPGRUPO{"TABEMPGRUPO"}; // groups of entities
inline constexpr Name TABEMPREL{"TABEMPREL"};     // members of a group
inline constexpr Name FINAL{"FINAL"};             // the ledger closing
inline constexpr Name SENHA{"SENHA"};             // users and permissions (enciphered)
inline constexpr Name VINGRUPO{"VINGRUPO"};       // resource-link groups
inline constexpr Name VINCODIGO{"VINCODIGO"};     // resource links
inline constexpr Name RECTAB{"RECTAB"};           // revenue classification
inline constexpr Name RECDIS{"RECDIS"};           // revenue budget lines
inline constexpr Name RECALP{"RECALP"};           // alterations of the revenue forecast
inline constexpr Name RECLAN{"RECLAN"};           // revenue collected
inline constexpr Name RECORC_DEDUCOES{"RECORC_DEDUCOES"};
inline constexpr Name DESDIS{"DESDIS"}; // expenditure budget lines
inline constexpr Name DESALD{"DESALD"}; // budget changes
inline constexpr Name DESORC{"DESORC"};
inline constexpr Name DESFOR{"DESFOR"}; // creditors
inline constexpr Name DESPES{"DESPES"}; // commitments (empenhos)
inline constexpr Name DESLIQ{"DESLIQ"}; // liquidations
inline constexpr Name DESPAG{"DESPAG"}; // payments
inline constexpr Name DESCON{"DESCON"}; // bank and cash accounts
inline constexpr Name ORDCAI{"ORDCAI"}; // cash movements
inline constexpr Name TABCATEGORIA{"TABCATEGORIA"};
inline constexpr Name TABGRUPO{"TABGRUPO"};
inline constexpr Name TABMODALIDADE{"TABMODALIDADE"};
inline constexpr Name TABELEMENTO{"TABELEMENTO"};
inline constexpr Name TABCATEC{"TABCATEC"};
inline constexpr Name TABPODER{"TABPODER"};
inline constexpr Name TABORGAO{"TABORGAO"};
inline constexpr Name TABUNIDADE{"TABUNIDADE"};
inline constexpr Name TABFUNCAO{"TABFUNCAO"};
inline constexpr Name TABSUBFUNCAO{"TABSUBFUNCAO"};
inline constexpr Name TABPROGRAMA{"TABPROGRAMA"};
inline constexpr Name TABPROJATIV{"TABPROJATIV"};
inline constexpr Name CONPLA{"CONPLA"};                 // chart of accounts with closing balances
inline constexpr Name CONPLA_VELQ{"CONPLA_VELQ"};       // the same per entity
inline constexpr Name CONDIA{"CONDIA"};                 // ledger entries
inline constexpr Name FRESPA{"FRESPA"};                 // restos a pagar work table
inline constexpr Name RB_RELATORIOS{"RB_RELATORIOS"};   // stored report layouts
inline constexpr Name TAB_TRANSP_WEB{"TAB_TRANSP_WEB"}; // published statements
} // namespace table

// ---- Views and procedures -------------------------------------------------------------------
namespace view {
inline constexpr Name VIEWVAPAG{"VIEWVAPAG"}; // payments per commitment: PKEMP, DTPAG, VAPAG
} // namespace view

namespace procedure {
// Selectable, (period start, period end): per revenue line FICHA, N1..N7, NOME1..NOME7, MES,
// ATUAL, ORCADA_INICIAL, ORCADA_ATUAL, DIF_MAIS, DIF_MENOS, DIF_MAIS_INICIAL, DIF_MENOS_INICIAL.
inline constexpr Name RECEITA_NIVEL{"RECEITA_NIVEL"};
// The same shape for the lines whose code begins with 95.
inline constexpr Name RECEITA_NIVEL_DEDUCOES_TCE{"RECEITA_NIVEL_DEDUCOES_TCE"};
// Selectable, (date): per commitment still open on that date.
inline constexpr Name CALCULA_APAGAR{"CALCULA_APAGAR"};
// Executed, (name, value): sets a USER_SESSION context value.
inline constexpr Name SET_CONTEXTO{"SET_CONTEXTO"};
} // namespace procedure

// ---- Columns --------------------------------------------------------------------------------
namespace column {
// Codes shared by many tables.
inline constexpr Name EMPRESA{"EMPRESA"};
inline constexpr Name VINGRUPO{"VINGRUPO"};
inline constexpr Name VINCODIGO{"VINCODIGO"};
inline constexpr Name FICHA{"FICHA"};
inline constexpr Name CODRE{"CODRE"};
inline constexpr Name CATEGORIA{"CATEGORIA"};
inline constexpr Name GRUPO{"GRUPO"};
inline constexpr Name MODALIDADE{"MODALIDADE"};
inline constexpr Name ELEMENTO{"ELEMENTO"};
inline constexpr Name DESDOBRO{"DESDOBRO"};
inline constexpr Name CATEC{"CATEC"};
inline constexpr Name BALCO{"BALCO"};
inline constexpr Name TITCO{"TITCO"};
inline constexpr Name EXTRA{"EXTRA"};
inline constexpr Name TIPO{"TIPO"};
inline constexpr Name NOME{"NOME"};
inline constexpr Name VALOR{"VALOR"};
inline constexpr Name DTLAN{"DTLAN"};
inline constexpr Name CONTA{"CONTA"};

// CADCLI
inline constexpr Name MEXER{"MEXER"};
inline constexpr Name CLNT1{"CLNT1"};
inline constexpr Name EST{"EST"};
inline constexpr Name PCASP{"PCASP"};
inline constexpr Name TRANSP_WEB{"TRANSP_WEB"};
inline constexpr Name RODAPE{"RODAPE"};

// Commitments, payments, liquidations
inline constexpr Name PKEMP{"PKEMP"};
inline constexpr Name PKEMPA{"PKEMPA"};
inline constexpr Name NEMPG{"NEMPG"};
inline constexpr Name CODIF{"CODIF"};
inline constexpr Name DATAE{"DATAE"};
inline constexpr Name VADEM{"VADEM"};
inline constexpr Name TPEM{"TPEM"};
inline constexpr Name VAPAG{"VAPAG"};
inline constexpr Name DTPAG{"DTPAG"};
inline constexpr Name VALIQ{"VALIQ"};
inline constexpr Name DTLIQ{"DTLIQ"};
inline constexpr Name APAGAR{"APAGAR"};
inline constexpr Name PROCESSADO{"PROCESSADO"};
inline constexpr Name NPROCESSADO{"NPROCESSADO"};

// Ledger and chart
inline constexpr Name DEBIT{"DEBIT"};
inline constexpr Name CREDIT{"CREDIT"}; // CONPLA, CONPLA_VELQ
inline constexpr Name CREDI{"CREDI"};   // CONDIA, ORDCAI
inline constexpr Name SALDO{"SALDO"};
inline constexpr Name IE{"IE"};
inline constexpr Name DISCRI{"DISCRI"};

// Revenue levels
inline constexpr Name MES{"MES"};
inline constexpr Name ATUAL{"ATUAL"};
inline constexpr Name ORCADA_INICIAL{"ORCADA_INICIAL"};
inline constexpr Name ORCADA_ATUAL{"ORCADA_ATUAL"};
} // namespace column

} // namespace tessela::database::catalogue
